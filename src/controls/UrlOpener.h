#pragma once

#include <QUrl>
#include <functional>

// Every web page the program opens goes through openUrl(), so that tests can
// answer in place of the browser.
namespace qm {

using UrlOpener = std::function<bool(const QUrl& url)>;

// Installs opener (an empty one restores the desktop's) and returns the one
// it replaces.
UrlOpener setUrlOpener(UrlOpener opener);

// Opens url in the user's browser; false when no browser could be started.
bool openUrl(const QUrl& url);

} // namespace qm

/*
 * Passes each URL to a replaceable handler, or to the desktop when that handler is empty.
 */
#include "controls/UrlOpener.h"

#include <QDesktopServices>

namespace qm {

namespace {

UrlOpener& currentOpener()
{
    // Built empty on first use, then shared by both functions.
    static UrlOpener opener;
    return opener;
}

} // namespace

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

bool openUrl(const QUrl& url)
{
    if (const UrlOpener& opener = currentOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

} // namespace qm

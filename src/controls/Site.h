#pragma once

#include <QString>
#include <QUrl>

// Where the operator's web pages live. QUILLMOOR_SITE ("host" or
// "host:port") points every link at another site, such as the simulator.
namespace qm {

inline const QString kDefaultSiteHost = QStringLiteral("www.quillmoor.com");

// The host name, without the port; the default host when the override is
// empty or not a usable "host" or "host:port".
QString siteHost();
// The port of the override, or -1 when none was given.
int sitePort();
// scheme://host[:port]path, e.g. siteUrl("http", "/messagingclient.php").
QUrl siteUrl(const QString& scheme, const QString& path = {});

// A link button's caption for url: the dialogs double every "&" so that it
// is not taken for an access key.
QString linkCaption(const QUrl& url);
// The address a link button opens: each "&&" of its caption becomes "&".
QString linkAddress(const QString& caption);

} // namespace qm

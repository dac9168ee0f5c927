#include "controls/Site.h"

#include <QtGlobal>

namespace qm {

namespace {

struct SiteOverride
{
    QString host;
    int port = -1;
};

SiteOverride readOverride()
{
    const QString value = qEnvironmentVariable("QUILLMOOR_SITE").trimmed();
    if (value.isEmpty())
        return {};
    QString host = value;
    int port = -1;
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        port = value.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return {};
        host = value.left(colon);
    }
    // Anything that would change the meaning of the address is refused.
    QUrl probe;
    probe.setHost(host, QUrl::StrictMode);
    if (host.isEmpty() || !probe.isValid() || probe.host().isEmpty())
        return {};
    return { host, port };
}

} // namespace

QString siteHost()
{
    const SiteOverride site = readOverride();
    return site.host.isEmpty() ? kDefaultSiteHost : site.host;
}

int sitePort()
{
    return readOverride().port;
}

QUrl siteUrl(const QString& scheme, const QString& path)
{
    const SiteOverride site = readOverride();
    QUrl url;
    url.setScheme(scheme);
    url.setHost(site.host.isEmpty() ? kDefaultSiteHost : site.host);
    if (site.port > 0)
        url.setPort(site.port);
    url.setPath(path);
    return url;
}

QString linkCaption(const QUrl& url)
{
    QString caption = url.toString();
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

QString linkAddress(const QString& caption)
{
    QString address = caption;
    address.replace(QLatin1String("&&"), QLatin1String("&"));
    return address;
}

} // namespace qm

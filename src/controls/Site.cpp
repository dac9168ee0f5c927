#include "controls/Site.h"

#include "base/SiteOverride.h"

namespace qm {

QString siteHost()
{
    const SiteOverride site = siteOverride();
    return site.host.isEmpty() ? kDefaultSiteHost : site.host;
}

int sitePort()
{
    return siteOverride().port;
}

QUrl siteUrl(const QString& scheme, const QString& path)
{
    const SiteOverride site = siteOverride();
    QUrl url;
    url.setScheme(scheme);
    url.setHost(site.host.isEmpty() ? kDefaultSiteHost : site.host);
    // Without a port the URL carries none, so the scheme's default applies.
    if (site.port > 0)
        url.setPort(site.port);
    url.setPath(path);
    return url;
}

QString linkCaption(const QUrl& url)
{
    QString caption = url.toString();
    // "a=1&b=2" becomes "a=1&&b=2", which linkAddress() turns back.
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

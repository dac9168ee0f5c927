#include "gateway/ProxyDetector.h"

#include "base/CodePage.h"
#include "gateway/Locator.h"

#include <climits>
#include <proxy.h>

bool ProxyDetector::detectProxy(QString& host, int& port)
{
    return detectProxy(qm::locatorUrl(qm::locatorSite()), host, port);
}

bool ProxyDetector::detectProxy(const QString& url, QString& host, int& port)
{
    const QString hostAndPort = proxyUrlToSpec(systemProxyUrl(url));
    if (hostAndPort.isEmpty())
        return false;
    return parseProxySpec(hostAndPort, host, port);
}

bool ProxyDetector::parseProxySpec(const QString& text, QString& host, int& port)
{
    if (text.isEmpty())
        return false;
    // For "http=a:80;https=b:81" the text after the first '=' is used, giving host "a" and port
    // 80; the later entry is ignored.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString rest = equals >= 0 ? text.mid(equals + 1) : text;
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    host = colon >= 0 ? rest.left(colon) : rest;

    qint64 value = 0;
    qsizetype i = colon >= 0 ? colon : rest.size();
    while (i < rest.size() && !(rest.at(i) >= QLatin1Char('0') && rest.at(i) <= QLatin1Char('9')))
        ++i;
    // Clamped so that a long run of digits cannot overflow.
    for (; i < rest.size() && rest.at(i) >= QLatin1Char('0') && rest.at(i) <= QLatin1Char('9'); ++i)
        value = qMin<qint64>(value * 10 + (rest.at(i).unicode() - '0'), INT_MAX);
    port = int(value);
    return true;
}

QByteArray ProxyDetector::buildProxyAuthorization(const QString& user, const QString& password)
{
    const QByteArray credentials = qm::codepage::encode(user) + ':' + qm::codepage::encode(password);
    // Base64 turns 3 bytes into 4 characters, so 201 bytes give 268. The colon counts, leaving 200
    // encoded bytes for user and password together.
    if (credentials.size() > kMaxCredentialBytes)
        return {};
    return "Proxy-Authorization: Basic " + credentials.toBase64() + "\r\n";
}

QString ProxyDetector::systemProxyUrl(const QString& url)
{
    pxProxyFactory* factory = px_proxy_factory_new();
    if (!factory)
        return {};
    QString first;
    const QByteArray target = url.toUtf8();
    if (char** proxies = px_proxy_factory_get_proxies(factory, target.constData())) {
        // Only the first entry is taken, and it is copied into a QString before libproxy's list is
        // freed.
        if (proxies[0])
            first = QString::fromUtf8(proxies[0]);
        px_proxy_factory_free_proxies(proxies);
    }
    px_proxy_factory_free(factory);
    if (first.startsWith(QLatin1String("direct://")))
        return {};
    return first;
}

QString ProxyDetector::proxyUrlToSpec(const QString& url)
{
    QString rest = url.trimmed();
    if (rest.isEmpty() || rest.startsWith(QLatin1String("direct://")))
        return {};
    const qsizetype scheme = rest.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        rest = rest.mid(scheme + 3);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        rest.truncate(slash);
    const qsizetype at = rest.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        rest = rest.mid(at + 1);
    return rest;
}

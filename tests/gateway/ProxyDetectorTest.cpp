/*
 * Checks ProxyDetector as plain input and output: a proxy spec is split into host and port, a
 * proxy URL is reduced to such a spec, and credentials are turned into a Basic authorisation
 * header with a length limit. The last test sets an environment variable and lets real detection
 * run from a URL to the host and port it yields. It changes process-wide state, while the others
 * work from fixed values.
 */
#include "gateway/ProxyDetector.h"

#include <gtest/gtest.h>

namespace {

struct SpecCase
{
    const char* text;
    bool parsed;
    const char* host;
    int port;
};

TEST(ProxyDetector, ParseProxySpecTakesTheFirstHostAndPort)
{
    // Text up to the first '=' is dropped, so "a=b=c:1" gives host "b=c". Non-digits around the
    // port are skipped ("x9y" gives 9), a missing port is 0 and a huge one stops at the largest
    // int. The last row expects a failed parse to leave both outputs as they were.
    const SpecCase cases[] = {
        { "http=proxyhost:3128;https=proxyhost:3129", true, "proxyhost", 3128 },
        { "gatewayproxy:80", true, "gatewayproxy", 80 },
        { "myproxy", true, "myproxy", 0 },
        { "proxy1:8080;proxy2:3128", true, "proxy1", 8080 },
        { "host:x9y", true, "host", 9 },
        { "host:99999999999999999999", true, "host", 2147483647 },
        { "a=b=c:1", true, "b=c", 1 },
        { "", false, "unchanged", 7 },
    };
    for (const SpecCase& c : cases) {
        QString host = QStringLiteral("unchanged");
        int port = 7;
        EXPECT_EQ(ProxyDetector::parseProxySpec(QString::fromLatin1(c.text), host, port), c.parsed) << c.text;
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(ProxyDetector, ProxyUrlsBecomeHostAndPort)
{
    // The last '@' ends the credentials, so a password such as "pa@ss" may contain one. An empty
    // result stands for no proxy.
    const std::pair<const char*, const char*> cases[] = {
        { "direct://", "" },
        { "", "" },
        { "http://proxyhost:3128", "proxyhost:3128" },
        { "http://user:pa@ss@proxyhost:3128/", "proxyhost:3128" },
        { "socks5://10.0.0.1:1080", "10.0.0.1:1080" },
    };
    for (const auto& [url, hostAndPort] : cases)
        EXPECT_EQ(ProxyDetector::proxyUrlToSpec(QString::fromLatin1(url)), QString::fromLatin1(hostAndPort)) << url;
}

TEST(ProxyDetector, AuthorizationIsBasicOfUserColonPassword)
{
    const struct
    {
        QString user;
        QString password;
        QByteArray header;
    } cases[] = {
        { QStringLiteral("alice"), QStringLiteral("secret"), "Proxy-Authorization: Basic YWxpY2U6c2VjcmV0\r\n" },
        { QString(), QString(), "Proxy-Authorization: Basic Og==\r\n" },
        { QStringLiteral("bob"), QString(), "Proxy-Authorization: Basic Ym9iOg==\r\n" },
        // Code-page bytes: u-umlaut 0xFC, euro 0xA4.
        { QStringLiteral("j\u00fcrgen"), QStringLiteral("\u20ac"), "Proxy-Authorization: Basic avxyZ2VuOqQ=\r\n" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProxyDetector::buildProxyAuthorization(c.user, c.password), c.header) << c.header.constData();
}

TEST(ProxyDetector, CredentialsOverTheLimitAreRefused)
{
    const QString user(100, QLatin1Char('u'));
    EXPECT_FALSE(ProxyDetector::buildProxyAuthorization(user, QString(100, QLatin1Char('p'))).isEmpty()); // 201 bytes
    const QByteArray longest = ProxyDetector::buildProxyAuthorization(user, QString(100, QLatin1Char('p')));
    EXPECT_LE(longest.size() - 29, 268); // prefix and CR LF aside, the encoding fits
    // Base64 turns each started group of 3 bytes into 4 characters: 201 bytes give 67 * 4 = 268,
    // while 202 bytes give 272 and are refused with an empty header.
    EXPECT_TRUE(ProxyDetector::buildProxyAuthorization(user, QString(101, QLatin1Char('p'))).isEmpty());
    EXPECT_TRUE(ProxyDetector::buildProxyAuthorization(QString(5000, QLatin1Char('u')), QStringLiteral("p")).isEmpty());
}

// libproxy reads the environment; only variables, no discovery traffic.
TEST(ProxyDetector, DetectsTheEnvironmentProxyThroughLibproxy)
{
    const QByteArray saved = qgetenv("http_proxy");
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
    qputenv("http_proxy", "http://envproxy.invalid:3129");
    QString host;
    int port = 8080;
    const bool found
        = ProxyDetector::detectProxy(QStringLiteral("http://site.invalid/WSDLServerLocator.xml"), host, port);
    // The variable is put back before the assertions, because a failing ASSERT_TRUE leaves the
    // function at once.
    if (saved.isEmpty())
        qunsetenv("http_proxy");
    else
        qputenv("http_proxy", saved);
    ASSERT_TRUE(found);
    EXPECT_EQ(host, QStringLiteral("envproxy.invalid"));
    EXPECT_EQ(port, 3129);
}

} // namespace

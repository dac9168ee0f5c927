#pragma once

#include "base/UiText.h"
#include "gateway/GatewaySession.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace LocatorText {
inline constexpr qm::UiText kNoProxyForCredentials { "Locator",
    QT_TRANSLATE_NOOP("Locator",
        "The web site asked for proxy credentials, but the connection does not go through a proxy and "
        "no proxy host was given. The proxy user name and password were not sent.") };
} // namespace LocatorText

namespace qm {

// The four values of the proxy login; OK means they are the ones to use.
struct ProxyLogin
{
    QString userName;
    QString password; // memory only, never written or printed
    QString host;
    int port = 8080;
};

// Shows the proxy login (the desktop program runs CProxyLoginDlg, tests
// answer directly); true when it ended with OK and login holds the values.
using ProxyLoginPrompt = std::function<bool(ProxyLogin& login)>;

// The proxy for the first request, as libcurl takes it ("http://host:port");
// empty for a direct connection.
using SystemProxyQuery = std::function<QString(const QString& url)>;

struct LocatorOptions
{
    QString siteHost; // empty: locatorSite()
    int sitePort = 0;
    ProxyLoginPrompt proxyLogin; // none: a 407 fails as if cancelled
    SystemProxyQuery systemProxy; // none: libproxy
};

// The operator's web site: "www.quillmoor.com" port 80, or QUILLMOOR_SITE
// ("host" or "host:port").
struct LocatorSite
{
    QString host;
    int port = 80;
};
LocatorSite locatorSite();
QString locatorUrl(const LocatorSite& site);

// Steps 7 to 11 on a downloaded document, for tests and the simulator.
bool readLocatorDocument(const QByteArray& document, GatewaySession& session);

} // namespace qm

// Downloads "/WSDLServerLocator.xml" and fills the locator values and the
// endpoint of session; after a 407 it runs the proxy login once and stores
// its values in session. False means the caller reports; the one message of
// its own says that a 407 came from no proxy and none was named, so the
// credentials were kept back.
bool locateGateway(GatewaySession& session, const qm::LocatorOptions& options = {});

#include "gateway/Locator.h"

#include "base/CodePage.h"
#include "base/MessageBox.h"
#include "base/OffThread.h"
#include "base/Progress.h"
#include "base/SiteOverride.h"
#include "gateway/GatewayEndpoint.h"
#include "gateway/ProxyDetector.h"

#include <QList>
#include <climits>
#include <curl/curl.h>
#include <mutex>

namespace {

const QString kDefaultSiteHost = QStringLiteral("www.quillmoor.com");
const char* const kLocatorPath = "/WSDLServerLocator.xml";
const char* const kAgentName = "Quillmoor - Client";
const char* const kAcceptHeader = "Accept: text/plain, text/html, text/htm, text/xml";
// The order of the '%' marks fixes the indexes used in readLocatorDocument: 0 address, 1 port, 2
// maxFileSize, 3 maxFileSizeMobile.
const char* const kServerPattern = "<server ip=\"%\" port=\"%\" maxfilesize=\"%\" maxfilesizemobile=\"%\">";
const char* const kVersionPattern = "<version product=\"client\" version=\"%\"";
const char* const kVersionMarker = "<version product=\"client\"";
constexpr qsizetype kMaxAddressLength = 255;
constexpr qsizetype kMaxValueLength = 15;
constexpr int kMaxEndpointLength = 259;
// The document is a few lines; anything far larger is not a locator.
constexpr qsizetype kMaxDocumentBytes = 1024 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Matches line against pattern as sscanf would: a space matches any run of
// white space (none included), '%' a value of at least one character up to
// the next '"', anything else itself. Stops at the first mismatch; nothing
// after the last value is looked at. Values longer than their limit stop it.
QList<QByteArray> scanLine(const QByteArray& line, const char* pattern, const QList<qsizetype>& limits)
{
    // The loop also ends once every limit has its value, so callers detect a mismatch by comparing
    // the number of values with the number of limits. With kVersionPattern, a line starting
    // <version product="client" version="2.1" gives the single value 2.1; a value of 16 characters
    // gives none.
    QList<QByteArray> values;
    qsizetype at = 0;
    for (const char* p = pattern; *p && values.size() < limits.size(); ++p) {
        if (*p == ' ') {
            while (at < line.size() && isSpace(line.at(at)))
                ++at;
        } else if (*p == '%') {
            const qsizetype start = at;
            while (at < line.size() && line.at(at) != '"')
                ++at;
            const qsizetype length = at - start;
            if (length == 0 || length > limits.at(values.size()))
                break;
            values.append(line.mid(start, length));
        } else {
            if (at >= line.size() || line.at(at) != *p)
                break;
            ++at;
        }
    }
    return values;
}

// Leading white space and a sign allowed; no digits gives 0.
int leadingNumber(const QByteArray& text)
{
    qsizetype at = 0;
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == '+' || text.at(at) == '-'))
        negative = text.at(at++) == '-';
    // Clamped one above INT_MAX so that INT_MIN can still be reached: "-2147483649" stops at
    // 2147483648 and returns -2147483648, while the same digits without the sign return
    // 2147483647. Text after the digits is ignored, so "80x" gives 80.
    qint64 value = 0;
    for (; at < text.size() && text.at(at) >= '0' && text.at(at) <= '9'; ++at)
        value = qMin<qint64>(value * 10 + (text.at(at) - '0'), qint64(INT_MAX) + 1);
    if (negative)
        return int(qMax<qint64>(-value, INT_MIN));
    return int(qMin<qint64>(value, INT_MAX));
}

// Keeps a reference to the text, not a copy, so the document must outlive the reader.
class LineReader
{
public:
    explicit LineReader(const QByteArray& text) : m_text(text) { }
    bool readLine(QByteArray& line)
    {
        // A newline at the very end yields no extra empty line. A '\r' before the newline stays in
        // the line, which is why the values are scanned from trimmed lines.
        if (m_at >= m_text.size())
            return false;
        qsizetype end = m_text.indexOf('\n', m_at);
        if (end < 0)
            end = m_text.size();
        line = m_text.mid(m_at, end - m_at);
        m_at = end + 1;
        return true;
    }

private:
    const QByteArray& m_text;
    qsizetype m_at = 0;
};

size_t collectBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<QByteArray*>(user);
    const size_t length = size * count;
    // Checked before appending, so body never grows past the limit. libcurl takes a count other
    // than length as a write error, and fetchLocator then returns 0.
    if (body->size() + qsizetype(length) > kMaxDocumentBytes)
        return 0; // aborts the transfer
    body->append(data, qsizetype(length));
    return length;
}

// One GET of the locator document; returns the HTTP status, or 0 when no
// answer came. Every handle is released before it returns.
long fetchLocator(
    const QByteArray& url, const QByteArray& proxy, const QByteArray& authorization, int timeoutMs, QByteArray& body)
{
    static std::once_flag once;
    // curl_global_init is not thread-safe on every build of libcurl, so the first caller runs it
    // while others wait.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl)
        return 0;
    curl_slist* headers = curl_slist_append(nullptr, kAcceptHeader);
    if (!authorization.isEmpty() && headers)
        headers = curl_slist_append(headers, authorization.constData());

    body.clear();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kAgentName);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // An empty proxy also keeps libcurl from taking one of its own from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect is not followed; its 3xx status comes back and locateGateway treats it as a
    // failure.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    long status = 0;
    // HTTP errors still count as CURLE_OK here because CURLOPT_FAILONERROR is not set, which is
    // how a 407 reaches the caller. The header list must stay allocated until the transfer is
    // over, since libcurl does not copy it.
    if (headers && curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return status;
}

} // namespace

qm::LocatorSite qm::locatorSite()
{
    const qm::SiteOverride site = qm::siteOverride();
    if (site.host.isEmpty())
        return { kDefaultSiteHost, 80 };
    return { site.host, site.port > 0 ? site.port : 80 };
}

QString qm::locatorUrl(const qm::LocatorSite& site)
{
    return QStringLiteral("http://%1:%2%3").arg(site.host).arg(site.port).arg(QLatin1String(kLocatorPath));
}

bool qm::readLocatorDocument(const QByteArray& document, GatewaySession& session)
{
    LineReader reader(document);
    QByteArray line;
    if (!reader.readLine(line) || !reader.readLine(line))
        return false;

    const QList<qsizetype> serverLimits { kMaxAddressLength, kMaxValueLength, kMaxValueLength, kMaxValueLength };
    const QList<QByteArray> server = scanLine(line.trimmed(), kServerPattern, serverLimits);
    if (server.size() != serverLimits.size())
        return false;
    const QString address = qm::codepage::decode(server.at(0));
    const int port = leadingNumber(server.at(1));
    const QString endpoint = composeEndpoint(address, port);
    if (endpoint.isEmpty() || endpoint.size() > kMaxEndpointLength)
        return false;
    session.gatewayAddress = address;
    session.gatewayPort = port;
    session.maxFileSize = leadingNumber(server.at(2));
    session.maxFileSizeMobile = leadingNumber(server.at(3));
    session.endpoint = endpoint;

    // The version is looked for only after the server line.
    while (reader.readLine(line)) {
        if (!line.contains(kVersionMarker))
            continue;
        const QList<QByteArray> version = scanLine(line.trimmed(), kVersionPattern, { kMaxValueLength });
        if (version.size() != 1)
            return false;
        session.locatorClientVersion = qm::codepage::decode(version.at(0));
        return true;
    }
    return false;
}

bool locateGateway(GatewaySession& session, const qm::LocatorOptions& options)
{
    qm::LocatorSite site = qm::locatorSite();
    if (!options.siteHost.isEmpty()) {
        site.host = options.siteHost;
        site.port = options.sitePort > 0 ? options.sitePort : 80;
    }
    const QString url = qm::locatorUrl(site);
    const QByteArray urlBytes = url.toUtf8();
    const int timeoutMs = session.limits.locatorTimeoutMs;

    // The proxy look-up (a proxy script, WPAD) and the download may take long:
    // both run off the window thread.
    const QString systemProxy = options.systemProxy
        ? options.systemProxy(url)
        : qm::waitOffThread([url] { return ProxyDetector::systemProxyUrl(url); });
    QByteArray body;
    long status = qm::waitOffThread([&body, urlBytes, proxy = systemProxy.toUtf8(), timeoutMs] {
        return fetchLocator(urlBytes, proxy, {}, timeoutMs, body);
    });

    if (status == 407) {
        qm::hideProgress();
        qm::ProxyLogin login;
        if (!options.proxyLogin || !options.proxyLogin(login))
            return false;
        // The credentials go to the proxy named in the login, else to the
        // system's proxy that answered; a 407 that came without a proxy was
        // the site itself asking, and it gets nothing.
        QByteArray proxy;
        if (!login.host.isEmpty()) {
            proxy = QStringLiteral("%1:%2").arg(login.host).arg(login.port).toUtf8();
        } else if (!systemProxy.isEmpty()) {
            proxy = systemProxy.toUtf8();
            ProxyDetector::parseProxySpec(ProxyDetector::proxyUrlToSpec(systemProxy), login.host, login.port);
        } else {
            qm::messageBox(LocatorText::kNoProxyForCredentials, qm::MB_ICONSTOP);
            return false;
        }
        qm::showProgress(QString());
        session.proxyUserName = login.userName;
        session.proxyPassword = login.password;
        session.proxyHost = login.host;
        session.proxyPort = login.port;

        const QByteArray header = ProxyDetector::buildProxyAuthorization(login.userName, login.password);
        if (header.isEmpty())
            return false;
        // No further attempt: a second 407 fails like any other status.
        status = qm::waitOffThread([&body, urlBytes, proxy, header = header.chopped(2), timeoutMs] {
            return fetchLocator(urlBytes, proxy, header, timeoutMs, body);
        });
    }
    if (status != 200)
        return false;
    return qm::readLocatorDocument(body, session);
}

/*
 * Checks how locateGateway turns the site's locator document into a GatewaySession: which texts it
 * accepts, what it sends, how a 407 leads to a proxy login and how the site is read from the
 * environment. An HttpFixture plays the site or the proxy with answers queued beforehand, and its
 * recorded requests are examined after the call. Document and status rules are tables run as
 * parameterized tests, while the proxy paths have tests of their own. Several tests queue a good
 * answer that must stay unused, so that a needless second attempt would show as a success.
 */
#include "gateway/Locator.h"

#include "HttpFixture.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Objects at namespace scope are built from top to bottom within a file, so these three must stay
// above kDocuments, kLocator and kStatuses, which are made from them.
const QByteArray kServer = "<server ip=\"10.1.2.3\" port=\"8088\" maxfilesize=\"500000\" maxfilesizemobile=\"100000\">";
const QByteArray kVersion = "<version product=\"client\" version=\"2.25\"/>";
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Ends each line with CRLF, the last one too. Cases about other line ends or a missing last one
// join their text by hand.
QByteArray document(const QList<QByteArray>& lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

// Takes just the port number from the fixture, so the options stay usable after the fixture is
// gone. The empty proxy answer makes the first attempt go straight to the site, whatever the
// machine's own settings are.
qm::LocatorOptions optionsFor(const HttpFixture& site)
{
    qm::LocatorOptions options;
    options.siteHost = QStringLiteral("127.0.0.1");
    options.sitePort = site.port();
    options.systemProxy = [](const QString&) { return QString(); };
    return options;
}

GatewaySession shortSession()
{
    GatewaySession session;
    session.limits.locatorTimeoutMs = 5000;
    return session;
}

// Rows with found false leave out the remaining fields, which the test does not look at for them.
struct DocumentCase
{
    const char* label;
    QByteArray text;
    bool found;
    const char* address = "";
    int port = 0;
    int maxFileSize = 0;
    int maxFileSizeMobile = 0;
    const char* version = "";
};

class LocatorDocument : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(LocatorDocument, FollowsTheLineRules)
{
    const DocumentCase& c = GetParam();
    HttpFixture site;
    site.addResponse(HttpFixture::httpResponse(200, c.text, "text/xml"));
    GatewaySession session = shortSession();
    // ASSERT, because after a wrong result the fields below would only add misleading failures.
    // For a rejected document the test ends here.
    ASSERT_EQ(locateGateway(session, optionsFor(site)), c.found);
    if (!c.found)
        return;
    EXPECT_EQ(session.gatewayAddress, QString::fromLatin1(c.address));
    EXPECT_EQ(session.gatewayPort, c.port);
    EXPECT_EQ(session.maxFileSize, c.maxFileSize);
    EXPECT_EQ(session.maxFileSizeMobile, c.maxFileSizeMobile);
    EXPECT_EQ(session.locatorClientVersion, QString::fromLatin1(c.version));
    EXPECT_EQ(session.endpoint, QStringLiteral("http://%1:%2/ccx/onlineCommunication").arg(c.address).arg(c.port));
}

// The accepted rows show how loosely values are read: "abc" gives 0, " +12kb" gives 12 and "-5"
// stays negative. In VersionAfterOtherLines the server product is passed over and the first client
// line wins, so 2.25 and not 1.0. The rejected rows show what is strict: the server element
// belongs on the second line with its four values in fixed order and none missing, and the version
// must start a later line and not be empty. The last two exceed the length limits with a
// 300-letter address and a 16-digit port.
const DocumentCase kDocuments[] = {
    { "Plain", document({ kDeclaration, kServer, kVersion }), true, "10.1.2.3", 8088, 500000, 100000, "2.25" },
    { "LineFeedsOnly", kDeclaration + "\n" + kServer + "\n<x/>\n" + kVersion, true, "10.1.2.3", 8088, 500000, 100000,
        "2.25" },
    { "TabsBeforeServerLine", document({ kDeclaration, "\t\t" + kServer + " \t", "  " + kVersion }), true, "10.1.2.3",
        8088, 500000, 100000, "2.25" },
    { "NoClosingBracket", document({ kDeclaration, kServer.chopped(1), kVersion }), true, "10.1.2.3", 8088, 500000,
        100000, "2.25" },
    { "AnyWhiteSpaceBetweenAttributes",
        document(
            { kDeclaration, "<server   ip=\"h\"\tport=\"1\"maxfilesize=\"2\"  maxfilesizemobile=\"3\"/>", kVersion }),
        true, "h", 1, 2, 3, "2.25" },
    { "VersionAfterOtherLines",
        document({ kDeclaration, kServer, "<news/>", "", "<version product=\"server\" version=\"9\"/>", kVersion,
            "<version product=\"client\" version=\"1.0\"/>" }),
        true, "10.1.2.3", 8088, 500000, 100000, "2.25" },
    { "NumbersReadAsLeadingDecimal",
        document({ kDeclaration, "<server ip=\"h\" port=\"abc\" maxfilesize=\" +12kb\" maxfilesizemobile=\"-5\">",
            kVersion }),
        true, "h", 0, 12, -5, "2.25" },
    { "VersionWithoutClosingQuote", document({ kDeclaration, kServer, "<version product=\"client\" version=\"2.24" }),
        true, "10.1.2.3", 8088, 500000, 100000, "2.24" },
    { "AttributesInAnotherOrder",
        document({ kDeclaration, "<server port=\"8088\" ip=\"10.1.2.3\" maxfilesize=\"1\" maxfilesizemobile=\"2\">",
            kVersion }),
        false },
    { "EmptyPort",
        document(
            { kDeclaration, "<server ip=\"10.1.2.3\" port=\"\" maxfilesize=\"1\" maxfilesizemobile=\"2\">", kVersion }),
        false },
    { "MissingFourthValue",
        document({ kDeclaration, "<server ip=\"10.1.2.3\" port=\"1\" maxfilesize=\"1\">", kVersion }), false },
    { "ServerLineFirst", document({ kServer, kDeclaration, kVersion }), false },
    { "VersionOnlyBeforeLineTwoEnds", document({ kVersion, kServer }), false },
    { "OtherElementBeforeVersion", document({ kDeclaration, kServer, "<a/>" + kVersion }), false },
    { "VersionEmpty", document({ kDeclaration, kServer, "<version product=\"client\" version=\"\"/>" }), false },
    { "NoVersionLine", document({ kDeclaration, kServer, "<end/>" }), false },
    { "OneLine", kDeclaration, false },
    { "Empty", QByteArray(), false },
    { "AddressTooLong",
        document({ kDeclaration,
            "<server ip=\"" + QByteArray(300, 'a') + "\" port=\"1\" maxfilesize=\"1\" maxfilesizemobile=\"2\">",
            kVersion }),
        false },
    { "PortTooLong",
        document({ kDeclaration,
            "<server ip=\"h\" port=\"1234567890123456\" maxfilesize=\"1\" maxfilesizemobile=\"2\">", kVersion }),
        false },
};

// The label becomes the last part of the test's name, so labels must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Documents, LocatorDocument, ::testing::ValuesIn(kDocuments),
    [](const ::testing::TestParamInfo<DocumentCase>& info) { return std::string(info.param.label); });

TEST(Locator, AsksForTheDocumentWithTheTableHeaders)
{
    HttpFixture site;
    site.addResponse(HttpFixture::httpResponse(200, document({ kDeclaration, kServer, kVersion })));
    GatewaySession session = shortSession();
    ASSERT_TRUE(locateGateway(session, optionsFor(site)));
    // value(0) gives empty bytes when no request came, so the checks below fail instead of reading
    // out of range.
    const CapturedRequest request = CapturedRequest::parse(site.requests().value(0));
    EXPECT_EQ(request.requestLine, "GET /WSDLServerLocator.xml HTTP/1.1");
    EXPECT_EQ(request.header("Accept"), "text/plain, text/html, text/htm, text/xml");
    // header() returns the first match and would hide a second User-Agent; the count rules out a
    // duplicate.
    EXPECT_EQ(request.headerCount("User-Agent"), 1);
    EXPECT_EQ(request.header("User-Agent"), "Quillmoor - Client");
    EXPECT_EQ(request.headerCount("Proxy-Authorization"), 0);
}

// requests may be smaller than the number of answers: what stays queued proves that the client
// stopped asking.
struct StatusCase
{
    const char* label;
    QList<QByteArray> answers;
    int prompts;
    bool found;
    int requests;
};

class LocatorStatus : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(LocatorStatus, ProxyLoginOnlyAfter407AndOnce)
{
    const StatusCase& c = GetParam();
    HttpFixture site;
    for (const QByteArray& answer : c.answers)
        site.addResponse(answer);
    GatewaySession session = shortSession();
    qm::LocatorOptions options = optionsFor(site);
    int prompts = 0;
    options.proxyLogin = [&](qm::ProxyLogin& login) {
        ++prompts;
        // The login names the same fixture as the proxy, so both attempts arrive there and
        // requestCount() sees them together.
        login = { QStringLiteral("alice"), QStringLiteral("pa:ss"), QStringLiteral("127.0.0.1"), site.port() };
        return true;
    };
    EXPECT_EQ(locateGateway(session, options), c.found);
    EXPECT_EQ(prompts, c.prompts);
    EXPECT_EQ(site.requestCount(), c.requests);
}

const QByteArray kLocator = HttpFixture::httpResponse(200, document({ kDeclaration, kServer, kVersion }));
const QByteArray k407 = HttpFixture::httpResponse(407, "<html>proxy</html>", "text/html");

// A redirect is not followed, so it counts as one request and a failure. ProxyRefusesTwice queues
// a good third answer: one prompt and two requests show that a second 407 ends the attempt and
// does not ask the user again.
const StatusCase kStatuses[] = {
    { "Found", { kLocator }, 0, true, 1 },
    { "Redirect302", { HttpFixture::httpResponse(302, "moved") }, 0, false, 1 },
    { "NotFound404", { HttpFixture::httpResponse(404, "gone") }, 0, false, 1 },
    { "ProxyLoginThenFound", { k407, kLocator }, 1, true, 2 },
    { "ProxyRefusesTwice", { k407, k407, kLocator }, 1, false, 2 },
    { "ProxyLoginThen404", { k407, HttpFixture::httpResponse(404, "gone") }, 1, false, 2 },
};

INSTANTIATE_TEST_SUITE_P(Statuses, LocatorStatus, ::testing::ValuesIn(kStatuses),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.label); });

// Two fixtures keep the attempts apart: the site answers the direct one with 407, and the repeat
// has to arrive at the proxy named in the login.
TEST(Locator, SecondAttemptGoesThroughTheNamedProxyWithBasicAuthorization)
{
    HttpFixture site;
    HttpFixture proxy;
    site.addResponse(k407);
    proxy.addResponse(kLocator);
    GatewaySession session = shortSession();
    qm::LocatorOptions options = optionsFor(site);
    options.proxyLogin = [&](qm::ProxyLogin& login) {
        // The colon in the password is deliberate. Basic authorization joins name and password
        // with a colon and splits at the first, so this one must go through unchanged.
        login = { QStringLiteral("alice"), QStringLiteral("pa:ss"), QStringLiteral("127.0.0.1"), proxy.port() };
        return true;
    };
    ASSERT_TRUE(locateGateway(session, options));
    // The login is kept in the session beyond this call, with the host and port it named.
    EXPECT_EQ(session.proxyUserName, QStringLiteral("alice"));
    EXPECT_EQ(session.proxyPassword, QStringLiteral("pa:ss"));
    EXPECT_EQ(session.proxyHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(session.proxyPort, proxy.port());

    ASSERT_EQ(proxy.requestCount(), 1);
    const CapturedRequest request = CapturedRequest::parse(proxy.requests().value(0));
    // A request sent through a proxy carries the full URL in its first line, where a direct one
    // has just the path.
    EXPECT_EQ(request.requestLine,
        QStringLiteral("GET http://127.0.0.1:%1/WSDLServerLocator.xml HTTP/1.1").arg(site.port()).toLatin1());
    EXPECT_EQ(request.header("Proxy-Authorization"), "Basic " + QByteArray("alice:pa:ss").toBase64());
    EXPECT_EQ(request.header("Accept"), "text/plain, text/html, text/htm, text/xml");
}

TEST(Locator, CancelledProxyLoginFailsWithoutSecondAttempt)
{
    HttpFixture site;
    site.addResponse(k407);
    // Would make a second attempt succeed, so the false result and the single request below show
    // that none was made.
    site.addResponse(kLocator);
    GatewaySession session = shortSession();
    qm::LocatorOptions options = optionsFor(site);
    int prompts = 0;
    // The comma operator counts the prompt and then returns false, which stands for the user's
    // cancel.
    options.proxyLogin = [&](qm::ProxyLogin&) { return ++prompts, false; };
    EXPECT_FALSE(locateGateway(session, options));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(site.requestCount(), 1);
    EXPECT_TRUE(session.proxyHost.isEmpty());
}

TEST(Locator, FirstAttemptUsesTheSystemProxy)
{
    HttpFixture proxy;
    proxy.addResponse(kLocator);
    GatewaySession session = shortSession();
    qm::LocatorOptions options;
    // Names under .invalid never resolve, so finding the gateway proves that the request went
    // through the proxy.
    options.siteHost = QStringLiteral("site.invalid");
    options.sitePort = 80;
    options.systemProxy = [&](const QString& url) {
        EXPECT_EQ(url, QStringLiteral("http://site.invalid:80/WSDLServerLocator.xml"));
        return QStringLiteral("http://127.0.0.1:%1").arg(proxy.port());
    };
    ASSERT_TRUE(locateGateway(session, options));
    const CapturedRequest request = CapturedRequest::parse(proxy.requests().value(0));
    EXPECT_TRUE(request.requestLine.startsWith("GET http://site.invalid"));
    // No credentials go out before a proxy has asked for them.
    EXPECT_EQ(request.headerCount("Proxy-Authorization"), 0);
}

TEST(Locator, UnreachableOrSilentSiteFails)
{
    GatewaySession session = shortSession();
    // Replaces the 5000 ms of shortSession(), because the silent site below runs into this limit
    // in full.
    session.limits.locatorTimeoutMs = 500;
    qm::LocatorOptions options;
    {
        // The fixture gives its port and is destroyed at the end of the block, so nothing listens
        // there when the options are used.
        HttpFixture closed;
        options = optionsFor(closed);
    }
    EXPECT_FALSE(locateGateway(session, options));

    HttpFixture silent;
    silent.addHang();
    EXPECT_FALSE(locateGateway(session, optionsFor(silent)));
    // Neither failure has written a port; the session still holds -1.
    EXPECT_EQ(session.gatewayPort, -1);
}

struct SiteCase
{
    const char* value; // null: unset
    const char* host;
    int port;
};

TEST(LocatorSite, ComesFromQuillmoorSite)
{
    // Unset and empty both mean the default site. A bad value is dropped as a whole:
    // "demo.example:abc" does not become that host with port 80, and a port without a host is not
    // used either.
    const SiteCase cases[] = {
        { nullptr, "www.quillmoor.com", 80 },
        { "", "www.quillmoor.com", 80 },
        { "127.0.0.1:8090", "127.0.0.1", 8090 },
        { "demo.example", "demo.example", 80 },
        { "demo.example:abc", "www.quillmoor.com", 80 },
        { ":8090", "www.quillmoor.com", 80 },
    };
    // The environment belongs to the whole test process, so the value is put back after the loop.
    // The checks in between are EXPECT, since a fatal one would return before that. A variable
    // that was unset comes back empty, which the second row shows to choose the same site.
    const QByteArray saved = qgetenv("QUILLMOOR_SITE");
    for (const SiteCase& c : cases) {
        if (c.value)
            qputenv("QUILLMOOR_SITE", c.value);
        else
            qunsetenv("QUILLMOOR_SITE");
        const qm::LocatorSite site = qm::locatorSite();
        EXPECT_EQ(site.host, QString::fromLatin1(c.host)) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(site.port, c.port) << (c.value ? c.value : "(unset)");
    }
    qputenv("QUILLMOOR_SITE", saved);
}

// The endpoint's host as gSOAP needs it: an IPv6 address in brackets, and no
// address that is not a host at all.
TEST(Locator, TheEndpointHoldsAUsableHost)
{
    struct Case
    {
        const char* address;
        const char* endpoint; // null: the location fails
    };
    // A bare IPv6 address gains brackets, one that has them is not wrapped twice, and a zone such
    // as %eth0 is kept. A slash, an at sign, a space, an unclosed bracket or a byte outside ASCII
    // makes the location fail, since each would change or break the URL built from it.
    const Case cases[] = {
        { "::1", "http://[::1]:8088/ccx/onlineCommunication" },
        { "[::1]", "http://[::1]:8088/ccx/onlineCommunication" },
        { "2001:db8::7", "http://[2001:db8::7]:8088/ccx/onlineCommunication" },
        { "fe80::1%eth0", "http://[fe80::1%eth0]:8088/ccx/onlineCommunication" },
        { "gateway-2.example.com", "http://gateway-2.example.com:8088/ccx/onlineCommunication" },
        { "10.1.2.3", "http://10.1.2.3:8088/ccx/onlineCommunication" },
        { "evil.example/x", nullptr },
        { "user@evil.example", nullptr },
        { "a b", nullptr },
        { "[::1", nullptr },
        { "caf\xe9.example", nullptr },
    };
    for (const Case& c : cases) {
        // Adds the address to any failure message of this round; without it the rounds of the loop
        // could not be told apart.
        SCOPED_TRACE(c.address);
        HttpFixture site;
        site.addResponse(HttpFixture::httpResponse(200,
            document({ kDeclaration,
                "<server ip=\"" + QByteArray(c.address) + "\" port=\"8088\" maxfilesize=\"1\" maxfilesizemobile=\"2\">",
                kVersion })));
        // A new session for each round, so that no endpoint from an earlier row can satisfy the
        // check.
        GatewaySession session = shortSession();
        EXPECT_EQ(locateGateway(session, optionsFor(site)), c.endpoint != nullptr);
        if (c.endpoint) {
            EXPECT_EQ(session.endpoint, QString::fromLatin1(c.endpoint));
        }
    }
}

// A 407 that came without a proxy is the site asking for the user's proxy
// password; without a proxy named in the login it gets nothing.
TEST(Locator, ProxyCredentialsGoToAProxyOnly)
{
    HttpFixture site;
    site.addResponse(k407);
    // Queued so that a repeat carrying the password would succeed and be noticed; the request
    // count of 1 shows that it was not sent.
    site.addResponse(kLocator);
    MessageRecorder messages;
    GatewaySession session = shortSession();
    qm::LocatorOptions options = optionsFor(site);
    options.proxyLogin = [](qm::ProxyLogin& login) {
        // The host is left empty while the port is filled in: a port alone does not name a proxy.
        login = { QStringLiteral("alice"), QStringLiteral("s3cret"), QString(), 8080 };
        return true;
    };
    EXPECT_FALSE(locateGateway(session, options));
    EXPECT_EQ(site.requestCount(), 1);
    // ASSERT, because at(0) below needs the one message to be there.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages().at(0).text, LocatorText::kNoProxyForCredentials);
    EXPECT_EQ(messages.messages().at(0).icon(), unsigned(qm::MB_ICONSTOP));
    // Refused credentials must not stay in the session either.
    EXPECT_TRUE(session.proxyUserName.isEmpty());
    EXPECT_TRUE(session.proxyPassword.isEmpty());
}

// Through the system's proxy, the one that asked gets them, and the SOAP
// calls go through it too.
TEST(Locator, WithoutAHostTheSystemProxyThatAskedGetsTheCredentials)
{
    // One fixture gives both answers, first the 407 and then the document, since the repeat goes
    // to the same proxy.
    HttpFixture proxy;
    proxy.addResponse(k407);
    proxy.addResponse(kLocator);
    MessageRecorder messages;
    GatewaySession session = shortSession();
    qm::LocatorOptions options;
    options.siteHost = QStringLiteral("site.invalid");
    options.sitePort = 80;
    options.systemProxy = [&](const QString&) { return QStringLiteral("http://127.0.0.1:%1").arg(proxy.port()); };
    options.proxyLogin = [](qm::ProxyLogin& login) {
        // The typed port has no host and is ignored: the session ends up with the system proxy's
        // host and port, as checked below.
        login = { QStringLiteral("alice"), QStringLiteral("s3cret"), QString(), 8080 };
        return true;
    };
    ASSERT_TRUE(locateGateway(session, options));
    // This is the same login that raised a message in the previous test; here a proxy did the
    // asking, so there is nothing to report.
    EXPECT_EQ(messages.count(), 0);
    ASSERT_EQ(proxy.requestCount(), 2);
    const CapturedRequest second = CapturedRequest::parse(proxy.requests().value(1));
    EXPECT_EQ(second.header("Proxy-Authorization"), "Basic " + QByteArray("alice:s3cret").toBase64());
    EXPECT_EQ(session.proxyHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(session.proxyPort, proxy.port());
    EXPECT_EQ(session.proxyUserName, QStringLiteral("alice"));
}

} // namespace

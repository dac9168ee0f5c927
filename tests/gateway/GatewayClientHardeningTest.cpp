// The gateway client against answers that a correct gateway would not send,
// or would send in a form the first hardening refused: hand-written bytes
// from a loopback peer, framed and split as an HTTP server may.
#include "FixtureSession.h"
#include "HttpFixture.h"
#include "StdioTrap.h"
#include "gateway/GatewayClient.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Answers are matched against this exact text; a case below that differs only in letter case is
// refused.
const QByteArray kServiceNamespace = "http://www.quillmoor.com/onlineCommunication/binding";

// An envelope whose body holds answerTag (start tag without "<" and ">")
// around inner, with the envelope's own namespace declarations.
QByteArray envelope(const QByteArray& answerTag, const QByteArray& inner, const QByteArray& envelopeNs = {})
{
    // The end tag may carry no attributes, so the name stops at the first space:
    // "q:getVersionResponse xmlns:q=..." closes as "q:getVersionResponse". Without a space the
    // whole tag is the name.
    const QByteArray name = answerTag.left(answerTag.indexOf(' ') < 0 ? answerTag.size() : answerTag.indexOf(' '));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\""
        + envelopeNs + "><SOAP-ENV:Body><" + answerTag + ">" + inner + "</" + name
        + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
}

// Builds the answer to an operation in the form the client expects: "sessionStart" gives an
// ns3:sessionStartResponse element, with ns3 bound on the envelope.
QByteArray serviceEnvelope(const QByteArray& operation, const QByteArray& inner)
{
    return envelope("ns3:" + operation + "Response", inner, " xmlns:ns3=\"" + kServiceNamespace + "\"");
}

// body in chunks: the first cut at firstCut, then pieces of the given sizes in turn.
QByteArray chunked(
    const QByteArray& body, qsizetype firstCut, const QList<qsizetype>& sizes, const QByteArray& eol = "\r\n")
{
    // eol ends the header lines only; the chunk framing below uses CR LF whatever is passed, so a
    // test can vary the headers by themselves.
    QByteArray raw = "HTTP/1.1 200 OK" + eol + "Content-Type: text/xml; charset=utf-8" + eol
        + "Transfer-Encoding: chunked" + eol + "Connection: close" + eol + eol;
    qsizetype at = 0;
    int turn = 0;
    while (at < body.size()) {
        // The first cut does not use up a turn, so the list starts with the second chunk. With
        // sizes 2 and 3 and no first cut, seven bytes go out as 2, 3 and 2. sizes must not be
        // empty and must hold positive numbers: a size of 0 would never advance, and a chunk of
        // length 0 means the end of the body.
        const qsizetype size = at == 0 && firstCut > 0 ? firstCut : sizes.at(turn++ % sizes.size());
        const QByteArray piece = body.mid(at, size);
        // The length is written in hexadecimal, as chunked coding requires, and is taken from the
        // piece because the last one may be shorter than the size asked for: 26 bytes are
        // announced as "1a".
        raw += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        at += piece.size();
    }
    return raw + "0\r\n\r\n";
}

// Each call gets a client of its own, so no state from one answer can affect how the next is read.
// Returns the client's status, 0 for success.
int startSession(const GatewaySession& session, SessionResponse& response)
{
    GatewayClient client(session);
    return client.sessionStart(QStringLiteral("u"), QStringLiteral("p"), response);
}

TEST(GatewayClientEndpoint, WithoutAHostNothingIsCalledAndNothingWritten)
{
    // Each entry spoils one part of the address: the host, its brackets, user information before
    // it, a space in the path, the port or the scheme, and the last is empty altogether.
    const char* endpoints[] = {
        "http://::1:8080/ccx/onlineCommunication", // the bare IPv6 address
        "http://:8080/ccx/onlineCommunication",
        "http:///ccx/onlineCommunication",
        "http://[::1/ccx/onlineCommunication",
        "http://[]:8080/ccx/onlineCommunication",
        "http://user:pw@127.0.0.1:8080/ccx/onlineCommunication",
        "http://127.0.0.1:8080/ccx/online Communication",
        "http://127.0.0.1:/ccx/onlineCommunication",
        "http://127.0.0.1:80x/ccx/onlineCommunication",
        "ftp://127.0.0.1/ccx/onlineCommunication",
        "",
    };
    for (const char* endpoint : endpoints) {
        SCOPED_TRACE(endpoint);
        GatewaySession session;
        session.endpoint = QString::fromLatin1(endpoint);
        StdioTrap trap;
        GatewayClient client(session);
        // Starting from 5 rather than 0 shows whether a failed call left the response untouched or
        // merely cleared it.
        VersionResponse version { 5 };
        const int status = client.getVersion(version);
        // Without this an empty capture could also mean that the trap caught nothing at all. With
        // it, the text must be exactly "probe", so anything the client printed shows up too.
        std::fputs("probe", stdout); // the trap sees what is written
        // Released before the checks, so that messages of failed expectations reach the real
        // output.
        const QByteArray written = trap.release();
        EXPECT_FALSE(client.isValid());
        EXPECT_EQ(status, GatewayClient::kNoContext);
        EXPECT_EQ(version.nVersion, 5);
        EXPECT_EQ(written, "probe");
    }
}

// Only isValid() is asked and no call is made, so none of these hosts has to exist or answer.
TEST(GatewayClientEndpoint, BracketedIpv6AndHostNamesAreUsable)
{
    for (const char* endpoint : { "http://[::1]:8080/ccx/onlineCommunication", "http://[fe80::1%eth0]/x",
             "http://gateway.example-1.com:80/ccx/onlineCommunication", "http://10.1.2.3/ccx" }) {
        GatewaySession session;
        session.endpoint = QString::fromLatin1(endpoint);
        EXPECT_TRUE(GatewayClient(session).isValid()) << endpoint;
    }
}

// Every place of a chunk boundary, inside the answer element's name and on
// "</" alike: gSOAP joins the chunks, and so must every check after it.
TEST(GatewayClientAnswers, ChunkBoundariesAnywhereAreAccepted)
{
    const QByteArray body = serviceEnvelope("sessionStart", "<a>SESSION-7</a><b>0</b>");
    HttpFixture fixture;
    // The size given for the rest is the whole body, more than what remains, so each answer has
    // exactly two chunks.
    for (qsizetype cut = 1; cut < body.size(); ++cut)
        fixture.addResponse(chunked(body, cut, { body.size() }));
    fixture.addResponse(chunked(body, 0, { 1 }));
    fixture.addResponse(chunked(body, 0, { 1, 2, 3, 5, 8 }));
    const GatewaySession session = sessionFor(fixture);
    // The queue holds one answer for each of the body.size() - 1 cuts and two more, body.size() +
    // 1 in all, which is how often this loop runs. The last two numbers in a failure message
    // therefore mean the one-byte and the mixed framing, not a cut.
    for (qsizetype cut = 1; cut < body.size() + 2; ++cut) {
        SessionResponse response;
        ASSERT_EQ(startSession(session, response), 0) << "cut at " << cut;
        EXPECT_EQ(response.sSession, QStringLiteral("SESSION-7"));
    }
}

TEST(GatewayClientAnswers, HeaderLinesEndingInLineFeedAloneAreAccepted)
{
    const QByteArray body = serviceEnvelope("getVersion", "<nVersion>103</nVersion>");
    HttpFixture fixture;
    fixture.addResponse("HTTP/1.1 200 OK\nContent-Type: text/xml\nContent-Length: " + QByteArray::number(body.size())
        + "\nConnection: close\n\n" + body);
    // Here the headers end in line feeds while the chunk lines keep CR LF, so the client has to
    // cope with both in one answer.
    fixture.addResponse(chunked(body, 5, { 7 }, "\n"));
    const GatewaySession session = sessionFor(fixture);
    for (int i = 0; i < 2; ++i) {
        GatewayClient client(session);
        VersionResponse version;
        ASSERT_EQ(client.getVersion(version), 0) << i;
        EXPECT_EQ(version.nVersion, 103);
    }
}

// Envelope, body and answer are three levels: depth n means n - 3 inside it.
QByteArray nested(int depth)
{
    // nested(5) adds two "<x>" elements and a depth of 3 or less adds none. They follow the two
    // real fields, so these are complete before the depth can pass the limit.
    QByteArray inner;
    for (int i = 3; i < depth; ++i)
        inner += "<x>";
    for (int i = 3; i < depth; ++i)
        inner += "</x>";
    return serviceEnvelope("sessionStart", "<a>S</a><b>0</b>" + inner);
}

TEST(GatewayClientAnswers, TheDepthLimitHoldsOnTheJoinedXml)
{
    struct Case
    {
        int depth;
        bool accepted;
    };
    // These are the last depth accepted and the first one refused, so moving the limit by one in
    // either direction fails a case.
    for (const Case c : { Case { 32, true }, Case { 33, false } }) {
        HttpFixture fixture;
        fixture.addResponse(HttpFixture::httpResponse(200, nested(c.depth)));
        fixture.addResponse(chunked(nested(c.depth), 0, { 1 }));
        fixture.addResponse(chunked(nested(c.depth), 0, { 2, 3 }));
        const GatewaySession session = sessionFor(fixture);
        // The same XML comes in three framings. A check made on the raw bytes could miss tags
        // split by chunk lines, so all three must give the same verdict.
        for (int i = 0; i < 3; ++i) {
            SessionResponse response;
            EXPECT_EQ(startSession(session, response) == 0, c.accepted) << c.depth << " framing " << i;
        }
    }
}

// answerTag is the text between "<" and ">" of the start tag, attributes included. envelopeNs is
// put straight after another attribute, so it has to begin with a space unless it is empty.
struct NamespaceCase
{
    const char* label;
    QByteArray answerTag;
    QByteArray envelopeNs;
    bool accepted;
};

class AnswerNamespace : public ::testing::TestWithParam<NamespaceCase>
{
};

TEST_P(AnswerNamespace, OnlyTheServiceNamespaceIsTheAnswer)
{
    const NamespaceCase& c = GetParam();
    HttpFixture fixture;
    fixture.addResponse(
        HttpFixture::httpResponse(200, envelope(c.answerTag, "<nVersion>103</nVersion>", c.envelopeNs)));
    GatewayClient client(sessionFor(fixture));
    VersionResponse version { 5 };
    EXPECT_EQ(client.getVersion(version) == 0, c.accepted);
    // A refused answer still carries 103, so finding 5 here proves that its content was not copied
    // out before the namespace was checked.
    EXPECT_EQ(version.nVersion, c.accepted ? 103 : 5);
}

// Includes the double quotes, ready to follow "xmlns:ns3=". It must stay below kServiceNamespace,
// since objects in one source file are initialised in the order they are defined. The single-quote
// case uses the bare URI instead.
const QByteArray kService = "\"" + kServiceNamespace + "\"";

// The prefix does not matter, only the URI it is bound to at the answer element, where the nearest
// declaration wins: ns3 bound rightly on the envelope but again on the answer is refused. The
// right namespace does not help an element named for another operation.
const NamespaceCase kNamespaces[] = {
    { "Ns3OnTheEnvelope", "ns3:getVersionResponse", " xmlns:ns3=" + kService, true },
    { "AnotherPrefix", "q:getVersionResponse xmlns:q=" + kService, {}, true },
    { "DefaultNamespace", "getVersionResponse xmlns=" + kService, {}, true },
    { "SingleQuotesAndSpaces", "ns3:getVersionResponse xmlns:ns3 = '" + kServiceNamespace + "'", {}, true },
    { "EvilNamespace", "ns3:getVersionResponse", " xmlns:ns3=\"urn:evil\"", false },
    { "RedeclaredOnTheAnswer", "ns3:getVersionResponse xmlns:ns3=\"urn:evil\"", " xmlns:ns3=" + kService, false },
    { "UnboundPrefix", "ns3:getVersionResponse", {}, false },
    { "NoNamespace", "getVersionResponse", {}, false },
    { "ServiceUriInOtherCase", "ns3:getVersionResponse",
        " xmlns:ns3=\"http://www.quillmoor.com/onlinecommunication/binding\"", false },
    { "RightNamespaceWrongName", "ns3:getNewsResponse", " xmlns:ns3=" + kService, false },
};

INSTANTIATE_TEST_SUITE_P(Cases, AnswerNamespace, ::testing::ValuesIn(kNamespaces),
    [](const ::testing::TestParamInfo<NamespaceCase>& info) { return std::string(info.param.label); });

// A whole valid answer at one byte every 200 ms would take minutes; the
// call's deadline ends it however steadily the bytes come.
TEST(GatewayClientDeadline, ATricklingGatewayEndsAtTheDeadline)
{
    HttpFixture fixture;
    fixture.addTrickle(HttpFixture::soapResponse("getVersion", "<nVersion>103</nVersion>"), 200);
    GatewaySession session = sessionFor(fixture);
    // The receive timeout of 5 seconds does not end this call, because a byte arrives every 200 ms
    // and the wait starts again. Only a limit on the call as a whole does.
    session.limits.callDeadlineSeconds = 1;
    GatewayClient client(session);
    VersionResponse version { 5 };
    QElapsedTimer timer;
    timer.start();
    EXPECT_NE(client.getVersion(version), 0);
    // The bound is well above the 1-second deadline to allow for a slow machine, yet far below the
    // time the full answer would need.
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(version.nVersion, 5);
}

TEST(GatewayClientDeadline, EachCallOfARowHasADeadlineOfItsOwn)
{
    HttpFixture fixture;
    fixture.addTrickle(HttpFixture::soapResponse("getVersion", "<nVersion>103</nVersion>"), 1);
    fixture.addTrickle(HttpFixture::soapResponse("getVersion", "<nVersion>104</nVersion>"), 1);
    GatewaySession session = sessionFor(fixture);
    session.limits.callDeadlineSeconds = 3;
    // One client makes both calls, so whatever the first one's deadline set up is still around
    // when the second starts. The values 103 and 104 tell the two answers apart.
    GatewayClient client(session);
    for (const int expected : { 103, 104 }) {
        VersionResponse version;
        ASSERT_EQ(client.getVersion(version), 0);
        EXPECT_EQ(version.nVersion, expected);
    }
}

TEST(GatewayClientProxy, CredentialsWithoutAProxyHostNeverReachTheGateway)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("getVersion", "<nVersion>103</nVersion>"));
    GatewaySession session = sessionFor(fixture);
    // Only the proxy's user name and password are set; no proxy host is given, so the request goes
    // straight to the fixture.
    session.proxyUserName = QStringLiteral("alice");
    session.proxyPassword = QStringLiteral("s3cret");
    GatewayClient client(session);
    VersionResponse version;
    ASSERT_EQ(client.getVersion(version), 0);
    const CapturedRequest request = CapturedRequest::parse(fixture.requests().value(0));
    EXPECT_EQ(request.headerCount("Proxy-Authorization"), 0);
    // Looks for the encoded pair anywhere in the request, as Basic authentication would write it,
    // so it would also be found under another header name.
    EXPECT_FALSE(fixture.requests().value(0).contains(QByteArray("alice:s3cret").toBase64()));
}

// The second call of a client writes its texts as the first did: reading
// answers as UTF-8 does not change how requests are written.
TEST(GatewayClientWire, ARowOfCallsWritesTheSameBytes)
{
    // Both answers hold a non-ASCII UTF-8 character, so reading the first one exercises the
    // decoding that must not carry over into the second request.
    HttpFixture fixture;
    for (int i = 0; i < 2; ++i)
        fixture.addResponse(HttpFixture::soapResponse(
            "sendSms", "<sListReciepts>+1:R\xc3\xa9</sListReciepts><nErrorCode>0</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    for (int i = 0; i < 2; ++i) {
        ReceiptsResponse response;
        ASSERT_EQ(client.sendSms(
                      QStringLiteral("S"), QStringLiteral("caf\u00e9 \u20ac"), false, QStringLiteral("+1"), response),
            0);
    }
    const QList<QByteArray> requests = fixture.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.at(0), requests.at(1));
    // The euro sign is byte A4 in Latin-9, and that byte is sent as the Latin-1 character U+00A4,
    // which is C2 A4 in UTF-8. The letter "é" is E9 in both code pages and so goes out as plain
    // UTF-8, C3 A9.
    EXPECT_TRUE(requests.at(0).contains("caf\xc3\xa9 \xc2\xa4")) << requests.at(0).constData();
}

// Texts the gateway sends: a character the code page holds is itself (the
// gateway's Latin-1 characters stand for their bytes, as in requests), one
// it cannot hold is a "?" in what is kept or sent back, and stays in what is
// only shown; nothing after it is lost.
struct TextCase
{
    const char* label;
    QByteArray sent; // the element's content as the gateway writes it
    QString kept; // receipts, sessions, e-mail settings
    QString shown; // news, status texts, account history
};

class AnswerTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(AnswerTexts, DecodeIntoTheCodePage)
{
    const TextCase& c = GetParam();
    // The answers are queued in the same order as the calls further down; a call added or moved
    // there needs the same change here.
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse(
        "sendSms", "<sListReciepts>" + c.sent + "</sListReciepts><nErrorCode>0</nErrorCode>"));
    fixture.addResponse(HttpFixture::soapResponse("sessionStart", "<a>" + c.sent + "</a><b>0</b>"));
    fixture.addResponse(HttpFixture::soapResponse("getEmailMessaging",
        "<a>true</a><b>" + c.sent + "</b><c>false</c><d/><e/><f/><g>false</g><h>false</h><i>false</i><j>0</j>"));
    fixture.addResponse(
        HttpFixture::soapResponse("getStatus", "<nErrorCode>0</nErrorCode><sStatus>" + c.sent + "</sStatus>"));
    fixture.addResponse(HttpFixture::soapResponse("getNews", "<a>" + c.sent + "</a><b>0</b>"));
    fixture.addResponse(HttpFixture::soapResponse(
        "getAccountHistory", "<sXmlAccountHistory>" + c.sent + "</sXmlAccountHistory><nErrorCode>0</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    const QString session = QStringLiteral("S");

    // The first three calls return text that is kept or sent back, where a character outside the
    // code page becomes "?".
    ReceiptsResponse receipts;
    ASSERT_EQ(client.sendSms(session, QStringLiteral("m"), false, QStringLiteral("+1"), receipts), 0);
    EXPECT_EQ(receipts.sListReciepts, c.kept);
    SessionResponse started;
    ASSERT_EQ(client.sessionStart(QStringLiteral("u"), QStringLiteral("p"), started), 0);
    EXPECT_EQ(started.sSession, c.kept);
    EmailMessagingResponse email;
    ASSERT_EQ(client.getEmailMessaging(session, email), 0);
    EXPECT_EQ(email.sEmailCode, c.kept);

    // The last three return text that is only shown, so the same content must come through with
    // those characters intact.
    StatusResponse status;
    ASSERT_EQ(client.getStatus(session, QStringLiteral("R"), status), 0);
    EXPECT_EQ(status.sStatus, c.shown);
    NewsResponse news;
    ASSERT_EQ(client.getNews(news), 0);
    EXPECT_EQ(news.sNews, c.shown);
    AccountHistoryResponse history;
    ASSERT_EQ(client.getAccountHistory(session, history), 0);
    EXPECT_EQ(history.sXmlAccountHistory, c.shown);
}

const TextCase kTexts[] = {
    { "Latin9Characters", "\xe2\x82\xac \xc5\x92 \xc5\xa1 only latin9",
        QStringLiteral("\u20ac \u0152 \u0161 only latin9"), QStringLiteral("\u20ac \u0152 \u0161 only latin9") },
    { "AfterACharacterAboveFF",
        "a\xc4\x80"
        "b",
        QStringLiteral("a?b"), QStringLiteral("a\u0100b") },
    { "ManyScripts",
        "\xc3\x9cn\xc3\xaf"
        "c\xc3\xb6"
        "d\xc3\xa9 \xc5\x9b \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 \xe2\x82\xac",
        QStringLiteral("\u00dcn\u00efc\u00f6d\u00e9 ? ?? ? \u20ac"),
        QStringLiteral("\u00dcn\u00efc\u00f6d\u00e9 \u015b \u4e2d\u6587 \U0001F600 \u20ac") },
    { "LatinOneReferencesAreTheirBytes", "&#164; &#x20AC; &#xBD; &#233;", QStringLiteral("\u20ac \u20ac \u0153 \u00e9"),
        QStringLiteral("\u20ac \u20ac \u0153 \u00e9") },
    { "Ascii", "+441:R1\tline\r\nnext", QStringLiteral("+441:R1\tline\r\nnext"),
        QStringLiteral("+441:R1\tline\r\nnext") },
};

INSTANTIATE_TEST_SUITE_P(Cases, AnswerTexts, ::testing::ValuesIn(kTexts),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.label); });

} // namespace

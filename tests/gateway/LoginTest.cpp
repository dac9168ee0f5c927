#include "gateway/Login.h"

#include "HttpFixture.h"
#include "gateway/GatewaySession.h"

#include <gtest/gtest.h>

namespace {

using Kind = qm::LoginOutcome::Kind;

const QString kUnreachable
    = QStringLiteral("Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet "
                     "connectivity, your firewall allows gateway connection or try again later.");

// One login against hand-written answers: the outcome, its message, and
// what the session holds afterwards.
TEST(LogInTest, EachAnswerGivesItsOutcomeAndOnlyASessionIdChangesTheSession)
{
    struct Case
    {
        const char* what;
        QByteArray answer; // empty: the connection closes unanswered
        Kind kind;
        int errorCode;
        QString text;
        QString sessionAfter;
        QString userAfter;
    };
    const QByteArray twoParts = "<sSession>%1</sSession><nErrorCode>%2</nErrorCode>";
    const auto answer = [&twoParts](const char* session, int code) {
        return HttpFixture::soapResponse(QStringLiteral("sessionStart"),
            QByteArray(twoParts).replace("%1", session).replace("%2", QByteArray::number(code)));
    };
    const Case cases[] = {
        { "accepted", answer("S-9", 0), Kind::Accepted, 0, QString(), "S-9", "ann" },
        { "accepted without a session", answer("", 0), Kind::Accepted, 0, QString(), "S-old", "old" },
        { "wrong credentials", answer("", 4), Kind::WrongCredentials, 4,
            "Invalid Username or Password. Passwords are case sensitive", "S-old", "old" },
        { "another code", answer("S-9", 9), Kind::Refused, 9, "An error occured while logging on. Error code: 9",
            "S-old", "old" },
        { "SOAP fault", HttpFixture::soapFault(), Kind::NoConnection, 0, kUnreachable, "S-old", "old" },
        { "HTTP error", HttpFixture::httpResponse(503, "busy", "text/plain"), Kind::NoConnection, 0, kUnreachable,
            "S-old", "old" },
        { "no answer", QByteArray(), Kind::NoConnection, 0, kUnreachable, "S-old", "old" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpFixture fixture;
        fixture.addResponse(c.answer);
        GatewaySession session;
        session.endpoint = fixture.endpoint();
        session.limits.connectTimeoutSeconds = 5;
        session.limits.receiveTimeoutSeconds = 5;
        session.sessionId = QStringLiteral("S-old");
        session.userName = QStringLiteral("old");

        const qm::LoginOutcome outcome = qm::logIn(session, QStringLiteral("ann"), QStringLiteral("pw&1"));
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.accepted(), c.kind == Kind::Accepted);
        EXPECT_EQ(outcome.errorCode, c.errorCode);
        EXPECT_EQ(outcome.errorText(), c.text);
        EXPECT_EQ(session.sessionId, c.sessionAfter);
        EXPECT_EQ(session.userName, c.userAfter);

        ASSERT_EQ(fixture.requestCount(), 1);
        const CapturedRequest request = CapturedRequest::parse(fixture.requests().first());
        EXPECT_EQ(request.bodyName, QStringLiteral("sessionStart"));
        EXPECT_EQ(request.partNames, (QStringList { "sUser", "sPassword" }));
        EXPECT_EQ(request.partTexts, (QStringList { "ann", "pw&1" }));
    }
}

} // namespace

/*
 * Starts the gateway daemon as a separate process and drives it over loopback through the real
 * locator and GatewayClient, so that client and simulator are checked against each other. Each
 * test starts its own Simulator and checks its port before going on. Where calls follow, locate()
 * supplies the GatewaySession that the client is built on. In the first test the order matters:
 * the login yields the token that later calls pass, and sessionEnd comes near the end so that the
 * same token can be shown to be refused.
 */
#include "GatewaySimulator.h"

#include "gateway/GatewayClient.h"
#include "gateway/Locator.h"

#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// quillmoor-gatewayd on a free loopback port, and the client's view of it.
class Simulator : public GatewaySimulator
{
public:
    explicit Simulator(const QStringList& extra = {}) : GatewaySimulator(QStringLiteral(QM_GATEWAYD_PATH), extra) { }

    // Runs the real locator against the simulator's own port. The empty proxy answer keeps a proxy
    // configured on the machine out of the loopback traffic. EXPECT rather than ASSERT, because a
    // fatal assertion cannot stand in a function that returns a value; after a failed location the
    // session is still returned.
    GatewaySession locate()
    {
        GatewaySession session;
        qm::LocatorOptions options;
        options.siteHost = QStringLiteral("127.0.0.1");
        options.sitePort = port();
        options.systemProxy = [](const QString&) { return QString(); };
        EXPECT_TRUE(locateGateway(session, options));
        session.limits.receiveTimeoutSeconds = 10;
        return session;
    }
};

TEST(GatewaySimulator, ServesTheLocatorAndADemoSession)
{
    Simulator simulator;
    ASSERT_GT(simulator.port(), 0) << simulator.output().constData();
    EXPECT_FALSE(simulator.output().contains("s3cret")); // a chosen password is not echoed
    GatewaySession session = simulator.locate();
    // The locator answer names the simulator itself as the gateway, so one port serves both the
    // document and the SOAP calls.
    EXPECT_EQ(session.gatewayPort, simulator.port());
    EXPECT_EQ(session.locatorClientVersion, QStringLiteral("2.24"));

    GatewayClient client(session);
    VersionResponse version;
    ASSERT_EQ(client.getVersion(version), 0);
    EXPECT_EQ(version.nVersion, 103);

    SessionResponse wrong;
    // The return value 0 says that the exchange worked; the refusal travels in nErrorCode. A wrong
    // password thus gives 0 and then 4.
    ASSERT_EQ(client.sessionStart(QStringLiteral("demo"), QStringLiteral("nope"), wrong), 0);
    EXPECT_EQ(wrong.nErrorCode, 4);
    SessionResponse login;
    ASSERT_EQ(client.sessionStart(QStringLiteral("demo"), QStringLiteral("s3cret"), login), 0);
    ASSERT_EQ(login.nErrorCode, 0);
    ASSERT_FALSE(login.sSession.isEmpty());

    ReceiptsResponse sent;
    ASSERT_EQ(
        client.sendSms(login.sSession, QStringLiteral("Gr\u00fc\u00dfe"), false, QStringLiteral("+4412345,0799"), sent),
        0);
    EXPECT_EQ(sent.nErrorCode, 0);
    // One receipt per number, in the order sent, each as number:receipt. A refused number has FAIL
    // in that place and leaves the call's nErrorCode at 0.
    const QStringList receipts = sent.sListReciepts.split(QLatin1Char(','));
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_TRUE(receipts.at(0).startsWith(QStringLiteral("+4412345:R")));
    EXPECT_EQ(receipts.at(1), QStringLiteral("0799:FAIL"));

    // Takes what follows the first colon: "+4412345:R7" would give "R7".
    const QString receipt = receipts.at(0).section(QLatin1Char(':'), 1);
    QStringList states;
    for (int i = 0; i < 4; ++i) {
        StatusResponse status;
        ASSERT_EQ(client.getStatus(login.sSession, receipt, status), 0);
        states.append(status.sStatus);
    }
    // Just the two ends of the four polls are pinned; the states between them may change without
    // breaking the test.
    EXPECT_EQ(states.first(), QStringLiteral("Queued"));
    EXPECT_EQ(states.last(), QStringLiteral("Delivered to Handset"));

    BalanceResponse balance;
    ASSERT_EQ(client.getAccountBalance(login.sSession, balance), 0);
    EXPECT_DOUBLE_EQ(balance.dValue, 24.9);
    AccountHistoryResponse history;
    ASSERT_EQ(client.getAccountHistory(login.sSession, history), 0);
    EXPECT_EQ(history.sXmlAccountHistory.count(QStringLiteral("\r\n")), 2);

    // Read in order, with the table's element names on the wire.
    ErrorCodeResponse refused;
    // Switching email on with an empty code is refused with 2. The same request with a code is
    // then saved, and reading it back shows that it was stored.
    ASSERT_EQ(
        client.editEmailMessaging(login.sSession, true, QString(), false, {}, {}, {}, false, false, false, refused), 0);
    EXPECT_EQ(refused.nErrorCode, 2);
    ErrorCodeResponse saved;
    ASSERT_EQ(client.editEmailMessaging(
                  login.sSession, true, QStringLiteral("C1"), false, {}, {}, {}, true, true, false, saved),
        0);
    EXPECT_EQ(saved.nErrorCode, 0);
    EmailMessagingResponse email;
    ASSERT_EQ(client.getEmailMessaging(login.sSession, email), 0);
    EXPECT_TRUE(email.bEmailEnable);
    EXPECT_EQ(email.sEmailCode, QStringLiteral("C1"));
    EXPECT_TRUE(email.bEmailSmsSplit);
    EXPECT_TRUE(email.bEmailEndStop);
    EXPECT_FALSE(email.bEmailEndDoubleLine);

    NewsResponse news;
    ASSERT_EQ(client.getNews(news), 0);
    EXPECT_EQ(news.nErrorCode, 0);

    ErrorCodeResponse ended;
    ASSERT_EQ(client.sessionEnd(login.sSession, ended), 0);
    ReceiptsResponse expired;
    // The ended token still gets a well-formed answer, so the call returns 0 and the refusal shows
    // as 7.
    ASSERT_EQ(client.sendSms(login.sSession, QStringLiteral("x"), false, QStringLiteral("+1"), expired), 0);
    EXPECT_EQ(expired.nErrorCode, 7);
}

TEST(GatewaySimulator, AnswersWithTheChosenFaults)
{
    // The versions differ from the 103 and 2.24 of a plain start, so default answers could not
    // pass here.
    Simulator simulator({ QStringLiteral("--protocol-version"), QStringLiteral("104"),
        QStringLiteral("--client-version"), QStringLiteral("2.25"), QStringLiteral("--fault"),
        QStringLiteral("getStatus"), QStringLiteral("--malformed"), QStringLiteral("getNews"),
        QStringLiteral("--error"), QStringLiteral("scheduleMessageDisable=9") });
    ASSERT_GT(simulator.port(), 0);
    GatewaySession session = simulator.locate();
    EXPECT_EQ(session.locatorClientVersion, QStringLiteral("2.25"));
    GatewayClient client(session);
    VersionResponse version;
    ASSERT_EQ(client.getVersion(version), 0);
    EXPECT_EQ(version.nVersion, 104);
    // Filled beforehand to show that a failed call leaves the caller's text as it was.
    StatusResponse status { 5, QStringLiteral("start") };
    EXPECT_NE(client.getStatus(QStringLiteral("S"), QStringLiteral("R"), status), 0);
    EXPECT_EQ(status.sStatus, QStringLiteral("start"));
    NewsResponse news;
    EXPECT_NE(client.getNews(news), 0);
    ErrorCodeResponse disabled;
    // Unlike the two failures above, a chosen error code arrives in a valid answer: the call
    // returns 0 and nErrorCode holds the 9.
    ASSERT_EQ(client.scheduleMessageDisable(QStringLiteral("S"), disabled), 0);
    EXPECT_EQ(disabled.nErrorCode, 9);
}

TEST(GatewaySimulator, EndsCleanlyOnSigterm)
{
    Simulator simulator;
    ASSERT_GT(simulator.port(), 0);
    ::kill(pid_t(simulator.process().processId()), SIGTERM);
    ASSERT_TRUE(simulator.process().waitForFinished(10000));
    // A process killed by the signal's default action would be reported as CrashExit, so
    // NormalExit shows that the simulator handles SIGTERM and leaves by itself.
    EXPECT_EQ(simulator.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.process().exitCode(), 0);
}

} // namespace

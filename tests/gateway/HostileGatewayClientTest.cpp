// The desktop program's gateway client against the misbehaving gateway: the
// locator's bare IPv6 address, a chunked answer split inside the answer
// element's name and header lines ending in LF alone.
#include "HostileGateway.h"
#include "StdioTrap.h"
#include "gateway/GatewayClient.h"
#include "gateway/Locator.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

struct Answers
{
    int versionStatus = -1;
    int balanceStatus = -1;
    int version = 0;
    double balance = 0;
};

class HostileGatewayClient : public ::testing::TestWithParam<const char*>
{
};

TEST_P(HostileGatewayClient, AnswersArriveAndNothingTouchesStdio)
{
    HostileGateway gateway(QString::fromLatin1(GetParam()));
    ASSERT_GT(gateway.port(), 0);
    GatewaySession session;
    session.limits.locatorTimeoutMs = 5000;
    session.limits.receiveTimeoutSeconds = 5;
    session.limits.callDeadlineSeconds = 10;
    qm::LocatorOptions options;
    options.siteHost = QStringLiteral("127.0.0.1");
    options.sitePort = gateway.port();
    options.systemProxy = [](const QString&) { return QString(); };
    ASSERT_TRUE(locateGateway(session, options));
    if (QLatin1String(GetParam()) == QLatin1String("ipv6")) {
        EXPECT_TRUE(session.endpoint.startsWith(QStringLiteral("http://[::1]:"))) << session.endpoint.toStdString();
    }

    // On a thread, so that a client that read stdin could be let go.
    StdioTrap trap;
    std::future<Answers> calls = std::async(std::launch::async, [&session] {
        Answers answers;
        GatewayClient client(session);
        VersionResponse version;
        answers.versionStatus = client.getVersion(version);
        answers.version = version.nVersion;
        BalanceResponse balance;
        answers.balanceStatus = client.getAccountBalance(QStringLiteral("S-1"), balance);
        answers.balance = balance.dValue;
        return answers;
    });
    const bool inTime = calls.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    trap.endInput();
    const QByteArray written = trap.release();
    const Answers answers = calls.get();

    EXPECT_TRUE(inTime);
    EXPECT_TRUE(written.isEmpty()) << written.constData();
    EXPECT_EQ(answers.versionStatus, 0);
    EXPECT_EQ(answers.version, 103);
    EXPECT_EQ(answers.balanceStatus, 0);
    EXPECT_DOUBLE_EQ(answers.balance, 25.5);
    EXPECT_EQ(gateway.requests().size(), 3); // the locator and the two calls
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileGatewayClient, ::testing::Values("ipv6", "chunked", "bare-lf"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).remove('-').toStdString();
    });

} // namespace

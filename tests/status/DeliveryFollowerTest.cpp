#include "status/DeliveryFollower.h"

#include "DeliveryFixture.h"
#include "GatewaySimulator.h"
#include "TempDir.h"
#include "base/DesktopNotifier.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"
#include "gateway/Login.h"
#include "status/StatusStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The follower against quillmoor-gatewayd, logged in as its demo account,
// with a clock and a gateway line the test holds: each call the follower
// starts goes to the simulator, but its answer reaches the follower only
// when the test lets it, so that a call can be kept in flight.
class DeliveryFollowerTest : public ::testing::Test
{
protected:
    explicit DeliveryFollowerTest(const QStringList& simulatorOptions = {})
        : simulator(QStringLiteral(QM_GATEWAYD_PATH), simulatorOptions)
    {
        qputenv("no_proxy", "127.0.0.1");
        session.endpoint = QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(simulator.port());
        EXPECT_TRUE(qm::logIn(session, QStringLiteral("demo"), QStringLiteral("s3cret")).accepted())
            << simulator.output().constData();
        status.loadStatus(profile.filePath(QStringLiteral("Status.xml")));
        follower.setClock([this] { return now; });
        follower.setGatewayBusy([] { return GatewayClient::liveClients() > 0; });
        follower.setStatusCall(
            [this](const GatewaySession& copy, const QString& receipt, qm::DeliveryFollower::StatusAnswer answer) {
                calls << QStringLiteral("%1 at %2").arg(receipt).arg(sent.secsTo(now) / 60);
                StatusResponse response;
                int callStatus = 0;
                {
                    GatewayClient client(copy);
                    callStatus = client.getStatus(copy.sessionId, receipt, response);
                }
                pending = [answer, callStatus, response] { answer(callStatus, response); };
            });
    }

    QString send(const QString& number) { return sendAndRecord(session, status, number, now); }
    // Lets the call in flight answer.
    void answer()
    {
        ASSERT_TRUE(pending);
        auto deliver = std::move(pending);
        pending = nullptr;
        deliver();
    }
    // The clock moves on in the follower's polls of five seconds, every call answered at once.
    void runUntil(const QDateTime& end)
    {
        for (; now < end; now = now.addSecs(5)) {
            follower.tick();
            if (pending)
                answer();
        }
    }
    QString statusOnDisk(const QString& receipt)
    {
        StatusStore disk;
        disk.loadStatus(status.path());
        const StatusRecord* record = disk.find(receipt);
        return record ? record->Status : QStringLiteral("(none)");
    }

    TempProfile profile;
    GatewaySimulator simulator;
    GatewaySession session;
    StatusStore status;
    RecordingNotifier notifier;
    qm::DeliveryFollower follower { session, status, notifier };
    const QDateTime sent = QDateTime(QDate(2031, 8, 5), QTime(10, 0));
    QDateTime now = sent;
    QStringList calls;
    std::function<void()> pending;
};

TEST_F(DeliveryFollowerTest, AsksOnTheScheduleUntilTheStatusIsFinalAndTellsEachChange)
{
    const QString receipt = send(QStringLiteral("+61400111222"));
    QSignalSpy changed(&follower, &qm::DeliveryFollower::statusChanged);
    runUntil(sent.addSecs(90 * 60));
    // After 1 minute, then 2 and 5 more; the third answer is final.
    EXPECT_EQ(calls, (QStringList { receipt + " at 1", receipt + " at 3", receipt + " at 8" }));
    EXPECT_EQ(status.find(receipt)->Status, "Delivered to Handset");
    EXPECT_EQ(statusOnDisk(receipt), "Delivered to Handset");
    EXPECT_FALSE(status.changed());
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(notifier.notes,
        (QStringList { "Quillmoor Messaging Client | +61400111222: Queued",
            "Quillmoor Messaging Client | +61400111222: Sent to Network",
            "Quillmoor Messaging Client | Delivered to +61400111222" }));
}

TEST_F(DeliveryFollowerTest, NoCallWhileAnotherIsInFlight)
{
    const QString first = send(QStringLiteral("+61400111222"));
    const QString second = send(QStringLiteral("+61400111223"));
    now = sent.addSecs(60);
    follower.tick();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(follower.callInFlight());
    // Its own call still out: the other message waits, however late it gets.
    now = now.addSecs(600);
    follower.tick();
    EXPECT_EQ(calls.size(), 1);
    answer();
    EXPECT_FALSE(follower.callInFlight());
    now = now.addSecs(30);

    // The user in a gateway call of their own: the follower waits for it.
    {
        GatewayClient users(session);
        follower.tick();
        EXPECT_EQ(calls.size(), 1);
    }
    follower.tick();
    ASSERT_EQ(calls.size(), 2);
    answer();
    EXPECT_NE(calls[0].section(' ', 0, 0), calls[1].section(' ', 0, 0));
    EXPECT_TRUE(calls.join(' ').contains(first) && calls.join(' ').contains(second));
}

TEST_F(DeliveryFollowerTest, AnUnchangedStatusIsNeitherSavedNorTold)
{
    const QString receipt = send(QStringLiteral("+61400111222"));
    runUntil(sent.addSecs(65));
    ASSERT_EQ(notifier.notes.size(), 1);
    // Another writer set the same status meanwhile: the next answer changes nothing.
    status.find(receipt)->Status = QStringLiteral("Sent to Network");
    QSignalSpy changed(&follower, &qm::DeliveryFollower::statusChanged);
    runUntil(sent.addSecs(4 * 60));
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(notifier.notes.size(), 1);
}

class ExpiredSessionTest : public DeliveryFollowerTest
{
protected:
    ExpiredSessionTest() : DeliveryFollowerTest({ QStringLiteral("--error"), QStringLiteral("getStatus=7") }) { }
};

TEST_F(ExpiredSessionTest, NothingWhileTheSessionIsExpiredAndOnAgainAfterTheLogin)
{
    const QString receipt = send(QStringLiteral("+61400111222"));
    QSignalSpy paused(&follower, &qm::DeliveryFollower::pausedChanged);
    runUntil(sent.addSecs(65));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(follower.paused());
    ASSERT_EQ(paused.count(), 1);
    EXPECT_TRUE(paused.at(0).at(0).toBool());
    // Hours go by: not one call with the expired session, nothing told.
    runUntil(sent.addSecs(5 * 3600));
    EXPECT_EQ(calls.size(), 1);
    EXPECT_TRUE(notifier.notes.isEmpty());
    EXPECT_EQ(status.find(receipt)->Status, "Delivered to Gateway");

    // A new login: the follower asks again.
    EXPECT_TRUE(qm::logIn(session, QStringLiteral("demo"), QStringLiteral("s3cret")).accepted());
    follower.tick();
    EXPECT_FALSE(follower.paused());
    EXPECT_EQ(paused.count(), 2);
    EXPECT_EQ(calls.size(), 2);
}

} // namespace

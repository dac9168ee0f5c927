#include "DeliveryFixture.h"
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CNewsDlg.h"
#include "app/DesktopWait.h"
#include "base/DesktopNotifier.h"
#include "gateway/GatewayClient.h"
#include "gateway/Login.h"
#include "status/CStatusDlg.h"
#include "status/CStatusListCtrl.h"
#include "status/DeliveryFollower.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The main window against quillmoor-gatewayd with the follower as the
// desktop program runs it, its calls on worker threads; only the clock is
// the test's.
class DeliveryFollowedTest : public ::testing::Test
{
protected:
    // One simulator for the suite, started before any worker thread: a
    // process started later would be forked from a program with threads.
    static void SetUpTestSuite() { shared = new GatewaySimulator(QStringLiteral(QM_GATEWAYD_PATH)); }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }

    DeliveryFollowedTest() : simulator(*shared), app(QStringLiteral("delivery-followed-test"))
    {
        qputenv("no_proxy", "127.0.0.1");
        app.session().endpoint = QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(simulator.port());
        EXPECT_TRUE(qm::logIn(app.session(), QStringLiteral("demo"), QStringLiteral("s3cret")).accepted());
        app.status().loadStatus(profile.filePath(QStringLiteral("Status.xml")));
        window = std::make_unique<CBrevantDlg>(app.messagingContext());
        // The simulator has news: its dialog is closed as a user would.
        bool newsClosed = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&newsClosed] {
            if (auto* news = qobject_cast<CNewsDlg*>(QApplication::activeModalWidget())) {
                news->accept();
                newsClosed = true;
            }
        });
        closer.start(10);
        EXPECT_TRUE(waitUntil([&newsClosed] { return newsClosed; }));
        window->followDelivery(notifier);
        follower = window->deliveryFollower();
        follower->stop();
        follower->setClock([this] { return now; });
        statusTab = qobject_cast<CStatusDlg*>(window->page(CBrevantDlg::StatusPage));
        messages.clear();
    }

    QString send(const QString& number) { return sendAndRecord(app.session(), app.status(), number, now); }
    // One look at the schedule at time, and the call it starts brought home.
    bool tickAt(const QDateTime& time)
    {
        now = time;
        follower->tick();
        if (!follower->callInFlight())
            return false;
        EXPECT_TRUE(waitUntil([this] { return !follower->callInFlight(); }));
        return true;
    }
    QString shownStatus() const
    {
        return statusTab->statusList()->topLevelItem(0)->text(CStatusListCtrl::StatusColumn);
    }
    QString statusOnDisk(const QString& receipt)
    {
        StatusStore disk;
        disk.loadStatus(app.status().path());
        const StatusRecord* record = disk.find(receipt);
        return record ? record->Status : QStringLiteral("(none)");
    }

    TempProfile profile;
    MessageRecorder messages;
    static inline GatewaySimulator* shared = nullptr;
    GatewaySimulator& simulator;
    CBrevantApp app;
    RecordingNotifier notifier;
    std::unique_ptr<CBrevantDlg> window;
    qm::DeliveryFollower* follower = nullptr;
    CStatusDlg* statusTab = nullptr;
    const QDateTime sent = QDateTime(QDate(2031, 8, 5), QTime(10, 0));
    QDateTime now = sent;
};

TEST_F(DeliveryFollowedTest, TheStatusTabAndTheHistoryFollowInTheBackground)
{
    ASSERT_NE(follower, nullptr);
    const QString receipt = send(QStringLiteral("+61400111222"));
    window->showStatusTab(QStringLiteral("SMS"));
    statusTab->refillList();
    ASSERT_EQ(statusTab->statusList()->topLevelItemCount(), 1);
    EXPECT_EQ(shownStatus(), "Delivered to Gateway");

    EXPECT_FALSE(tickAt(sent.addSecs(59)));
    EXPECT_TRUE(tickAt(sent.addSecs(60)));
    EXPECT_EQ(shownStatus(), "Queued");
    EXPECT_EQ(statusOnDisk(receipt), "Queued");
    EXPECT_EQ(notifier.notes, QStringList { "Quillmoor Messaging Client | +61400111222: Queued" });

    // The user in a call of their own, or waiting for one: the follower waits for it to end.
    {
        GatewayClient users(app.session());
        EXPECT_FALSE(tickAt(sent.addSecs(3 * 60)));
    }
    {
        qm::DesktopWaitIndicator waits;
        qm::WaitIndicator* previous = qm::setWaitIndicator(&waits);
        waits.beginWait();
        EXPECT_FALSE(tickAt(sent.addSecs(3 * 60 + 1)));
        waits.endWait();
        qm::setWaitIndicator(previous);
    }
    EXPECT_TRUE(tickAt(sent.addSecs(3 * 60 + 5)));
    EXPECT_EQ(shownStatus(), "Sent to Network");
    EXPECT_TRUE(tickAt(sent.addSecs(9 * 60)));
    EXPECT_EQ(shownStatus(), "Delivered to Handset");
    EXPECT_EQ(statusOnDisk(receipt), "Delivered to Handset");
    EXPECT_EQ(notifier.notes.last(), "Quillmoor Messaging Client | Delivered to +61400111222");
    // Final: never asked about again.
    EXPECT_FALSE(tickAt(sent.addSecs(3600)));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('\n').toStdString();
}

TEST_F(DeliveryFollowedTest, AnExpiredSessionIsSaidOnTheStatusTabUntilTheNextLogin)
{
    send(QStringLiteral("+61400111222"));
    // The gateway forgets the session, as after its idle time.
    {
        ErrorCodeResponse ended;
        GatewayClient client(app.session());
        ASSERT_EQ(client.sessionEnd(app.session().sessionId, ended), 0);
    }
    auto* note = statusTab->findChild<QLabel*>(QStringLiteral("followNote"));
    ASSERT_NE(note, nullptr);
    window->show();
    window->showStatusTab(QStringLiteral("SMS"));
    EXPECT_TRUE(tickAt(sent.addSecs(60)));
    EXPECT_TRUE(follower->paused());
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(tickAt(sent.addSecs(600)));
    EXPECT_TRUE(notifier.notes.isEmpty());
    // No message box: the user hears of it when they look, not in the middle of other work.
    EXPECT_EQ(messages.count(), 0);

    EXPECT_TRUE(qm::logIn(app.session(), QStringLiteral("demo"), QStringLiteral("s3cret")).accepted());
    EXPECT_TRUE(tickAt(sent.addSecs(620)));
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(notifier.notes, QStringList { "Quillmoor Messaging Client | +61400111222: Queued" });
}

} // namespace

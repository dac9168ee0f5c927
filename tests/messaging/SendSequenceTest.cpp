#include "messaging/SendSequence.h"

#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "gateway/GatewaySession.h"
#include "status/StatusStore.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");
const QString kUnreachable
    = QStringLiteral("Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet "
                     "connectivity, your firewall allows gateway connection or try again later.");
const QString kDelivered = QStringLiteral("SMS message successfully delivered to the server.");

// Builds a sendSms answer. The list holds number:receipt pairs split by commas, and code 0 stands
// for success; receipts("", 7) gives an empty list with error 7.
QString receipts(const QString& list, int code = 0)
{
    return QStringLiteral("<sListReciepts>%1</sListReciepts><nErrorCode>%2</nErrorCode>").arg(list).arg(code);
}

// The SMS sequence against a loopback gateway, with a fixed clock.
class SendSequenceTest : public ::testing::Test
{
protected:
    SendSequenceTest()
    {
        session.endpoint = gateway.endpoint();
        session.sessionId = QStringLiteral("S-7");
        hooks.showProgress = [this] { events << "show"; };
        hooks.hideProgress = [this] { events << "hide"; };
        hooks.now = [] { return QDateTime(QDate(2011, 12, 16), QTime(14, 5, 0)); };
        // The history has a file, as at start-up; each send saves it.
        status.loadStatus(profile.filePath(QStringLiteral("Status.xml")));
    }

    qm::SendResult send(const QString& numbers, bool flash = false, const QString& schedule = "Send Message Now",
        const QString& senderId = {})
    {
        return qm::sendMessage(
            qm::smsRequest("Hello", flash, numbers, schedule, "2011/12/24 22:30:00", senderId), session, status, hooks);
    }

    TempProfile profile;
    FakeGateway gateway;
    GatewaySession session;
    StatusStore status;
    qm::SendHooks hooks;
    QStringList events;
    MessageRecorder messages;
};

TEST_F(SendSequenceTest, CallsTheGatewayInOrderAndOnlyWhatIsNeeded)
{
    struct Case
    {
        const char* what;
        QString schedule;
        QString senderId;
        QStringList calls;
    };
    const Case cases[] = {
        { "now, no sender ID", "Send Message Now", "", { "scheduleMessageDisable", "sendSms" } },
        { "scheduled", "2011/12/25 09:30:00", "", { "scheduleMessageDisable", "scheduleMessageEnable", "sendSms" } },
        { "sender ID", "Send Message Now", "+61400111", { "scheduleMessageDisable", "setSmsSenderId", "sendSms" } },
        { "both", "2011/12/25 09:30:00", "+61400111",
            { "scheduleMessageDisable", "scheduleMessageEnable", "setSmsSenderId", "sendSms" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGateway gw;
        session.endpoint = gw.endpoint();
        for (const char* op : { "scheduleMessageDisable", "scheduleMessageEnable", "setSmsSenderId" })
            gw.answer(op, kOk);
        gw.answer("sendSms", receipts("+6140011:R1"));
        const qm::SendResult result = send("+6140011", false, c.schedule, c.senderId);
        EXPECT_EQ(result.outcome, qm::SendResult::Outcome::Sent);
        EXPECT_EQ(gw.calls(), c.calls);
        EXPECT_TRUE(gw.lastRequest("scheduleMessageDisable").contains("<sSession>S-7</sSession>"));
        if (c.calls.contains("scheduleMessageEnable")) {
            EXPECT_TRUE(gw.lastRequest("scheduleMessageEnable").contains("<sDateTimeGmt>2011/12/24 22:30:00<"));
        }
        if (c.calls.contains("setSmsSenderId")) {
            EXPECT_TRUE(gw.lastRequest("setSmsSenderId").contains(">+61400111<"));
        }
    }
}

TEST_F(SendSequenceTest, SendsTextFlashAndNumbers)
{
    for (bool flash : { false, true }) {
        FakeGateway gw;
        session.endpoint = gw.endpoint();
        gw.answer("scheduleMessageDisable", kOk);
        gw.answer("sendSms", receipts("+6140011:R1,+6140022:R2"));
        send("+6140011,+6140022", flash);
        const QByteArray body = gw.lastRequest("sendSms");
        EXPECT_TRUE(body.contains("<sSession>S-7</sSession>"));
        EXPECT_TRUE(body.contains("<sMessage>Hello</sMessage>"));
        EXPECT_TRUE(body.contains(flash ? "<bFlash>true</bFlash>" : "<bFlash>false</bFlash>")) << body.constData();
        EXPECT_TRUE(body.contains("<sListPhoneNumbers>+6140011,+6140022</sListPhoneNumbers>"));
    }
}

TEST_F(SendSequenceTest, SuccessMakesOneRecordPerNumberAndSaysSo)
{
    gateway.answer("scheduleMessageDisable", kOk);
    gateway.answer("sendSms", receipts("+6140011:R1,+6140022:R2"));
    const qm::SendResult result = send("+6140011,+6140022");
    EXPECT_EQ(result.outcome, qm::SendResult::Outcome::Sent);
    EXPECT_EQ(events, (QStringList { "show", "hide" }));
    EXPECT_EQ(result.notice.text, kDelivered);
    EXPECT_EQ(result.notice.kind, qm::Notice::Kind::Information);
    EXPECT_EQ(messages.count(), 0);
    ASSERT_EQ(status.count(), 2);
    const StatusRecord* r2 = status.find("R2");
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->Phone, "+6140022");
    EXPECT_EQ(r2->Status, "Delivered to Gateway");
    EXPECT_EQ(r2->Type, "SMS");
    EXPECT_EQ(r2->Date, "16/12/2011 14:05:00");
    // On disk before the user hears of the success.
    EXPECT_FALSE(status.changed());
    EXPECT_TRUE(result.historyNotices.isEmpty());
    StatusStore disk;
    disk.loadStatus(status.path());
    ASSERT_EQ(disk.count(), 2);
    EXPECT_EQ(disk.find("R2")->Status, "Delivered to Gateway");
}

TEST_F(SendSequenceTest, RefusedNumbersAreListedAndStillRecorded)
{
    gateway.answer("scheduleMessageDisable", kOk);
    gateway.answer("sendSms", receipts("+6140011:R1,+6140022:FAIL,+6140033:R3"));
    const qm::SendResult result = send("+6140011,+6140022,+6140033");
    EXPECT_EQ(result.outcome, qm::SendResult::Outcome::SomeRefused);
    EXPECT_EQ(result.refusedNumbers, QStringList { "+6140022" });
    EXPECT_EQ(result.notice.text,
        "Warning - The server was unable to send your message to the following numbers\n+6140022\n");
    EXPECT_EQ(result.notice.kind, qm::Notice::Kind::Information);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(status.count(), 3);
    ASSERT_NE(status.find("FAIL"), nullptr);
    // A refused number is never shown as delivered; the receipt stays the gateway's.
    EXPECT_EQ(status.find("FAIL")->Status, "Refused by Gateway");
    EXPECT_EQ(status.find("FAIL")->Phone, "+6140022");
    EXPECT_EQ(status.find("R1")->Status, "Delivered to Gateway");
    StatusStore disk;
    disk.loadStatus(status.path());
    ASSERT_NE(disk.find("FAIL"), nullptr);
    EXPECT_EQ(disk.find("FAIL")->Status, "Refused by Gateway");
}

TEST_F(SendSequenceTest, WhatTheSaveAfterASendHasToTellComesWithTheResult)
{
    // A folder where the file should be: the save after the send fails.
    StatusStore unwritable;
    ASSERT_TRUE(QDir(profile.path()).mkpath(QStringLiteral("blocked/Status.xml/inside")));
    unwritable.loadStatus(profile.filePath(QStringLiteral("blocked/Status.xml")));
    gateway.answer("scheduleMessageDisable", kOk);
    gateway.answer("sendSms", receipts("+6140011:R1"));
    const qm::SendResult result = qm::sendMessage(
        qm::smsRequest("Hello", false, "+6140011", "Send Message Now", "", {}), session, unwritable, hooks);
    EXPECT_EQ(result.outcome, qm::SendResult::Outcome::Sent);
    EXPECT_EQ(result.notice.text, kDelivered);
    ASSERT_EQ(result.historyNotices.size(), 1);
    EXPECT_TRUE(result.historyNotices[0].text.startsWith("Could not save the status file "));
    // Kept in memory for the next save.
    EXPECT_TRUE(unwritable.changed());
    EXPECT_NE(unwritable.find("R1"), nullptr);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SendSequenceTest, ReceiptCountMismatchMakesNoRecordsButStillReports)
{
    struct Case
    {
        QString receipts;
        QString message;
    };
    const Case cases[] = {
        { "+6140011:R1", kDelivered },
        { "", kDelivered },
        { "+6140011:R1,+6140022:FAIL,+6140033:R3",
            "Warning - The server was unable to send your message to the following numbers\n+6140022\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receipts.toStdString());
        FakeGateway gw;
        session.endpoint = gw.endpoint();
        gw.answer("scheduleMessageDisable", kOk);
        gw.answer("sendSms", receipts(c.receipts));
        messages.clear();
        StatusStore store;
        const qm::SendResult result = qm::sendMessage(
            qm::smsRequest("Hi", false, "+6140011,+6140022", "Send Message Now", {}, {}), session, store);
        EXPECT_EQ(result.recordsAdded, 0);
        EXPECT_EQ(store.count(), 0);
        EXPECT_EQ(result.notice.text, c.message);
    }
}

TEST_F(SendSequenceTest, FailuresStopWithTheirMessage)
{
    struct Case
    {
        const char* what;
        QHash<QString, QString> answers; // an operation without an answer fails
        QString schedule;
        QString senderId;
        qm::SendResult::Outcome outcome;
        QString message;
        QStringList events;
        bool sendCalled;
    };
    using O = qm::SendResult::Outcome;
    const QString later = QStringLiteral("2011/12/25 09:30:00");
    const QString sched = QStringLiteral(
        "Error setting schedule date. Perhaps you have scheduled the message too far into the future? Error: %1");
    const QString sender
        = QStringLiteral("Error setting your Sender Id. Are you sure you have set a valid Sender Id and your account "
                         "is enabled to set Any Sender ID? Error: %1");
    const QString ok = receipts("+6140011:R1");
    const Case cases[] = {
        { "schedule refused", { { "scheduleMessageEnable", "<nErrorCode>3</nErrorCode>" }, { "sendSms", ok } }, later,
            "", O::ScheduleRefused, sched.arg(3), {}, false },
        { "schedule unanswered", { { "sendSms", ok } }, later, "", O::ScheduleRefused, sched.arg(0), {}, false },
        { "sender ID unanswered", { { "sendSms", ok } }, "Send Message Now", "+614", O::SenderIdUnreachable,
            kUnreachable, {}, false },
        { "sender ID refused", { { "setSmsSenderId", "<nErrorCode>12</nErrorCode>" }, { "sendSms", ok } },
            "Send Message Now", "+614", O::SenderIdRefused, sender.arg(12), {}, false },
        { "send unanswered", {}, "Send Message Now", "", O::Unreachable, kUnreachable, { "show", "hide" }, true },
        { "session expired", { { "sendSms", receipts("", 7) } }, "Send Message Now", "", O::SessionExpired,
            "Your Session has expired. Please log back in", { "show", "hide" }, true },
        { "other error", { { "sendSms", receipts("", 9) } }, "Send Message Now", "", O::GatewayError,
            "An error occured while sending your message.\r\nError code: 9", { "show", "hide" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGateway gw;
        session.endpoint = gw.endpoint();
        for (auto it = c.answers.begin(); it != c.answers.end(); ++it)
            gw.answer(it.key(), it.value());
        messages.clear();
        events.clear();
        const qm::SendResult result = send("+6140011", false, c.schedule, c.senderId);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.notice.text, c.message);
        EXPECT_EQ(result.notice.kind, qm::Notice::Kind::Error);
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(gw.calls().value(0), "scheduleMessageDisable");
        EXPECT_EQ(gw.calls().contains("sendSms"), c.sendCalled);
        EXPECT_EQ(status.count(), 0);
    }
}

TEST(StatusRecordsTest, EntriesWithoutReceiptGetNoRecord)
{
    StatusStore store;
    const QDateTime now(QDate(2012, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(qm::addStatusRecords("+1:R1,+2,+3:", "+1,+2,+3", "MMS", store, now), 1);
    ASSERT_NE(store.find("R1"), nullptr);
    EXPECT_EQ(store.find("R1")->Type, "MMS");
    EXPECT_EQ(store.find("R1")->Date, "02/01/2012 03:04:05");
    // Only the part up to a second ":" is the receipt.
    EXPECT_EQ(qm::addStatusRecords("+4:R4:extra", "+4", "SMS", store, now), 1);
    EXPECT_NE(store.find("R4"), nullptr);
}

TEST(StatusRecordsTest, RefusedNumbersText)
{
    EXPECT_EQ(qm::refusedNumbersText("Head", "+1:R1,+2:FAIL,+3:FAIL"), "Head\n+2\n+3\n");
    EXPECT_EQ(qm::refusedNumbersText("Head", "+1:R1"), "Head\n");
}

TEST(BalanceCheckTest, ZeroBalanceRefusesWithTheSiteAddress)
{
    MessageRecorder messages;
    qm::Notices notices;
    EXPECT_TRUE(qm::checkBalance(false, notices));
    EXPECT_EQ(notices.size(), 0);
    qunsetenv("QUILLMOOR_SITE");
    EXPECT_FALSE(qm::checkBalance(true, notices));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].text.startsWith("Your account balance is zero.\r\nPlease go to http://www.quillmoor.com"
                                           ", sign-in and add credit to your account."));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Information);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace

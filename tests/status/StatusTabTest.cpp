#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "base/MessageBox.h"
#include "controls/SaveFileChooser.h"
#include "status/CStatusDlg.h"
#include "status/CStatusListCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Compared as a whole with the text of the message box, so the CR LF pairs and the blank line
// count as much as the words.
const QString kUnreachable
    = QStringLiteral("Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure "
                     "you have internet connectivity, your firewall allows gateway connection "
                     "or try again later.");

// Acts on the next modal dialog or popup menu once it is up, then lets it go.
void whenUp(std::function<QWidget*()> find, std::function<void(QWidget*)> act, int triesLeft = 300)
{
    // Looks every 10 ms, at first and then up to 300 times more, so about three seconds in all;
    // after that it gives up silently and act does not run. Arm it before the call that opens the
    // dialog or menu: that call does not return until the widget closes, and the timer fires
    // inside its event loop. Whatever find and act capture by reference must still be alive then.
    QTimer::singleShot(10, [find, act, triesLeft] {
        if (QWidget* widget = find())
            act(widget);
        else if (triesLeft > 0)
            whenUp(find, act, triesLeft - 1);
    });
}

class StatusTabTest : public ::testing::Test
{
protected:
    StatusTabTest() : app(QStringLiteral("status-tab-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-42");
        // The history has a file, as at start-up; each refresh saves it.
        app.status().loadStatus(profile.filePath(QStringLiteral("Status.xml")));
    }

    void add(const QString& receipt, const QString& type, const QString& date,
        const QString& status = QStringLiteral("Delivered to Gateway"))
    {
        // The phone number is built from the receipt, so "R1" gets "+6140000R1" and a row can be
        // recognised by either column.
        app.status().addStatus(
            std::make_unique<StatusRecord>(QStringLiteral("+6140000") + receipt, receipt, status, type, date));
        // Adding a record is not the change under test. With the flag reset here, a later
        // changed() that is true must come from what the tab did.
        app.status().setChanged(false);
    }

    static QStringList receipts(const CStatusDlg& tab)
    {
        // Collected from top to bottom, so comparing the result checks the order of the rows as
        // well as which ones are there.
        QStringList column;
        const CStatusListCtrl* list = tab.statusList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            column << list->topLevelItem(i)->text(CStatusListCtrl::ReceiptColumn);
        return column;
    }

    static void clickRow(CStatusDlg& tab, int row)
    {
        CStatusListCtrl* list = tab.statusList();
        // visualItemRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the list itself. The row must exist.
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // A gateway of its own for one case: answer for getStatus, none (HTTP 500) when empty.
    std::unique_ptr<FakeGateway> failingGateway(const QString& answer)
    {
        auto failing = std::make_unique<FakeGateway>();
        if (!answer.isEmpty())
            failing->answer(QStringLiteral("getStatus"), answer);
        app.session().endpoint = failing->endpoint();
        messages.clear();
        return failing;
    }

    static void pressGetStatus(CStatusDlg& tab)
    {
        QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("getStatusButton")), Qt::LeftButton);
    }

    // Members are constructed in this order and destroyed in reverse, so the profile folder, the
    // recorder and the gateway are there before app and outlast it.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
};

TEST_F(StatusTabTest, StartsWithSmsAndListsOnlyTheSelectedTypeExactly)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R2"), QStringLiteral("WAP"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R3"), QStringLiteral("sms"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R4"), QStringLiteral("Fax"), QStringLiteral("01/02/2026 10:00:00"));
    CStatusDlg tab(app.accountContext());
    auto* combo = tab.findChild<QComboBox*>(QStringLiteral("messageType"));
    ASSERT_NE(combo, nullptr);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    EXPECT_EQ(entries, (QStringList { "Fax", "MMS", "SMS", "Voice", "WAP" }));
    EXPECT_EQ(tab.selectedType(), "SMS");
    EXPECT_EQ(receipts(tab), QStringList { "R1" });

    struct Case
    {
        const char* given;
        const char* selected;
        QStringList rows;
    };
    const Case cases[] = {
        { "WAP", "WAP", { "R2" } }, { "f", "Fax", { "R4" } }, { "voice", "Voice", {} }, { "mm", "MMS", {} },
        { "sMs", "SMS", { "R1" } }, { "Telegram", "SMS", { "R1" } }, // no entry begins so: the selection stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        tab.selectType(QString::fromLatin1(c.given));
        EXPECT_EQ(tab.selectedType(), QString::fromLatin1(c.selected));
        EXPECT_EQ(receipts(tab), c.rows);
    }
    // The user's choice in the combo box refills the list too.
    combo->setCurrentIndex(combo->findText(QStringLiteral("WAP")));
    EXPECT_EQ(receipts(tab), QStringList { "R2" });
}

TEST_F(StatusTabTest, RowsAreNewestFirstWithDecimalDatesAndRowZeroSelected)
{
    const QString sms = QStringLiteral("SMS");
    add(QStringLiteral("sep-10"), sms, QStringLiteral("10/09/2026 12:00:00"));
    add(QStringLiteral("unreadable"), sms, QStringLiteral("yesterday"));
    add(QStringLiteral("oct-09"), sms, QStringLiteral("09/10/2026 12:00:00"));
    add(QStringLiteral("oct-09-later"), sms, QStringLiteral("09/10/2026 13:00:00"));
    add(QStringLiteral("aug-08"), sms, QStringLiteral("08/08/2026 09:08:09"));
    add(QStringLiteral("aug-08-second-earlier"), sms, QStringLiteral("08/08/2026 09:08:08"));
    add(QStringLiteral("new-year"), sms, QStringLiteral("01/01/2027 00:00:00"));
    add(QStringLiteral("bad-day"), sms, QStringLiteral("32/01/2027 00:00:00"));
    add(QStringLiteral("old-year"), sms, QStringLiteral("31/12/2025 23:59:59"));
    CStatusDlg tab(app.accountContext());
    const QStringList order = receipts(tab);
    ASSERT_EQ(order.size(), 9);
    EXPECT_EQ(order.mid(0, 7),
        (QStringList {
            "new-year", "oct-09-later", "oct-09", "sep-10", "aug-08", "aug-08-second-earlier", "old-year" }));
    // Both unreadable Dates come last, in either order.
    EXPECT_EQ((QSet<QString> { order[7], order[8] }), (QSet<QString> { "unreadable", "bad-day" }));

    const CStatusListCtrl* list = tab.statusList();
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::DateColumn), "01/01/2027 00:00:00");
    EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::PhoneColumn), "+6140000new-year");
    EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::StatusColumn), "Delivered to Gateway");
    EXPECT_EQ(tab.rowRecord(0), app.status().find(QStringLiteral("new-year")));
}

TEST_F(StatusTabTest, ShowingTheTabListsRecordsAddedWhileItWasHidden)
{
    CStatusDlg tab(app.accountContext());
    EXPECT_TRUE(receipts(tab).isEmpty());
    add(QStringLiteral("R9"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    tab.show();
    EXPECT_EQ(receipts(tab), QStringList { "R9" });
}

TEST_F(StatusTabTest, GetStatusReplacesTheSelectedRowsStatusAndSavesIt)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 09:00:00"));
    gateway.answer(QStringLiteral("getStatus"),
        QStringLiteral("<nErrorCode>0</nErrorCode><sStatus>Delivered &amp; &lt;read&gt;</sStatus>"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    clickRow(tab, 1);
    pressGetStatus(tab);

    EXPECT_EQ(gateway.calls(), QStringList { "getStatus" });
    const QByteArray request = gateway.lastRequest(QStringLiteral("getStatus"));
    EXPECT_TRUE(request.contains("<sSession>S-42</sSession>")) << request.constData();
    EXPECT_TRUE(request.contains("<sReciept>R2</sReciept>")) << request.constData();
    EXPECT_EQ(app.status().find(QStringLiteral("R2"))->Status, "Delivered & <read>");
    EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "Delivered to Gateway");
    EXPECT_EQ(tab.statusList()->topLevelItem(1)->text(CStatusListCtrl::StatusColumn), "Delivered & <read>");
    // The row stays selected, and the answer is on disk at once.
    EXPECT_EQ(tab.statusList()->currentItem(), tab.statusList()->topLevelItem(1));
    EXPECT_FALSE(app.status().changed());
    StatusStore disk;
    disk.loadStatus(app.status().path());
    ASSERT_NE(disk.find(QStringLiteral("R2")), nullptr);
    EXPECT_EQ(disk.find(QStringLiteral("R2"))->Status, "Delivered & <read>");
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('\n').toStdString();
}

TEST_F(StatusTabTest, AnAnswerWithoutStatusTextEmptiesTheStatus)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    gateway.answer(QStringLiteral("getStatus"), QStringLiteral("<nErrorCode>0</nErrorCode>"));
    CStatusDlg tab(app.accountContext());
    tab.requestStatus();
    EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "");
    StatusStore disk;
    disk.loadStatus(app.status().path());
    ASSERT_NE(disk.find(QStringLiteral("R1")), nullptr);
    EXPECT_EQ(disk.find(QStringLiteral("R1"))->Status, "");
}

TEST_F(StatusTabTest, ARefreshShowsWhatAnotherWriterAddedAndKeepsTheRowSelected)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    gateway.answer(QStringLiteral("getStatus"), QStringLiteral("<nErrorCode>0</nErrorCode><sStatus>Queued</sStatus>"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    ASSERT_EQ(receipts(tab), QStringList { "R1" });
    {
        // The command line sends meanwhile.
        StatusStore other;
        other.loadStatus(app.status().path());
        other.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+61400009"), QStringLiteral("CLI1"),
            QStringLiteral("Delivered to Gateway"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00")));
        ASSERT_TRUE(other.saveStatus().saved);
    }
    clickRow(tab, 0);
    pressGetStatus(tab);
    EXPECT_EQ(receipts(tab), (QStringList { "CLI1", "R1" }));
    EXPECT_EQ(tab.statusList()->currentItem()->text(CStatusListCtrl::ReceiptColumn), "R1");
    EXPECT_EQ(tab.statusList()->currentItem()->text(CStatusListCtrl::StatusColumn), "Queued");
    EXPECT_EQ(tab.rowRecord(1), app.status().find(QStringLiteral("R1")));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('\n').toStdString();
}

TEST_F(StatusTabTest, FailuresLeaveRecordAndStoreUnchanged)
{
    struct Case
    {
        const char* name;
        QString answer; // empty: no answer, HTTP 500
        QString message;
    };
    const Case cases[] = {
        { "no answer", {}, kUnreachable },
        { "gateway error", QStringLiteral("<nErrorCode>9</nErrorCode><sStatus>ignored</sStatus>"),
            QStringLiteral("An error occured while getting the status of the message.\r\nError code: 9") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<FakeGateway> failing = failingGateway(c.answer);
        add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
        CStatusDlg tab(app.accountContext());
        tab.requestStatus();
        EXPECT_EQ(failing->calls(), QStringList { "getStatus" });
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.messages()[0].text, c.message);
        EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
        EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "Delivered to Gateway");
        EXPECT_EQ(tab.statusList()->topLevelItem(0)->text(CStatusListCtrl::StatusColumn), "Delivered to Gateway");
        EXPECT_FALSE(app.status().changed());
    }
}

TEST_F(StatusTabTest, ExpiredSessionShowsTheMessageThenTheLoginDialogAndDoesNotRetry)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    gateway.answer(QStringLiteral("getStatus"), QStringLiteral("<nErrorCode>7</nErrorCode><sStatus>x</sStatus>"));
    CStatusDlg tab(app.accountContext());
    // As the main window does.
    QObject::connect(&tab, &CStatusDlg::loginRequested, &tab, [this] {
        CLoginDlg login(app.session(), app);
        login.exec();
    });
    tab.show();
    bool loginShown = false;
    int messagesBeforeLogin = -1;
    whenUp([] { return qobject_cast<CLoginDlg*>(QApplication::activeModalWidget()); },
        [&](QWidget* login) {
            loginShown = true;
            messagesBeforeLogin = messages.count();
            static_cast<CLoginDlg*>(login)->reject();
        });
    pressGetStatus(tab);
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(messagesBeforeLogin, 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages()[0].text, "Your Session has expired. Please log back in");
    EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
    EXPECT_EQ(gateway.calls(), QStringList { "getStatus" });
    EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "Delivered to Gateway");
    EXPECT_FALSE(app.status().changed());
}

TEST_F(StatusTabTest, WithoutRowsGetStatusCallsNothing)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    tab.selectType(QStringLiteral("Voice"));
    pressGetStatus(tab);
    tab.requestStatus();
    EXPECT_TRUE(gateway.calls().isEmpty());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StatusTabTest, ContextMenuHoldsStatusAndChoosingItAsksTheGateway)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    gateway.answer(QStringLiteral("getStatus"), QStringLiteral("<nErrorCode>0</nErrorCode><sStatus>Queued</sStatus>"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    CStatusListCtrl* list = tab.statusList();
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();

    // Escape closes the menu without a request; choosing "Status" makes one.
    for (const bool choose : { false, true }) {
        SCOPED_TRACE(choose ? "chosen" : "escaped");
        QStringList items;
        whenUp([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [&items, choose](QWidget* widget) {
                auto* menu = static_cast<QMenu*>(widget);
                for (QAction* action : menu->actions())
                    items << action->text();
                if (choose && !menu->actions().isEmpty())
                    menu->setActiveAction(menu->actions().first());
                QTest::keyClick(menu, choose ? Qt::Key_Return : Qt::Key_Escape);
            });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
        EXPECT_EQ(items, QStringList { "Status" });
        EXPECT_EQ(gateway.calls().size(), choose ? 1 : 0);
    }
    EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "Queued");
    EXPECT_EQ(list->topLevelItem(0)->text(CStatusListCtrl::StatusColumn), "Queued");
}

TEST_F(StatusTabTest, ListStretchesAndButtonsFollowTheBottomRightCorner)
{
    CStatusDlg tab(app.accountContext());
    tab.show();
    auto* button = tab.findChild<QPushButton*>(QStringLiteral("getStatusButton"));
    auto* logo = tab.findChild<QPushButton*>(QStringLiteral("logoButton"));
    const QWidget* list = tab.statusList();
    const QSize before = tab.size();
    const QRect listBefore = list->geometry();
    const QRect buttonBefore = button->geometry();
    const QRect logoBefore = logo->geometry();
    tab.resize(before + QSize(100, 60));
    EXPECT_EQ(list->geometry(), listBefore.adjusted(0, 0, 100, 60));
    EXPECT_EQ(button->geometry(), buttonBefore.translated(0, 60));
    EXPECT_EQ(logo->geometry(), logoBefore.translated(100, 60));
}

TEST_F(StatusTabTest, TheSearchFindsByNumberReceiptOrStatus)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"), QStringLiteral("Queued"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00"),
        QStringLiteral("Delivered to Handset"));
    add(QStringLiteral("X3"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 12:00:00"));
    add(QStringLiteral("R4"), QStringLiteral("WAP"), QStringLiteral("01/02/2026 12:00:00"), QStringLiteral("Queued"));
    CStatusDlg tab(app.accountContext());
    auto* search = tab.findChild<QLineEdit*>(QStringLiteral("statusSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->accessibleName(), "Find");
    struct Case
    {
        const char* typed;
        QStringList rows;
    };
    const Case cases[] = {
        { "", { "X3", "R2", "R1" } },
        { "queued", { "R1" } }, // the WAP record is of another type
        { "r1", { "R1" } },
        { "deliv", { "X3", "R2" } },
        { "+6140000X", { "X3" } },
        { "handset", { "R2" } },
        { "nothing like it", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        search->clear();
        QTest::keyClicks(search, QString::fromLatin1(c.typed));
        EXPECT_EQ(receipts(tab), c.rows);
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(tab.statusList()->currentItem(), tab.statusList()->topLevelItem(0));
        }
    }
}

TEST_F(StatusTabTest, ExportWritesWhatIsListedAsCsv)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"), QStringLiteral("Queued"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00"),
        QStringLiteral("Delivered, \"read\""));
    add(QStringLiteral("R3"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 12:00:00"));
    CStatusDlg tab(app.accountContext());
    QTest::keyClicks(tab.findChild<QLineEdit*>(QStringLiteral("statusSearch")), QStringLiteral("deliv"));
    ASSERT_EQ(receipts(tab), (QStringList { "R3", "R2" }));

    const QString path = profile.filePath(QStringLiteral("export.csv"));
    qm::SaveFileRequest asked;
    const qm::SaveFileChooser previous = qm::setSaveFileChooser([&](const qm::SaveFileRequest& request) {
        asked = request;
        return std::optional<QString>(path);
    });
    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    EXPECT_EQ(asked.suggestedName, "SMS status.csv");
    EXPECT_EQ(asked.filter, "CSV files (*.csv)");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The test's numbers hold letters: not a number, so no formula either.
    EXPECT_EQ(file.readAll(),
        QByteArray("Date,Receipt,Phone,Status\r\n"
                   "01/02/2026 12:00:00,R3,'+6140000R3,Delivered to Gateway\r\n"
                   "01/02/2026 11:00:00,R2,'+6140000R2,\"Delivered, \"\"read\"\"\"\r\n"));
    EXPECT_EQ(messages.count(), 0);

    // A file that cannot be written is told, and nothing else changes.
    qm::setSaveFileChooser(
        [&](const qm::SaveFileRequest&) { return std::optional<QString>(profile.filePath("missing/dir/x.csv")); });
    tab.exportList();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Could not write " + profile.filePath("missing/dir/x.csv")))
        << messages.texts()[0].toStdString();
    // Cancel writes nothing.
    messages.clear();
    qm::setSaveFileChooser([](const qm::SaveFileRequest&) { return std::optional<QString>(); });
    tab.exportList();
    EXPECT_EQ(messages.count(), 0);
    qm::setSaveFileChooser(previous);
}

TEST_F(StatusTabTest, RefreshAllAsksForEveryListedRowAndSavesTheAnswers)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00"), QStringLiteral("Queued"));
    add(QStringLiteral("R3"), QStringLiteral("WAP"), QStringLiteral("01/02/2026 12:00:00"));
    gateway.answer(QStringLiteral("getStatus"),
        QStringLiteral("<nErrorCode>0</nErrorCode><sStatus>Delivered to Handset</sStatus>"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    clickRow(tab, 1);
    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("refreshAllButton")), Qt::LeftButton);
    EXPECT_EQ(gateway.calls(), (QStringList { "getStatus", "getStatus" }));
    EXPECT_TRUE(gateway.lastRequest(QStringLiteral("getStatus")).contains("<sReciept>R1</sReciept>"));
    for (const char* receipt : { "R1", "R2" }) {
        EXPECT_EQ(app.status().find(QLatin1String(receipt))->Status, "Delivered to Handset") << receipt;
    }
    EXPECT_EQ(app.status().find(QStringLiteral("R3"))->Status, "Delivered to Gateway");
    EXPECT_EQ(tab.statusList()->topLevelItem(0)->text(CStatusListCtrl::StatusColumn), "Delivered to Handset");
    EXPECT_EQ(tab.statusList()->currentItem()->text(CStatusListCtrl::ReceiptColumn), "R1");
    EXPECT_FALSE(app.status().changed());
    StatusStore disk;
    disk.loadStatus(app.status().path());
    EXPECT_EQ(disk.find(QStringLiteral("R2"))->Status, "Delivered to Handset");
    EXPECT_EQ(messages.count(), 0) << messages.texts().join('\n').toStdString();
}

TEST_F(StatusTabTest, RefreshAllStopsAtTheFirstFailedCallAndCountsRefusals)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00"));
    struct Case
    {
        const char* name;
        QString answer; // empty: HTTP 500
        int calls;
        QString message;
    };
    const Case cases[] = {
        { "no answer", {}, 1, kUnreachable },
        { "refused", QStringLiteral("<nErrorCode>2</nErrorCode>"), 2,
            QStringLiteral("The gateway gave no status for 2 of the listed messages.\r\nError code: 2") },
        { "expired", QStringLiteral("<nErrorCode>7</nErrorCode>"), 1,
            QStringLiteral("Your Session has expired. Please log back in") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<FakeGateway> failing = failingGateway(c.answer);
        CStatusDlg tab(app.accountContext());
        int logins = 0;
        QObject::connect(&tab, &CStatusDlg::loginRequested, [&logins] { ++logins; });
        tab.refreshAll();
        EXPECT_EQ(failing->calls().size(), c.calls);
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        EXPECT_EQ(logins, c.name == std::string("expired") ? 1 : 0);
        EXPECT_EQ(app.status().find(QStringLiteral("R1"))->Status, "Delivered to Gateway");
        EXPECT_FALSE(app.status().changed());
    }
}

TEST_F(StatusTabTest, AStatusLearntInTheBackgroundShowsInItsRow)
{
    add(QStringLiteral("R1"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 10:00:00"));
    add(QStringLiteral("R2"), QStringLiteral("SMS"), QStringLiteral("01/02/2026 11:00:00"));
    CStatusDlg tab(app.accountContext());
    tab.show();
    clickRow(tab, 1);
    app.status().setStatus(*app.status().find(QStringLiteral("R1")), QStringLiteral("Sent to Network"));
    tab.showRecordStatus(QStringLiteral("R1"));
    EXPECT_EQ(tab.statusList()->topLevelItem(1)->text(CStatusListCtrl::StatusColumn), "Sent to Network");
    EXPECT_EQ(tab.statusList()->currentItem(), tab.statusList()->topLevelItem(1));

    // Under a search, a row the new status no longer matches leaves the list.
    tab.findChild<QLineEdit*>(QStringLiteral("statusSearch"))->setText(QStringLiteral("network"));
    ASSERT_EQ(receipts(tab), QStringList { "R1" });
    app.status().setStatus(*app.status().find(QStringLiteral("R1")), QStringLiteral("Delivered to Handset"));
    tab.showRecordStatus(QStringLiteral("R1"));
    EXPECT_TRUE(receipts(tab).isEmpty());

    auto* note = tab.findChild<QLabel*>(QStringLiteral("followNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    tab.setFollowPaused(true);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Delivery is followed again once you log in: the session has expired.");
    tab.setFollowPaused(false);
    EXPECT_FALSE(note->isVisible());
}

} // namespace

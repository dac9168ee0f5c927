/*
 * Runs the whole program twice in one process, with a timer in the place of the user. The fixture
 * prepares a profile with an empty history and three contacts, and points the program at a local
 * simulator; run() builds the app, starts it, and shuts it down. While dialogs block in their own
 * event loops, User's timer keeps firing, recognises the active dialog by its type and answers it.
 * Profile and simulator outlast both runs, so the second one finds what the first left on disk.
 */
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "addressbook/AddressBook.h"
#include "addressbook/CContactView.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactListModel.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/RecordStore.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "app/DesktopStartup.h"
#include "status/CStatusDlg.h"
#include "status/CStatusListCtrl.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The road of one SMS through the real program: start-up against the
// simulator, login, two contacts picked, the send, the Status tab, Get
// Status, shutdown writing Status.xml, and the next start listing it again.

namespace {

// Plays the user: each time a modal dialog comes up it runs the step for it.
class User
{
public:
    // The test's own step; run() sets it before start-up, and an empty one just closes the window.
    std::function<void(CBrevantDlg*)> inMainWindow;

    User()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { act(); });
        m_timer.start();
    }
    QStringList seen;

private:
    // Called every 20 ms, so it meets the same dialog many times; m_lastLogin and m_busy make sure
    // that the login is filled in and the main window handled only once. A dialog opened over the
    // main window is a different active modal and still gets its answer.
    void act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_busy)
            return;
        if (auto* login = qobject_cast<CLoginDlg*>(modal)) {
            if (modal == m_lastLogin)
                return;
            // Remembered before the click, since the login may stay open while its call runs and
            // the timer goes on firing.
            m_lastLogin = modal;
            seen << "login";
            login->findChild<QLineEdit*>("userName")->setText("demo");
            login->findChild<QLineEdit*>("password")->setText("s3cret");
            QTest::mouseClick(login->findChild<QPushButton*>("loginButton"), Qt::LeftButton);
        } else if (auto* main = qobject_cast<CBrevantDlg*>(modal)) {
            seen << "main";
            // Set before the step is queued, so that another tick cannot queue it a second time.
            m_busy = modal;
            // Acting from a timer of its own keeps this one free to answer
            // the dialogs that the main window opens meanwhile.
            QTimer::singleShot(0, main, [this, main] {
                if (inMainWindow)
                    inMainWindow(main);
                // Closing the main window here lets the blocked start-up code go on once the
                // test's step is done.
                main->accept();
            });
        } else if (auto* select = qobject_cast<CSelectContactsDlg*>(modal)) {
            seen << "select";
            // Two of the three stored contacts are ticked; Cy stays out, so the test also shows
            // that only the chosen ones are sent to.
            select->findChild<qm::CContactView*>("contactList")->contactModel()->setTicked({ "Ann Lee", "Bob" }, true);
            QTest::mouseClick(select->findChild<QPushButton*>("selectButton"), Qt::LeftButton);
        } else {
            // The class name goes into the log, so a dialog the test does not expect shows up when
            // the sequence is compared.
            seen << QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->accept(); // the news
        }
    }

    QTimer m_timer;
    QWidget* m_busy = nullptr;
    QWidget* m_lastLogin = nullptr;
};

class FirstMessage : public ::testing::Test
{
protected:
    FirstMessage()
    {
        // Proxy settings of the machine could send the calls past the local simulator, so they are
        // removed for this process.
        for (const char* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
            qunsetenv(name);
        qputenv("no_proxy", "127.0.0.1");
        // The simulator is a member and so already runs when the constructor's body asks for its
        // address. The variable has to be set before run() starts the program.
        qputenv("QUILLMOOR_SITE", simulator.site().toLatin1());
        QFile status(statusFile());
        EXPECT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("<Status/>");
        status.close();
        addContacts();
    }
    ~FirstMessage() override { qunsetenv("QUILLMOOR_SITE"); }

    QString statusFile() const { return profile.filePath("Status.xml"); }

    void addContacts()
    {
        AllContacts contacts;
        struct Person
        {
            const char* name;
            const char* phone;
        };
        for (const Person& p : { Person { "Ann Lee", "+61400000011" }, Person { "Bob", "+61400000022" },
                 Person { "Cy", "+61400000033" } }) {
            auto record = std::make_unique<ContactRecord>();
            record->Name = QString::fromLatin1(p.name);
            record->Phone = QString::fromLatin1(p.phone);
            // Fresh for each contact, so a notice points to the one whose saving caused it.
            qm::Notices notices;
            saveContact(profile.filePath("contacts"), contacts, std::move(record), notices);
            EXPECT_TRUE(notices.isEmpty());
        }
        // The indexes belong to the class, not to an object. Dropping them keeps the program's run
        // from starting with those built up by these saves.
        RecordStore::dropAllItemIndexes();
    }

    // One whole run of the program; inMainWindow acts while it is open.
    QStringList run(const std::function<void(CBrevantDlg*)>& inMainWindow)
    {
        CBrevantApp app(QStringLiteral("first-message-test"));
        app.setModuleFolderForTesting(profile.path());
        qm::DesktopStartup startup(app);
        // The user must be there before initInstance(), which does not return while the dialogs it
        // opens wait for an answer.
        User user;
        user.inMainWindow = inMainWindow;
        EXPECT_TRUE(app.initInstance(startup));
        app.exitInstance(startup);
        return user.seen;
    }

    static CStatusListCtrl* statusList(CBrevantDlg* main)
    {
        return static_cast<CStatusDlg*>(main->page(CBrevantDlg::StatusPage))->statusList();
    }

    TempProfile profile;
    MessageRecorder messages;
    GatewaySimulator simulator { QStringLiteral(QM_GATEWAYD_PATH) };
};

} // namespace

TEST_F(FirstMessage, SentToTwoContactsFollowedOnTheStatusTabAndKeptForTheNextStart)
{
    // Without a port the simulator did not start; its output then says more than the failures that
    // would follow.
    ASSERT_GT(simulator.port(), 0) << simulator.output().constData();
    QStringList statuses;
    QStringList receipts;
    QString updated;
    const QStringList seen = run([&](CBrevantDlg* main) {
        QWidget* sms = main->page(CBrevantDlg::SmsPage);
        // The click returns only after the selection dialog has been answered by the timer, so the
        // box can be checked right away.
        QTest::mouseClick(sms->findChild<QPushButton*>("selectContactsButton"), Qt::LeftButton);
        EXPECT_TRUE(sms->findChild<QPlainTextEdit*>("contactsBox")->toPlainText().contains("Ann Lee [+61400000011]"));
        QTest::keyClicks(sms->findChild<QWidget*>("messageBox"), "Hello from the test");
        QTest::mouseClick(sms->findChild<QPushButton*>("sendButton"), Qt::LeftButton);
        EXPECT_EQ(main->currentPage(), int(CBrevantDlg::StatusPage));

        CStatusListCtrl* list = statusList(main);
        // The texts are copied out, because the list is gone with the app when run() returns.
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            statuses << list->topLevelItem(row)->text(CStatusListCtrl::StatusColumn);
            receipts << list->topLevelItem(row)->text(CStatusListCtrl::ReceiptColumn);
        }
        list->setCurrentItem(list->topLevelItem(0));
        QTest::mouseClick(
            main->page(CBrevantDlg::StatusPage)->findChild<QPushButton*>("getStatusButton"), Qt::LeftButton);
        updated = list->topLevelItem(0)->text(CStatusListCtrl::StatusColumn);
    });
    // "main" stands before "select" because the main window is logged before its step opens the
    // selection. It appears once, although it becomes the active dialog again afterwards.
    EXPECT_EQ(seen.join('|'), "login|CNewsDlg|main|select");
    EXPECT_EQ(statuses.join('|'), "Delivered to Gateway|Delivered to Gateway");
    // Only a change from the first status is asked for, not a certain next one.
    EXPECT_NE(updated, "Delivered to Gateway");
    EXPECT_FALSE(updated.isEmpty());

    // Shutdown wrote the history; the next start lists both messages again.
    QFile file(statusFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    for (const QString& receipt : receipts)
        EXPECT_TRUE(xml.contains(receipt.toUtf8())) << xml.constData();

    QStringList again;
    // This run sends nothing, so the rows it lists can come only from the saved history.
    run([&](CBrevantDlg* main) {
        CStatusListCtrl* list = statusList(main);
        main->showStatusTab("SMS");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            again << list->topLevelItem(row)->text(CStatusListCtrl::ReceiptColumn);
    });
    // Both lists are sorted, since the order of the rows is not what is compared.
    std::sort(receipts.begin(), receipts.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again.join('|'), receipts.join('|'));
    // Two empty lists would also be equal above; the count rules that out.
    EXPECT_EQ(receipts.size(), 2);
}

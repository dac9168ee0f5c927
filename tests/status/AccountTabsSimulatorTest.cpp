/*
 * Drives the history and settings tabs against a simulated gateway on the loopback address and
 * checks that what they show and save agrees with what the gateway holds. The fixture starts the
 * simulator, points the application's session at its port and logs in, in that order. The tests
 * then type into and click widgets found by object name and read the recorded messages. Each test
 * has a fixture of its own, and with it a simulator of its own.
 */
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "gateway/GatewayClient.h"
#include "status/CAccountHistoryDlg.h"
#include "status/CSettingsDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The tabs against quillmoor-gatewayd, logged in as its demo account.
class AccountTabsAgainstSimulator : public ::testing::Test
{
protected:
    AccountTabsAgainstSimulator() : simulator(QStringLiteral(QM_GATEWAYD_PATH)), app(QStringLiteral("acct-sim-test"))
    {
        // Keeps loopback calls away from a proxy set in the environment, so it has to come before
        // the first login.
        qputenv("no_proxy", "127.0.0.1");
        app.session().endpoint = QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(simulator.port());
        // logIn uses the endpoint from the session, so that is filled in first. A constructor
        // cannot use ASSERT, so a failed login just leaves the id empty; the history test checks
        // for that.
        app.session().sessionId = logIn(QStringLiteral("s3cret"));
        app.session().userName = QStringLiteral("demo");
    }

    // Gives an empty string when either the call or the gateway's own error code reports a
    // failure, so callers have one value to test. Storing the id is left to the caller.
    QString logIn(const QString& password)
    {
        SessionResponse response;
        GatewayClient client(app.session());
        const int status = client.sessionStart(QStringLiteral("demo"), password, response);
        return status == 0 && response.nErrorCode == 0 ? response.sSession : QString();
    }
    // Clears first, so the text replaces what the tab had loaded, and an empty text just blanks
    // the field. The ASSERT ends this helper, not the test that called it.
    static void type(QWidget& tab, const char* name, const QString& text)
    {
        auto* edit = tab.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Looks for the common base class, so it serves check boxes as well as push buttons. A check
    // box is toggled and not set, so callers look at its state first.
    static void click(QWidget& tab, const char* name)
    {
        QTest::mouseClick(tab.findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    TempProfile profile;
    MessageRecorder messages;
    GatewaySimulator simulator;
    // Declared last and so destroyed first, while the simulator and the recorder still exist.
    CBrevantApp app;
};

} // namespace

TEST_F(AccountTabsAgainstSimulator, HistoryShowsTheOpeningBalance)
{
    ASSERT_FALSE(app.session().sessionId.isEmpty()) << simulator.output().constData();
    CAccountHistoryDlg tab(app.accountContext());
    tab.refresh();
    auto* list = tab.findChild<QTreeWidget*>("historyList");
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(CAccountHistoryDlg::DescriptionColumn), "Opening balance");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(list->topLevelItemCount() - 1));
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

TEST_F(AccountTabsAgainstSimulator, SavedPreferencesComeBackAndAMissingCodeIsRefused)
{
    {
        // This tab is gone before the second one opens, so the values read at the end were loaded
        // again and are not left over in its widgets.
        CSettingsDlg tab(app.accountContext());
        tab.loadEmailMessaging();
        auto* enable = tab.findChild<QCheckBox*>("enableEmail");
        if (!enable->isChecked())
            click(tab, "enableEmail");
        type(tab, "identityCode", "");
        click(tab, "saveChanges");
        // Only the first 38 characters, the opening sentence, are compared. If no message came,
        // value(0) gives an empty string and the check fails without a crash.
        EXPECT_EQ(messages.texts().value(0).left(38), "Bad email messaging settings provided.");

        messages.clear();
        type(tab, "identityCode", "QM42");
        type(tab, "emailAddress2", "boss@example.com");
        // One option is saved off and the other on, so neither a load that clears both nor one
        // that sets both would pass.
        if (tab.findChild<QCheckBox*>("stopAtDoubleLine")->isChecked())
            click(tab, "stopAtDoubleLine");
        if (!tab.findChild<QCheckBox*>("stopAtEnd")->isChecked())
            click(tab, "stopAtEnd");
        click(tab, "saveChanges");
        EXPECT_EQ(messages.texts(), QStringList { "Saved email messaging preferences" });
    }
    CSettingsDlg again(app.accountContext());
    again.loadEmailMessaging();
    EXPECT_EQ(again.findChild<QLineEdit*>("identityCode")->text(), "QM42");
    EXPECT_EQ(again.findChild<QLineEdit*>("emailAddress2")->text(), "boss@example.com");
    EXPECT_TRUE(again.findChild<QCheckBox*>("enableEmail")->isChecked());
    EXPECT_FALSE(again.findChild<QCheckBox*>("stopAtDoubleLine")->isChecked());
    EXPECT_TRUE(again.findChild<QCheckBox*>("stopAtEnd")->isChecked());
}

TEST_F(AccountTabsAgainstSimulator, ChangedPasswordIsTheOneThatLogsIn)
{
    CSettingsDlg tab(app.accountContext());
    type(tab, "oldPassword", "wrong1");
    type(tab, "newPassword", "n3wpass");
    type(tab, "retypedPassword", "n3wpass");
    click(tab, "changePassword");
    EXPECT_EQ(messages.texts(), QStringList { "Could not successfully set the new password. Error: 4" });

    messages.clear();
    type(tab, "oldPassword", "s3cret");
    // Only the old password is typed again: the failed attempt has to leave the two new entries in
    // place for this click to succeed.
    click(tab, "changePassword");
    EXPECT_EQ(messages.texts(), QStringList { "Your password has successfully been updated!" });
    // Two further logins show which password the gateway now takes, and not only what the tab
    // reported.
    EXPECT_TRUE(logIn(QStringLiteral("s3cret")).isEmpty());
    EXPECT_FALSE(logIn(QStringLiteral("n3wpass")).isEmpty());
}

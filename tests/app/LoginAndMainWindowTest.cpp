/*
 * Drives the login dialog and the main window through their real widgets, with a fake gateway
 * answering their calls. ShellTest supplies a session, records message boxes and catches opened
 * links, and the two fixtures built on it add helpers for typing a login and for preparing a
 * balance. Answers have to be registered before the action that needs them: the login asks when
 * its button is clicked, but the main window already asks for the balance in its constructor. News
 * follows later from the event loop, so tests about it have to wait.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "app/CNewsDlg.h"
#include "controls/UrlOpener.h"
#include "gateway/Credentials.h"
#include "gateway/GatewayText.h"
#include "status/CStatusDlg.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");

// Members are built in the order they are declared and destroyed in reverse. The profile and the
// gateway therefore exist before the application and outlive it.
class ShellTest : public ::testing::Test
{
protected:
    ShellTest() : app(QStringLiteral("shell-test"))
    {
        app.session().endpoint = gateway.endpoint();
        // A recognisable session from the start lets the login tests prove that a refused login
        // leaves the old one untouched.
        app.session().sessionId = QStringLiteral("S-42");
        app.session().userName = QStringLiteral("demo");
        // The opener is global and this one refers to the fixture, so the destructor has to put
        // the previous one back. Returning true reports the link as opened, and no browser starts.
        previousOpener = qm::setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    ~ShellTest() override { qm::setUrlOpener(previousOpener); }

    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
    QStringList opened;
    qm::UrlOpener previousOpener;
};

// Login ----------------------------------------------------------------------

class LoginTest : public ShellTest
{
protected:
    // Shows the dialog, types as a user would and clicks the button. The name box is cleared first
    // because it may start with the remembered name, to which the typed keys would be added.
    void login(CLoginDlg& dlg, const QString& user, const QString& password)
    {
        dlg.show();
        auto* userEdit = dlg.findChild<QLineEdit*>("userName");
        userEdit->clear();
        QTest::keyClicks(userEdit, user);
        QTest::keyClicks(dlg.findChild<QLineEdit*>("password"), password);
        QTest::mouseClick(dlg.findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    }
};

} // namespace

TEST_F(LoginTest, SuccessKeepsSessionAndUserAsTypedButNeverThePassword)
{
    app.session().sessionId.clear();
    gateway.answer("sessionStart", "<sSession>NEW-SESSION</sSession><nErrorCode>0</nErrorCode>");
    CLoginDlg dlg(app.session(), app);
    EXPECT_EQ(dlg.windowTitle(), "Quillmoor(TM) : Login v2.24");
    // The session already has the user demo, yet the box is empty: it is filled from the profile,
    // where no name has been stored so far.
    EXPECT_EQ(dlg.findChild<QLineEdit*>("userName")->text(), QString()); // first run
    // The spaces and the capital are there to show that the name is neither trimmed nor changed in
    // case, in the session, in the profile or in the next dialog.
    login(dlg, " Demo ", "s3cret-pw");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.session().sessionId, "NEW-SESSION");
    EXPECT_EQ(app.session().userName, " Demo ");
    EXPECT_EQ(app.readProfileString("Login", "User"), " Demo ");
    EXPECT_EQ(messages.count(), 0);

    QFile file(app.profileFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret-pw"));
    // The password did go out in the request, so its absence from the profile file is not just a
    // sign that it was never typed.
    EXPECT_TRUE(gateway.lastRequest("sessionStart").contains("s3cret-pw"));

    // The next showing starts from the remembered name.
    CLoginDlg again(app.session(), app);
    EXPECT_EQ(again.findChild<QLineEdit*>("userName")->text(), " Demo ");
}

TEST_F(LoginTest, RefusalsKeepTheDialogOpen)
{
    struct Case
    {
        QString answer; // empty: no usable answer at all
        QString message;
    };
    // Code 4 has a text of its own, any other code such as 9 is quoted in a general one, and an
    // unusable answer is reported as a connection problem.
    const Case cases[] = {
        { "<sSession></sSession><nErrorCode>4</nErrorCode>",
            "Invalid Username or Password. Passwords are case sensitive" },
        { "<sSession></sSession><nErrorCode>9</nErrorCode>", "An error occured while logging on. Error code: 9" },
        { "",
            "Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet "
            "connectivity, your firewall allows gateway connection or try again later." },
    };
    for (const Case& c : cases) {
        // A gateway for each case, so that the last case does not find an answer left over from
        // the one before it.
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        if (!c.answer.isEmpty())
            gw.answer("sessionStart", c.answer);
        messages.clear();
        CLoginDlg dlg(app.session(), app);
        login(dlg, "demo", "wrong");
        EXPECT_TRUE(dlg.isVisible()) << c.message.toStdString();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.messages()[0].text, c.message);
        EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
        // The answers carry an empty session, which must not replace the one already held.
        EXPECT_EQ(app.session().sessionId, "S-42");
    }
    // The name is remembered only after a login that worked; three refusals leave the profile
    // without one.
    EXPECT_EQ(app.readProfileString("Login", "User"), QString());
}

// Error code 0 decides that the dialog closes as accepted, while the empty session decides that
// nothing is kept. The old session S-42 stays and no name reaches the profile.
TEST_F(LoginTest, EmptySessionClosesAsSuccessButStoresNothing)
{
    gateway.answer("sessionStart", "<sSession></sSession><nErrorCode>0</nErrorCode>");
    CLoginDlg dlg(app.session(), app);
    login(dlg, "demo", "pw");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.session().sessionId, "S-42");
    EXPECT_EQ(app.session().userName, "demo");
    EXPECT_EQ(app.readProfileString("Login", "User"), QString());
}

TEST_F(LoginTest, EnterInEitherBoxLogsIn)
{
    gateway.answer("sessionStart", "<sSession>E</sSession><nErrorCode>0</nErrorCode>");
    for (const char* box : { "userName", "password" }) {
        CLoginDlg dlg(app.session(), app);
        dlg.show();
        auto* edit = dlg.findChild<QLineEdit*>(box);
        edit->setFocus();
        // Nothing is typed into either box, so this also shows that the dialog sends empty
        // credentials and leaves the verdict to the gateway.
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << box;
    }
    EXPECT_EQ(gateway.calls(), (QStringList { "sessionStart", "sessionStart" }));
}

TEST_F(LoginTest, EscapeCancelsAndLinksOpenTheSite)
{
    CLoginDlg dlg(app.session(), app);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>("signUpLink"), Qt::LeftButton);
    QTest::mouseClick(dlg.findChild<QPushButton*>("forgotPasswordLink"), Qt::LeftButton);
    EXPECT_EQ(opened,
        (QStringList { "https://www.quillmoor.com/signup.php", "https://www.quillmoor.com/forgotpassword.php" }));
    // The key goes to the dialog itself, not to a box or button. Cancelling must not cost a
    // gateway call, and neither must the two links.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

// The gateway would get a "?" for each such character: refused, nothing sent.
TEST_F(LoginTest, CredentialsTheCodePageCannotHoldAreRefusedAndNotSent)
{
    struct Case
    {
        QString user;
        QString password;
        QString message;
    };
    // The message for a user name quotes the character at fault, while the one for a password
    // quotes nothing. The last name ends in a character that takes two UTF-16 units, and the
    // message has to show it whole, not half of it.
    const Case cases[] = {
        { "demo", QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c\u20ac"), CredentialsText::kPasswordNotSendable },
        { QStringLiteral("d\u0113mo"), "pw", CredentialsText::kUserNameNotSendable.arg(QStringLiteral("\u0113")) },
        { QStringLiteral("demo\U0001F600"), "pw",
            CredentialsText::kUserNameNotSendable.arg(QStringLiteral("\U0001F600")) },
    };
    // A login that would succeed is prepared, so credentials sent by mistake would change the
    // session to NEW and fail the check at the end.
    gateway.answer("sessionStart", "<sSession>NEW</sSession><nErrorCode>0</nErrorCode>");
    for (const Case& c : cases) {
        messages.clear();
        CLoginDlg dlg(app.session(), app);
        dlg.show();
        // QTest::keyClicks works with Latin-1 characters only, so these texts are set directly.
        dlg.findChild<QLineEdit*>("userName")->setText(c.user);
        dlg.findChild<QLineEdit*>("password")->setText(c.password);
        QTest::mouseClick(dlg.findChild<QPushButton*>("loginButton"), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible()) << c.message.toStdString();
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        // value(0) gives a default entry when no message was recorded, so a failure here is
        // reported and does not read past the end of the list.
        EXPECT_EQ(messages.messages().value(0).icon(), unsigned(qm::MB_ICONSTOP));
    }
    EXPECT_TRUE(gateway.calls().isEmpty());
    EXPECT_EQ(app.session().sessionId, "S-42");
}

// Main window ----------------------------------------------------------------

namespace {
class MainWindowTest : public ShellTest
{
protected:
    // Prepares the answer to the balance call. It has to run before a CBrevantDlg is constructed,
    // because the constructor makes the call.
    void balance(const QString& value, int errorCode = 0)
    {
        gateway.answer("getAccountBalance",
            QStringLiteral("<dValue>%1</dValue><nErrorCode>%2</nErrorCode>").arg(value).arg(errorCode));
    }
    static QString shown(const CBrevantDlg& dlg) { return dlg.findChild<QLineEdit*>("balance")->text(); }
};
} // namespace

TEST_F(MainWindowTest, BalanceThresholds)
{
    struct Case
    {
        QString value;
        int errorCode;
        QString shownText;
        QString message;
        bool zero;
    };
    // The limit is compared with the exact value, not the displayed one: 1.999 shows as 2.00 and
    // still warns, while 2.0 does not. Zero and anything below it give the zero text and set the
    // flag. An error code beside a value, as in the third case, neither hides the balance nor
    // brings up a message.
    const Case cases[] = {
        { "2.0", 0, "2.00", "", false },
        { "1.999", 0, "2.00", CBrevantDlg::lowBalanceText(), false },
        { "10.0", 5, "10.00", "", false },
        { "0.0", 0, "0.00", CBrevantDlg::zeroBalanceText(), true },
        { "-5.0", 0, "-5.00", CBrevantDlg::zeroBalanceText(), true },
    };
    for (const Case& c : cases) {
        messages.clear();
        // The flag lives in the application, which is shared by all cases, so a value left from
        // one case could hide a fault in the next.
        app.setZeroBalance(false);
        balance(c.value, c.errorCode);
        CBrevantDlg dlg(app.messagingContext());
        EXPECT_EQ(shown(dlg), c.shownText) << c.value.toStdString();
        EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList { c.message });
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONINFORMATION));
        }
        EXPECT_EQ(app.zeroBalance(), c.zero) << c.value.toStdString();
    }
    EXPECT_TRUE(CBrevantDlg::zeroBalanceText().startsWith(
        "Your account balance is zero.\r\nPlease go to http://www.quillmoor.com, sign-in and add credit"));
    EXPECT_EQ(CBrevantDlg::lowBalanceText(),
        "Your account balance is less than $2.00.\r\nPlease go to www.quillmoor.com and top up your account balance.");
}

TEST_F(MainWindowTest, FailedBalanceCallLeavesTheWindowWithoutBalanceOrNews)
{
    CBrevantDlg dlg(app.messagingContext()); // no answer for getAccountBalance
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages()[0].text, GatewayText::kGatewayUnreachable);
    EXPECT_EQ(shown(dlg), QString());
    // News would be asked for from the event loop, so the loop has to run for a while before its
    // absence means anything.
    QTest::qWait(20);
    EXPECT_EQ(gateway.calls(), QStringList { "getAccountBalance" });
    // The failure costs the balance and the news, but the pages are still built.
    EXPECT_EQ(dlg.pageCount(), 9);
}

TEST_F(MainWindowTest, NinePagesInOrderAndTheTabOperations)
{
    // A balance well above the limit keeps the low balance message out of the way.
    balance("50");
    CBrevantDlg dlg(app.messagingContext());
    EXPECT_EQ(dlg.windowTitle(), "Quillmoor(TM) : Messaging Client v2.24");
    // The window shows the name in capitals, although the session holds it as demo.
    EXPECT_EQ(dlg.findChild<QLineEdit*>("userName")->text(), "DEMO");
    auto* tabs = dlg.findChild<QTabWidget*>("tabs");
    const QStringList captions
        = { "SMS", "WAP", "MMS", "Fax", "Receive Messages", "Contacts", "Account History", "Status", "Settings" };
    const QStringList classes = { "CBrevantSMSDlg", "CBrevantWAPDlg", "CBrevantMMSDlg", "CBrevantFaxDlg", "CReceiveDlg",
        "CAddressBookDlg", "CAccountHistoryDlg", "CStatusDlg", "CSettingsDlg" };
    ASSERT_EQ(tabs->count(), 9);
    // Captions and pages are checked by the same index, since page(i) has to be the page behind
    // tab i. The numbers used below rest on this order: 2 is MMS, 5 is Contacts and 7 is Status.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(dlg.page(i)->objectName(), classes[i]);
    }
    EXPECT_EQ(dlg.currentPage(), 0);

    dlg.showStatusTab("WAP");
    EXPECT_EQ(dlg.currentPage(), 7);
    EXPECT_EQ(tabs->currentIndex(), 7);
    // The cast is unchecked and relies on the loop above having found CStatusDlg at index 7.
    EXPECT_EQ(static_cast<CStatusDlg*>(dlg.page(7))->selectedType(), "WAP");
    dlg.showContactsTab();
    EXPECT_EQ(tabs->currentIndex(), 5);
    tabs->setCurrentIndex(2); // the user clicks a tab
    EXPECT_EQ(dlg.currentPage(), 2);
    // Pages run from 0 to 8. An index outside that range is ignored and the page chosen before
    // stays.
    dlg.selectPage(42);
    EXPECT_EQ(dlg.currentPage(), 2);
}

TEST_F(MainWindowTest, NewsIsShownOnceAfterOpeningEvenWhenEmpty)
{
    balance("50");
    gateway.answer("getNews", "<sNews></sNews><nErrorCode>0</nErrorCode>");
    CBrevantDlg dlg(app.messagingContext());
    bool newsShown = false;
    // The timers have to be set before the window is shown, since a modal dialog then takes the
    // input. The outer one fires when the event loop first runs, and the inner one 50 ms later,
    // with the news dialog already open.
    QTimer::singleShot(0, [&] {
        // The news sequence runs first; the dialog is then the active modal one.
        QTimer::singleShot(50, [&] {
            if (auto* news = qobject_cast<CNewsDlg*>(QApplication::activeModalWidget())) {
                newsShown = true;
                news->accept();
            }
        });
    });
    dlg.show();
    EXPECT_TRUE(waitUntil([&] { return gateway.calls().contains("getNews"); }));
    // Waiting for the flag also keeps this function alive until the inner timer has run, because
    // that timer writes to a local variable.
    EXPECT_TRUE(waitUntil([&] { return newsShown; }));
    EXPECT_EQ(gateway.calls().count("getNews"), 1);
}

TEST_F(MainWindowTest, FailedNewsShowsNothing)
{
    balance("50");
    // The answer has both a text and an error code. The code wins: the text is dropped, and no
    // error message appears either.
    gateway.answer("getNews", "<sNews>hello</sNews><nErrorCode>3</nErrorCode>");
    CBrevantDlg dlg(app.messagingContext());
    dlg.show();
    EXPECT_TRUE(waitUntil([&] { return gateway.calls().contains("getNews"); }));
    // The request is recorded before its answer is handled, so a dialog opened by mistake would
    // need this time to appear.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainWindowTest, GrowingTheWindowKeepsControlsAtTheEdges)
{
    balance("50");
    CBrevantDlg dlg(app.messagingContext());
    dlg.show();
    auto* tabs = dlg.findChild<QTabWidget*>("tabs");
    auto* exit = dlg.findChild<QPushButton*>("exitButton");
    const QSize before = dlg.size();
    // QRect::right() is one less than left plus width, so these distances are one pixel more than
    // the visible gap. The same formula is used after resizing, so the comparison still holds.
    const int exitRight = before.width() - exit->geometry().right();
    const int exitBottom = before.height() - exit->geometry().bottom();
    const int tabsRight = before.width() - tabs->geometry().right();
    const QSize tabsBefore = tabs->size();
    const QSize exitBefore = exit->size();

    // The button has to move by the full 200 and 150 pixels and keep its size, while the tabs take
    // up the growth, so that both stay at the same distance from the edges.
    dlg.resize(before + QSize(200, 150));
    EXPECT_EQ(dlg.width() - exit->geometry().right(), exitRight);
    EXPECT_EQ(dlg.height() - exit->geometry().bottom(), exitBottom);
    EXPECT_EQ(dlg.width() - tabs->geometry().right(), tabsRight);
    EXPECT_EQ(tabs->size(), tabsBefore + QSize(200, 150));
    EXPECT_EQ(exit->size(), exitBefore);
}

TEST_F(MainWindowTest, KeyboardReachesTheControlsInVisualOrderAndAltEExits)
{
    balance("50");
    CBrevantDlg dlg(app.messagingContext());
    dlg.show();
    // Focus changes and access keys work only in the active window, so the test stops if the
    // window does not become active.
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* user = dlg.findChild<QLineEdit*>("userName");
    auto* balanceBox = dlg.findChild<QLineEdit*>("balance");
    auto* tabs = dlg.findChild<QTabWidget*>("tabs");
    auto* exit = dlg.findChild<QPushButton*>("exitButton");
    user->setFocus();
    QWidget* seen[3] = {};
    // Taken by reference so that the array is filled. Each Tab goes to the widget focused by the
    // one before, starting from the user name.
    for (QWidget*& w : seen) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        w = QApplication::focusWidget();
    }
    EXPECT_EQ(seen[0], balanceBox);
    // A QTabWidget usually passes the focus on to its tab bar, so a child of it counts as well.
    EXPECT_TRUE(seen[1] == tabs || tabs->isAncestorOf(seen[1]));
    EXPECT_EQ(seen[2], exit);

    // Through the window, as a real key press goes, so that access keys apply.
    QTest::keyClick(dlg.windowHandle(), Qt::Key_E, Qt::AltModifier);
    // An access key animates the click before it lands.
    EXPECT_TRUE(waitUntil([&] { return dlg.result() == QDialog::Accepted; }));
    EXPECT_FALSE(dlg.isVisible());
}

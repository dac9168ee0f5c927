/*
 * Drives the real windows of the application against a fake gateway and checks what keys, clicks
 * and focus do, both while a call is pending and afterwards. Both fixtures fill in the session and
 * the gateway's answers before a window is built, because building the main window already makes
 * the balance call. WaitsTest also registers a wait indicator and delays chosen answers, so that a
 * check can run from the event loop while the call is still open. MainWindowKeysTest opens the
 * main window, lets its first calls settle, and then reads the outcome from the recorded messages
 * and from whether the window has ended.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "app/CProgressDlg.h"
#include "app/DesktopWait.h"
#include "base/Progress.h"
#include "messaging/MessagingText.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");

// The program's own way of waiting, against a gateway that takes its time.
class WaitsTest : public ::testing::Test
{
protected:
    // Filling the session by hand spares each test a login. The former indicator is kept so that
    // the destructor can put it back.
    WaitsTest() : app(QStringLiteral("waits-test"))
    {
        qm::installDesktopProgress();
        previous = qm::setWaitIndicator(&indicator);
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-1");
        app.session().userName = QStringLiteral("demo");
        gateway.answer("getAccountBalance", "<dValue>50</dValue>" + kOk);
        // This answer carries error code 3, not 0. The news test below expects that no message
        // comes of it.
        gateway.answer("getNews", "<sNews>n</sNews><nErrorCode>3</nErrorCode>");
    }
    ~WaitsTest() override
    {
        // A destructor's body runs before the members go, so the indicator is unregistered while
        // it still exists and no pointer to it is left behind.
        qm::hideProgress();
        qm::setProgressWindowFactory({});
        qm::setWaitIndicator(previous);
    }

    static CProgressDlg* progressDialog()
    {
        // Hidden dialogs are passed over, so a null result means that no progress window is on
        // screen.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<CProgressDlg*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }

    // Runs check once the gateway holds a request for operation.
    void whilePending(const QString& operation, std::function<void()> check)
    {
        // The timer fires only if the window thread keeps handling events during the call. Under a
        // call that blocked the thread, the check would not run in time and the flag would stay
        // false.
        auto* poll = new QTimer;
        poll->setInterval(5);
        // The check is copied into the timer because this method returns before the first tick.
        // Whatever the check itself captured by reference must live until it has run.
        QObject::connect(poll, &QTimer::timeout, [this, poll, operation, check] {
            if (!gateway.calls().contains(operation))
                return;
            // Stopped before the check runs, because a check may handle events itself. The gateway
            // still lists the operation then, and another tick would start the check a second
            // time.
            poll->stop();
            // The timer is in the middle of its own signal here, so it may not be deleted
            // directly.
            poll->deleteLater();
            check();
            // Set last, so that waiting for this flag also waits for the end of the check.
            checked = true;
        });
        poll->start();
    }

    // The profile, the recorder and the gateway are built before the application and destroyed
    // after it, so they are there for its whole life.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
    qm::DesktopWaitIndicator indicator;
    qm::WaitIndicator* previous = nullptr;
    bool checked = false;
};

} // namespace

TEST_F(WaitsTest, TheBalanceCallLeavesTheWindowThreadFreeShowsProgressAndRefusesInputBehind)
{
    // The delay has to leave room for the poll, the check and the timer that looks at the disabled
    // state kDisableAfterMs + 150 ms later.
    gateway.delay("getAccountBalance", 700);
    // A window that was open before the call, with the focus in a box.
    QWidget other;
    auto* box = new QLineEdit(&other);
    other.show();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // An empty text selects the default one, which the check compares with the label.
    qm::showProgress(QString());

    bool progressShown = false;
    bool busyCursor = false;
    bool typedIgnored = false;
    bool disabledLater = false;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    whilePending("getAccountBalance", [&] {
        CProgressDlg* progress = progressDialog();
        progressShown = progress && progress->windowHandle()->isExposed()
            && progress->findChild<QLabel*>("progressText")->text() == qm::kDefaultProgressText;
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Keys and click go straight to the box as soon as the request is seen. Disabling is
        // looked for only later, so the two kinds of refusal are checked apart.
        QTest::keyClicks(box, "typed");
        QTest::mouseClick(box, Qt::LeftButton);
        typedIgnored = box->text().isEmpty();
        QTimer::singleShot(
            qm::DesktopWaitIndicator::kDisableAfterMs + 150, [&] { disabledLater = !other.isEnabled(); });
    });
    // The constructor makes the balance call and returns once the answer is in, so the flags can
    // be read right after it without another wait.
    CBrevantDlg dlg(app.messagingContext());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(typedIgnored);
    EXPECT_TRUE(disabledLater);
    // About 70 ticks in 700 ms: the window thread ran all along.
    EXPECT_GT(ticks, 20);
    EXPECT_EQ(dlg.balanceText(), "50.00");
    // Whatever the wait changed must be back as it was: the window enabled, the focus in the box,
    // no override cursor and no open wait.
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(other.focusWidget(), box);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(indicator.depth(), 0);

    QTest::keyClicks(box, "now");
    // Exactly "now" also shows that the earlier "typed" was dropped. Had it only been held back,
    // the box would read "typednow".
    EXPECT_EQ(box->text(), "now");
}

TEST_F(WaitsTest, ANewsCallAfterOpeningKeepsTheMainWindowFromItsKeysAndButtons)
{
    // Half a second has to cover the 200 ms that the check itself spends waiting.
    gateway.delay("getNews", 500);
    CBrevantDlg dlg(app.messagingContext());
    bool stillOpen = false;
    whilePending("getNews", [&] {
        // Three ways out are tried while the news is pending: the button, its Alt+E key and
        // Escape.
        QTest::mouseClick(dlg.findChild<QPushButton*>("exitButton"), Qt::LeftButton);
        QTest::keyClick(dlg.windowHandle(), Qt::Key_E, Qt::AltModifier);
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Escape);
        // Gives anything the clicks and keys may have queued time to take effect before the window
        // is looked at.
        QTest::qWait(200);
        // QDialog::Rejected is 0 as well, so the result alone would not reveal a rejected dialog.
        // Visibility has to be tested with it.
        stillOpen = dlg.isVisible() && dlg.result() == 0;
    });
    // The news call starts from the event loop once the window is up.
    dlg.show();
    ASSERT_TRUE(waitUntil([&] { return checked; }));
    // The check ends before the delayed answer comes, so the end of the wait is awaited
    // separately. Only then do the last lines judge the state that remains.
    EXPECT_TRUE(waitUntil([&] { return indicator.depth() == 0; }));
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(WaitsTest, LoginDisablesItsButtonsWhileTheGatewayAnswersAndStartsInPasswordForAKnownUser)
{
    // A remembered user name is what makes the dialog start in the password box. The second dialog
    // below, with an empty name, starts in the user name box.
    app.setLoginUserName("demo");
    gateway.answer("sessionStart", "<sSession>NEW</sSession>" + kOk);
    gateway.delay("sessionStart", 300);
    CLoginDlg dlg(app.session(), app);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // QApplication::focusWidget() is null until the window is active, so the focus can be judged
    // only after this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(QApplication::focusWidget(), dlg.findChild<QLineEdit*>("password"));
    auto* login = dlg.findChild<QPushButton*>("loginButton");
    auto* cancel = dlg.findChild<QPushButton*>("cancelButton");
    bool disabled = false;
    bool busy = false;
    whilePending("sessionStart", [&] {
        disabled = !login->isEnabled() && !cancel->isEnabled();
        busy = QApplication::overrideCursor() != nullptr;
    });
    QTest::keyClicks(QApplication::focusWidget(), "pw");
    // Return starts the login and comes back when the gateway has answered, with the check run in
    // between. That is why nothing is waited for before the flags are read.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(busy);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.session().sessionId, "NEW");
    // The buttons must be enabled again after the call, even though the dialog has been accepted
    // by then.
    EXPECT_TRUE(login->isEnabled());

    app.setLoginUserName(QString());
    CLoginDlg first(app.session(), app);
    first.show();
    QApplication::setActiveWindow(&first);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    EXPECT_EQ(QApplication::focusWidget(), first.findChild<QLineEdit*>("userName"));
}

// Keys of the main window ------------------------------------------------------

namespace {

class MainWindowKeysTest : public ::testing::Test
{
protected:
    MainWindowKeysTest() : app(QStringLiteral("keys-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-1");
        gateway.answer("getAccountBalance", "<dValue>50</dValue>" + kOk);
        // Built in the body, not in the initializer list, because the session and the balance
        // answer must be in place before the constructor makes its call.
        dlg = std::make_unique<CBrevantDlg>(app.messagingContext());
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        // The news comes from the event loop after opening.
        EXPECT_TRUE(waitUntil([&] { return gateway.calls().contains("getNews"); }));
        QTest::qWait(20);
        // Drops anything recorded during opening, so that a test counts only the messages it
        // caused itself.
        messages.clear();
    }

    // The search is limited to the SMS page, so a widget of the same name on another page cannot
    // be returned. An unknown name gives null.
    QWidget* sms(const char* name) const { return dlg->page(CBrevantDlg::SmsPage)->findChild<QWidget*>(name); }
    // Sent to the window and not to a widget, so Qt routes it by the current focus. Where the
    // focus stands therefore decides what the key does.
    void altE() { QTest::keyClick(dlg->windowHandle(), Qt::Key_E, Qt::AltModifier); }
    // An accepted dialog has a result other than 0. A rejected one has 0 and is noticed only
    // because it is hidden.
    bool ended() const { return dlg->result() != 0 || !dlg->isVisible(); }

    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
    // Declared last and so destroyed first, while the application and the gateway still exist.
    std::unique_ptr<CBrevantDlg> dlg;
};

} // namespace

TEST_F(MainWindowKeysTest, AltEInsideTheSmsTabSendsAndNeverEnds)
{
    struct Case
    {
        const char* focus;
        QString message; // the send check's answer
    };
    // The message is empty in each case, so the send check stops at its first question wherever
    // the focus stands.
    const Case cases[] = {
        { "messageBox", MessagingText::kNoSmsMessage },
        { "contactsBox", MessagingText::kNoSmsMessage },
        { "getStatusButton", MessagingText::kNoSmsMessage },
        { "unicodeButton", MessagingText::kNoSmsMessage },
    };
    for (const Case& c : cases) {
        messages.clear();
        sms(c.focus)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), sms(c.focus)) << c.focus;
        altE();
        ASSERT_TRUE(waitUntil([&] { return messages.count() > 0; })) << c.focus;
        EXPECT_EQ(messages.texts(), QStringList { c.message }) << c.focus;
        EXPECT_FALSE(ended()) << c.focus;
        // The focus must be where it was once the message has been answered, so that the user can
        // type on.
        EXPECT_EQ(QApplication::focusWidget(), sms(c.focus)) << c.focus;
    }
    // With a message the check goes on to the recipients.
    messages.clear();
    sms("messageBox")->setFocus();
    // "Hello" satisfies the text check and no recipient is given, so the complaint changes to the
    // blank contacts. This also fixes the order of the two checks.
    QTest::keyClicks(sms("messageBox"), "Hello");
    altE();
    ASSERT_TRUE(waitUntil([&] { return messages.count() > 0; }));
    EXPECT_EQ(messages.texts(), QStringList { MessagingText::kContactsBlank });
    EXPECT_FALSE(ended());
}

TEST_F(MainWindowKeysTest, CtrlReturnInTheMessageBoxSendsWithoutALineBreak)
{
    auto* box = static_cast<QPlainTextEdit*>(sms("messageBox"));
    box->setFocus();
    QTest::keyClicks(box, "Hi");
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return messages.count() > 0; }));
    EXPECT_EQ(messages.texts(), QStringList { MessagingText::kContactsBlank });
    // The text must be unchanged: no line break added by the key, and nothing cleared by a send
    // that was refused.
    EXPECT_EQ(box->toPlainText(), "Hi");
}

TEST_F(MainWindowKeysTest, EscapeNeverEndsTheMainWindow)
{
    for (const char* focus : { "messageBox", "getStatusButton" }) {
        sms(focus)->setFocus();
        // Escape goes once straight to the focused widget and once through the window, since a
        // widget and a dialog may each handle it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Escape);
    }
    dlg->findChild<QTabBar*>()->setFocus();
    QTest::keyClick(dlg->windowHandle(), Qt::Key_Escape);
    // A close that was only queued would show within this time.
    QTest::qWait(50);
    EXPECT_FALSE(ended());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainWindowKeysTest, LeavingWithAnUnsentMessageAsksFirst)
{
    QTest::keyClicks(sms("messageBox"), "Unsent");
    const QString question = CBrevantDlg::kUnsentQuestion.arg("SMS");
    struct Case
    {
        const char* how;
        std::function<void(CBrevantDlg&)> leave;
    };
    const Case ways[] = {
        { "Alt+E on the tab bar",
            [this](CBrevantDlg& d) {
                d.findChild<QTabBar*>()->setFocus();
                altE();
            } },
        { "Exit clicked",
            [](CBrevantDlg& d) { QTest::mouseClick(d.findChild<QPushButton*>("exitButton"), Qt::LeftButton); } },
    };
    for (const Case& way : ways) {
        messages.clear();
        // With No the window stays open and the text stays unsent, so the next way of leaving must
        // ask again.
        messages.answer(qm::IDNO);
        way.leave(*dlg);
        ASSERT_TRUE(waitUntil([&] { return messages.count() > 0; })) << way.how;
        EXPECT_EQ(messages.texts(), QStringList { question }) << way.how;
        EXPECT_EQ(messages.messages()[0].style, unsigned(qm::MB_YESNO | qm::MB_ICONQUESTION));
        // The answer is given before the window could react to it, so events run briefly before it
        // is called still open.
        QTest::qWait(20);
        EXPECT_FALSE(ended()) << way.how;
    }
    messages.clear();
    messages.answer(qm::IDYES);
    QTest::mouseClick(dlg->findChild<QPushButton*>("exitButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return ended(); }));
    // Yes ends the dialog as accepted, the same result for the caller as an ordinary exit.
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

TEST_F(MainWindowKeysTest, ACloseTheProgramMakesItselfEndsWithoutAQuestion)
{
    // As at a logout: the window manager's close box asks (under a real
    // display, see the end-to-end test); the program's own close cannot.
    QTest::keyClicks(sms("messageBox"), "Unsent");
    dlg->windowHandle()->close();
    EXPECT_TRUE(waitUntil([&] { return ended(); }));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainWindowKeysTest, WithNothingUnsentAltEOutsideTheSendingTabsExitsAtOnce)
{
    dlg->selectPage(CBrevantDlg::StatusPage);
    // With the focus on the status page, the key that sends from the SMS tab ends the window
    // instead, and no question is asked because nothing was typed.
    dlg->page(CBrevantDlg::StatusPage)->setFocus();
    altE();
    EXPECT_TRUE(waitUntil([&] { return ended(); }));
    EXPECT_EQ(messages.count(), 0);
}

/*
 * Drives the notification box through qm::messageBox and checks its buttons, icon, text and return
 * value. The fixture installs the box as the message handler and clears the handler afterwards.
 * Since the call blocks in a modal loop, a test passes runWith a callback that inspects the open
 * box and then closes it by a click, a key or reject(). Checks on the return value come after
 * that.
 */
#include "base/MessageBox.h"
#include "controls/CAnimatedPicture.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the box modally through the program's hook and acts on it once it is up.
int runWith(const QString& text, unsigned style, const std::function<void(CNotificationDlg*)>& act)
{
    bool acted = false;
    // Queued before the blocking call because nothing after messageBox runs until the box closes;
    // the modal loop itself fires this zero timer.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<CNotificationDlg*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no notification box is up";
            return;
        }
        acted = true;
        act(box);
    });
    const int result = qm::messageBox(text, style);
    // Guards against a run in which the timer never fired: checks that live inside act would
    // otherwise be skipped without a failure.
    EXPECT_TRUE(acted);
    return result;
}

// The captions keep the ampersand that marks the shortcut letter, so expected lists have to spell
// "&Yes", not "Yes".
QStringList captions(const CNotificationDlg* box)
{
    QStringList list;
    for (const QPushButton* b : box->visibleButtons())
        list << b->text();
    return list;
}

class NotificationTest : public ::testing::Test
{
protected:
    // The handler is shared by the whole process, so the destructor empties it to keep the box out
    // of later tests.
    NotificationTest() { qm::installNotificationBox(); }
    ~NotificationTest() override { qm::setMessageBoxHandler({}); }
};

} // namespace

TEST_F(NotificationTest, ButtonRowsAndTheirResults)
{
    struct Case
    {
        unsigned style;
        QStringList captions;
        int press; // index of the button pressed
        int result;
    };
    const Case cases[] = {
        { qm::MB_OK, { "&OK" }, 0, qm::IDOK },
        { qm::MB_YESNOCANCEL | qm::MB_ICONQUESTION, { "&Yes", "&No", "&Cancel" }, 2, qm::IDCANCEL },
        { qm::MB_YESNOCANCEL | qm::MB_ICONQUESTION, { "&Yes", "&No", "&Cancel" }, 1, qm::IDNO },
        { qm::MB_YESNO | qm::MB_ICONQUESTION, { "&Yes", "&No" }, 0, qm::IDYES },
        { qm::MB_YESNO | qm::MB_ICONQUESTION, { "&Yes", "&No" }, 1, qm::IDNO },
    };
    for (const Case& c : cases) {
        QStringList seen;
        const int result = runWith("Question?", c.style, [&](CNotificationDlg* box) {
            seen = captions(box);
            if (c.press < box->visibleButtons().size())
                QTest::mouseClick(box->visibleButtons()[c.press], Qt::LeftButton);
        });
        EXPECT_EQ(seen, c.captions) << c.style;
        EXPECT_EQ(result, c.result) << c.style;
    }
}

TEST_F(NotificationTest, ButtonsSitOnOneRowAtTheirColumns)
{
    runWith("x", qm::MB_YESNOCANCEL, [](CNotificationDlg* box) {
        const QList<QPushButton*> buttons = box->visibleButtons();
        ASSERT_EQ(buttons.size(), 3);
        EXPECT_EQ(buttons[0]->y(), buttons[2]->y());
        EXPECT_LT(buttons[0]->x(), buttons[1]->x());
        EXPECT_LT(buttons[1]->x(), buttons[2]->x());
        EXPECT_EQ(buttons[0]->width(), buttons[1]->width());
        box->reject();
    });
}

// Escape gives IDOK even for a Yes/No box, which has no OK button. A caller that asks a question
// must therefore compare with IDYES or IDNO and not treat IDOK as either.
TEST_F(NotificationTest, EscapeKeepsTheResult)
{
    for (unsigned style : { unsigned(qm::MB_OK), unsigned(qm::MB_YESNO), 2u, 5u }) {
        const int result = runWith("closing", style, [](CNotificationDlg* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_EQ(result, qm::IDOK) << style;
    }
}

TEST_F(NotificationTest, OtherButtonStylesShowNoButtons)
{
    runWith("x", 2u /* abort, retry, ignore */, [](CNotificationDlg* box) {
        EXPECT_TRUE(box->visibleButtons().isEmpty());
        box->reject();
    });
}

TEST_F(NotificationTest, IconByStyleAndTextAsGiven)
{
    struct Case
    {
        unsigned icon;
        bool shown;
    };
    for (const Case& c : { Case { qm::MB_ICONSTOP, true }, Case { qm::MB_ICONQUESTION, true },
             Case { qm::MB_ICONEXCLAMATION, true }, Case { qm::MB_ICONINFORMATION, true }, Case { 0, false },
             Case { 0x50, false } }) {
        runWith("Line one\r\n\r\nLine three", c.icon, [&](CNotificationDlg* box) {
            EXPECT_EQ(box->hasIcon(), c.shown) << c.icon;
            EXPECT_EQ(box->windowTitle(), "Quillmoor(TM) : Notification");
            // Each \r\n reads back as a single \n, so the blank line between the two texts
            // survives as "\n\n".
            EXPECT_EQ(box->findChild<QPlainTextEdit*>("notificationText")->toPlainText(),
                "Line one\n\nLine three");
            EXPECT_TRUE(box->findChild<QPlainTextEdit*>("notificationText")->isReadOnly());
            EXPECT_TRUE(box->findChild<CAnimatedPicture*>("notificationAnimation")->isRunning());
            box->reject();
        });
    }
}

TEST_F(NotificationTest, EnterPressesTheFirstButton)
{
    const int result
        = runWith("Sure?", qm::MB_YESNO | qm::MB_ICONQUESTION, [](CNotificationDlg* box) {
              // The key goes to the box and not to a button, so the result shows which button the
              // box takes as its default.
              QTest::keyClick(box, Qt::Key_Return);
          });
    EXPECT_EQ(result, qm::IDYES);
}

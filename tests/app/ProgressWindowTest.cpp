/*
 * Drives the progress window through the qm functions and then looks for the resulting dialog
 * among the application's top-level widgets. The fixture installs the desktop window before a
 * test, and afterwards hides it and clears the factory so that no state reaches the next test.
 */
#include "app/CProgressDlg.h"
#include "base/Progress.h"
#include "controls/CAnimatedPicture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class ProgressWindowTest : public ::testing::Test
{
protected:
    ProgressWindowTest() { qm::installDesktopProgress(); }
    ~ProgressWindowTest() override
    {
        qm::hideProgress();
        qm::setProgressWindowFactory({});
    }
    static CProgressDlg* dialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A hidden dialog may still exist as a widget, so nullptr from here means not shown
            // rather than destroyed.
            if (auto* d = qobject_cast<CProgressDlg*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }
};
} // namespace

TEST_F(ProgressWindowTest, ShowsTextAndAnimationAndGoesAwayOnHide)
{
    qm::showProgress("Loading Contacts from Database...");
    CProgressDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>("progressText")->text(), "Loading Contacts from Database...");
    EXPECT_GT(d->picture()->player().frameCount(), 1);
    EXPECT_TRUE(d->picture()->isRunning());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowTitleHint);

    // A null text must bring back the standard line, not leave the label blank.
    qm::setProgressText(QString());
    EXPECT_EQ(d->findChild<QLabel*>("progressText")->text(), "Connecting to the Quillmoor gateway.");

    qm::hideProgress();
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ProgressWindowTest, EnterAndEscapeDoNothing)
{
    qm::showProgress("Wait");
    CProgressDlg* d = dialog();
    ASSERT_NE(d, nullptr);
    QTest::keyClick(d, Qt::Key_Escape);
    QTest::keyClick(d, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(dialog(), d);
}

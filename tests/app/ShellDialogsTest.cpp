/*
 * Opens the About, Upgrade and News dialogs and checks their texts, their links and the ways to
 * close them. The shared fixture replaces the browser with a recorder of addresses and clears the
 * QUILLMOOR_SITE variable, then restores both. Tests that need a live dialog go through runModal,
 * which queues the user's actions before exec() blocks and hands back the dialog's result. Key and
 * headline variants are parameterised tests over small case structs.
 */
#include "MessageRecorder.h"
#include "app/CAboutDlg.h"
#include "app/CNewsDlg.h"
#include "app/CUpgradeDlg.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/UrlOpener.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// googletest finds PrintTo by the argument's namespace, so it must sit where QString does, even
// when Qt is built inside a namespace of its own. With it a failed comparison shows readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Every dialog test answers for the browser and for message boxes.
class ShellDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
        // was set is remembered separately.
        m_hadSite = qEnvironmentVariableIsSet("QUILLMOOR_SITE");
        m_oldSite = qgetenv("QUILLMOOR_SITE");
        // The tests that expect the standard address would otherwise depend on the environment of
        // whoever runs them.
        qunsetenv("QUILLMOOR_SITE");
        // The opener captures this fixture, so TearDown has to replace it before the fixture is
        // gone. Returning browserWorks lets a test play a machine without a browser.
        m_previousOpener = qm::setUrlOpener([this](const QUrl& url) {
            opened.append(url.toString());
            return browserWorks;
        });
    }
    void TearDown() override
    {
        qm::setUrlOpener(m_previousOpener);
        if (m_hadSite)
            qputenv("QUILLMOOR_SITE", m_oldSite);
        else
            qunsetenv("QUILLMOOR_SITE");
    }

    // Runs dialog modally; act is called on it once it is the active modal
    // window and must close it. Returns exec()'s result.
    static int runModal(QDialog& dialog, const std::function<void(QDialog&)>& act)
    {
        bool acted = false;
        // Queued before exec(), because exec() does not return until the dialog closes; the timer
        // fires once its event loop runs.
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal == &dialog) {
                acted = true;
                act(*modal);
            }
            // If act left the dialog open, or was never called, it is closed here so the test
            // cannot hang. The result -1 is neither Accepted (1) nor Rejected (0), so it shows up
            // in a comparison.
            if (dialog.isVisible())
                dialog.done(-1);
        });
        const int result = dialog.exec();
        EXPECT_TRUE(acted) << "the dialog was not the active modal window";
        return result;
    }

    // Reports a missing widget but does not stop the test, so callers need their own ASSERT before
    // using the pointer.
    template<typename T> static T* child(QWidget& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void expectPlayingAnimation(QWidget& dialog)
    {
        auto* animation = child<CAnimatedPicture>(dialog, "animation");
        // A fatal check leaves this helper only; the calling test goes on.
        ASSERT_NE(animation, nullptr);
        EXPECT_GT(animation->player().frameCount(), 0);
        EXPECT_TRUE(animation->isRunning());
    }

    static void expectFixedSize(QWidget& dialog)
    {
        // Equal minimum and maximum sizes are what keep a window from being resized.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_GT(dialog.width(), 200);
    }

    QStringList opened;
    bool browserWorks = true;
    MessageRecorder recorder;

private:
    bool m_hadSite = false;
    QByteArray m_oldSite;
    qm::UrlOpener m_previousOpener;
};

using AboutDialogTest = ShellDialogTest;

TEST_F(AboutDialogTest, FirstLineNamesVersion224)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Quillmoor(TM) : About"));
    auto* product = child<QLabel>(about, "productText");
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->text(), QStringLiteral("Quillmoor(TM) Messaging Client Version 2.24"));
    expectFixedSize(about);
    expectPlayingAnimation(about);
}

TEST_F(AboutDialogTest, LinkOpensTheSiteAndReportsNoBrowser)
{
    qputenv("QUILLMOOR_SITE", "127.0.0.1:8081");
    CAboutDlg about;
    auto* link = child<CFlatButton>(about, "siteLink");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isLink());
    EXPECT_EQ(link->text(), QStringLiteral("http://127.0.0.1:8081"));
    // The address is still recorded, but the open reports failure, which must lead to exactly one
    // error message.
    browserWorks = false;
    runModal(about, [link](QDialog& dialog) {
        QTest::mouseClick(link, Qt::LeftButton);
        dialog.accept();
    });
    EXPECT_EQ(opened, QStringList { QStringLiteral("http://127.0.0.1:8081") });
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Could not open browser and navigate to selected link"));
    EXPECT_EQ(recorder.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
}

// The name becomes the end of the test's name, as in Keys/AboutCloseTest.Closes/Escape, so it must
// be unique and made of letters, digits or underscores.
struct CloseCase
{
    const char* name;
    std::function<void(QDialog&)> close;
    int result;
};

class AboutCloseTest : public ShellDialogTest, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(AboutCloseTest, Closes)
{
    CAboutDlg about;
    EXPECT_EQ(runModal(about, GetParam().close), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutCloseTest,
    ::testing::Values(CloseCase { "OkButton",
                          [](QDialog& d) { QTest::mouseClick(d.findChild<CFlatButton*>("okButton"), Qt::LeftButton); },
                          QDialog::Accepted },
        CloseCase { "Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted },
        CloseCase { "Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected }),
    [](const auto& info) { return std::string(info.param.name); });

// An empty version stands for a mismatch without a known new version and selects the "MUST
// upgrade" headline.
struct HeadlineCase
{
    const char* version;
    const char* headline;
};

class UpgradeHeadlineTest : public ShellDialogTest, public ::testing::WithParamInterface<HeadlineCase>
{
};

TEST_P(UpgradeHeadlineTest, ShowsTheHeadlineForTheVersion)
{
    CUpgradeDlg upgrade(QString::fromLatin1(GetParam().version));
    EXPECT_EQ(upgrade.windowTitle(), QStringLiteral("Quillmoor(TM) : Product UPGRADE"));
    auto* headline = child<QLabel>(upgrade, "headline");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->text(), QString::fromLatin1(GetParam().headline));
    auto* explanation = child<QLabel>(upgrade, "explanation");
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->text(),
        QStringLiteral("The version of the client software you are using is out of date.\nPress the Download button "
                       "to download the latest version  of the program. Get the latest fixes and new features..."));
    // Anything but Plain means the text sits in a raised or sunken frame.
    EXPECT_NE(explanation->frameShadow(), QFrame::Plain);
    expectFixedSize(upgrade);
    expectPlayingAnimation(upgrade);
}

// The "%1 beta" row guards the formatting: a version that itself looks like a placeholder must
// come out unchanged, which a second arg() on the finished text would spoil.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeHeadlineTest,
    ::testing::Values(HeadlineCase { "2.30", "A new version 2.30 is now available!" },
        HeadlineCase { "", "Product software version mismatch. You MUST upgrade your software!" },
        HeadlineCase { "%1 beta", "A new version %1 beta is now available!" }));

using UpgradeDialogTest = ShellDialogTest;

TEST_F(UpgradeDialogTest, DownloadTwiceOpensThePageTwiceAndStaysOpen)
{
    CUpgradeDlg upgrade(QStringLiteral("2.30"));
    browserWorks = false; // the result of the open is not looked at
    bool stillOpen = false;
    const int result = runModal(upgrade, [&stillOpen](QDialog& dialog) {
        auto* download = dialog.findChild<CFlatButton*>("downloadButton");
        QTest::mouseClick(download, Qt::LeftButton);
        QTest::mouseClick(download, Qt::LeftButton);
        // Taken before Cancel is clicked, since after exec() returns the dialog is closed in any
        // case.
        stillOpen = dialog.isVisible();
        QTest::mouseClick(dialog.findChild<CFlatButton*>("cancelButton"), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    const QString page = QStringLiteral("http://www.quillmoor.com/messagingclient.php");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(opened, (QStringList { page, page }));
    // Both opens failed, yet no message may appear, in contrast to the link in the About dialog.
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(UpgradeDialogTest, AccessKeysDownloadAndCancel)
{
    qputenv("QUILLMOOR_SITE", "localhost:9000");
    CUpgradeDlg upgrade { QString() };
    const int result = runModal(upgrade, [this](QDialog& dialog) {
        // Access keys reach only an active window. If the wait fails, the ASSERT leaves just this
        // lambda, and runModal then closes the dialog with -1.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Access keys animate the press; each click lands a moment later.
        QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !opened.isEmpty(); }));
        QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }));
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(opened, QStringList { QStringLiteral("http://localhost:9000/messagingclient.php") });
}

using NewsDialogTest = ShellDialogTest;

TEST_F(NewsDialogTest, KeepsLineBreaksAndShowsMarkupAsText)
{
    CNewsDlg news;
    EXPECT_EQ(news.windowTitle(), QStringLiteral("Quillmoor(TM) : News"));
    news.setNewsText(QStringLiteral("Line one\r\nLine <b>two</b>\r\n\r\nLine four"));
    auto* box = child<QTextEdit>(news, "newsText");
    ASSERT_NE(box, nullptr);
    // The box shows each CRLF as one line break and the tags as plain characters, while newsText()
    // must still return the text exactly as it was set.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Line one\nLine <b>two</b>\n\nLine four"));
    // The blank line counts as a block of its own, so the text makes four.
    EXPECT_EQ(box->document()->blockCount(), 4);
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(news.newsText(), QStringLiteral("Line one\r\nLine <b>two</b>\r\n\r\nLine four"));
    expectFixedSize(news);
    expectPlayingAnimation(news);
    EXPECT_FALSE(news.windowIcon().isNull());
}

TEST_F(NewsDialogTest, LongNewsScrolls)
{
    CNewsDlg news;
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines.append(QStringLiteral("News line %1").arg(i));
    news.setNewsText(lines.join(QStringLiteral("\r\n")));
    auto* box = child<QTextEdit>(news, "newsText");
    ASSERT_NE(box, nullptr);
    // Measured while the dialog is open, because the scroll range depends on the laid out size of
    // the box.
    runModal(news, [box](QDialog& dialog) {
        QScrollBar* bar = box->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), 0) << "opens at the start";
        bar->setValue(bar->maximum());
        EXPECT_EQ(bar->value(), bar->maximum());
        dialog.accept();
    });
}

TEST_F(NewsDialogTest, EmptyNewsStillOpensAndOkCloses)
{
    CNewsDlg news;
    news.setNewsText(QString());
    // Starts with a text the box must not have, so the check for empty fails if the action never
    // ran.
    QString shown = QStringLiteral("unset");
    const int result = runModal(news, [&shown](QDialog& dialog) {
        shown = dialog.findChild<QTextEdit*>("newsText")->toPlainText();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(result, QDialog::Accepted);
}

} // namespace

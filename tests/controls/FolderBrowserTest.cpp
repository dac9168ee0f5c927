/*
 * Checks the folder browser without opening a real dialog. A replaced chooser copies the title,
 * start folder, owner and flags it is given, then returns the answer the test prepared. The tests
 * set that answer before calling browse, and TearDown puts the previous chooser back.
 */
#include "controls/CFolderBrowser.h"

#include <gtest/gtest.h>

namespace {

// Answers the folder dialog for one test and keeps what it was shown.
class FolderBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = qm::setFolderChooser([this](const CFolderBrowser& browser) {
            ++shown;
            seenTitle = browser.title();
            seenInitial = browser.initialFolder();
            seenOwner = browser.owner();
            seenFlags = browser.flags();
            return answer;
        });
    }
    void TearDown() override { qm::setFolderChooser(m_previous); }

    // No value stands for a cancelled dialog, while an empty string stands for a dialog that was
    // accepted without a folder.
    std::optional<QString> answer;
    int shown = 0;
    QString seenTitle;
    QString seenInitial;
    QWidget* seenOwner = nullptr;
    unsigned seenFlags = 0;

private:
    qm::FolderChooser m_previous;
};

TEST_F(FolderBrowserTest, ChosenFolderIsReturned)
{
    QWidget owner;
    answer = QStringLiteral("/srv/share/contacts");
    CFolderBrowser browser(&owner, QStringLiteral("Select the folder"));
    // The trailing slash must reach the chooser unchanged.
    browser.setInitialFolder(QStringLiteral("/home/user/contacts/"));
    ASSERT_TRUE(browser.browse());
    EXPECT_EQ(browser.path(), QStringLiteral("/srv/share/contacts"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(seenTitle, QStringLiteral("Select the folder"));
    EXPECT_EQ(seenInitial, QStringLiteral("/home/user/contacts/"));
    EXPECT_EQ(seenOwner, &owner);
    EXPECT_EQ(seenFlags, unsigned(CFolderBrowser::ReturnOnlyFileSystemFolders | CFolderBrowser::StatusText));
}

TEST_F(FolderBrowserTest, CancelAndEmptyAnswerLeaveThePath)
{
    CFolderBrowser browser(nullptr, QStringLiteral("Title"));
    // A successful first call gives the path a value that the refusals below could wrongly
    // overwrite.
    answer = QStringLiteral("/first");
    ASSERT_TRUE(browser.browse());
    for (const std::optional<QString>& refusal : { std::optional<QString>(), std::optional<QString>(QString()) }) {
        answer = refusal;
        EXPECT_FALSE(browser.browse());
        EXPECT_EQ(browser.path(), QStringLiteral("/first"));
    }
    // One accepted call and two refused ones: a refusal still shows the dialog.
    EXPECT_EQ(shown, 3);
}

} // namespace

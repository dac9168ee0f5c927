// The pages ask for what lies outside them with signals; the main window
// is the one that answers.
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "addressbook/CAddressBookDlg.h"
#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "messaging/CBrevantFaxDlg.h"
#include "messaging/CBrevantMMSDlg.h"
#include "messaging/CBrevantSMSDlg.h"
#include "messaging/CBrevantWAPDlg.h"
#include "status/CAccountHistoryDlg.h"
#include "status/CReceiveDlg.h"
#include "status/CSettingsDlg.h"
#include "status/CStatusDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Finds the button by its object name under the given parent, which picks the right page when
// several have a button of that name. A missing button fails the test and ends only this helper,
// before the null pointer is used; the caller carries on.
void click(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class PageRequestsTest : public ::testing::Test
{
protected:
    PageRequestsTest() : app(QStringLiteral("page-requests-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-1");
        // Keeps the address book of these tests inside the temporary profile.
        app.setContactsFolder(profile.filePath("contacts"));
    }

    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
};

TEST_F(PageRequestsTest, SendingTabsAskForTheStatusTabOfTheirTypeAndForTheContactsTab)
{
    // Functions, not finished tabs, so that each tab is created in its own turn and gone before
    // the next. The label is also the expected signal argument: the Fax tab has to ask for the
    // status type "Fax".
    const std::pair<const char*, std::function<qm::SendingTab*()>> tabs[] = {
        { "SMS", [this] { return new CBrevantSMSDlg(app.messagingContext()); } },
        { "WAP", [this] { return new CBrevantWAPDlg(app.messagingContext()); } },
        { "MMS", [this] { return new CBrevantMMSDlg(app.messagingContext()); } },
        { "Fax", [this] { return new CBrevantFaxDlg(app.messagingContext()); } },
    };
    for (const auto& [type, make] : tabs) {
        SCOPED_TRACE(type);
        std::unique_ptr<qm::SendingTab> tab(make());
        // The spies stand in for the main window and have to be connected before the clicks,
        // because a signal emitted earlier would be lost.
        QSignalSpy status(tab.get(), &qm::SendingTab::statusTabRequested);
        QSignalSpy contacts(tab.get(), &qm::SendingTab::contactsTabRequested);
        click(tab.get(), "getStatusButton");
        click(tab.get(), "addContactsButton");
        // This has to stop the test, since first() on an empty list is invalid.
        ASSERT_EQ(status.count(), 1);
        EXPECT_EQ(status.first().value(0).toString(), QLatin1String(type));
        EXPECT_EQ(contacts.count(), 1);
    }
    // With no main window listening, a click must do nothing more than emit its signal.
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(gateway.calls().isEmpty());
}

TEST_F(PageRequestsTest, EveryPageAsksForTheAboutDialogWithItsLogo)
{
    const auto account = app.accountContext();
    std::vector<std::unique_ptr<QWidget>> pages;
    pages.emplace_back(new CBrevantSMSDlg(app.messagingContext()));
    pages.emplace_back(new CBrevantWAPDlg(app.messagingContext()));
    pages.emplace_back(new CBrevantMMSDlg(app.messagingContext()));
    pages.emplace_back(new CBrevantFaxDlg(app.messagingContext()));
    pages.emplace_back(new CReceiveDlg(account));
    pages.emplace_back(new CAddressBookDlg(app.addressBookContext()));
    pages.emplace_back(new CAccountHistoryDlg(account));
    pages.emplace_back(new CStatusDlg(account));
    pages.emplace_back(new CSettingsDlg(account));
    for (const auto& page : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        // The pages are held as QWidget, which has no such signal, so it is looked up by its text
        // at run time. isValid() is false for a page that does not declare it.
        QSignalSpy about(page.get(), SIGNAL(aboutRequested()));
        ASSERT_TRUE(about.isValid());
        click(page.get(), "logoButton");
        EXPECT_EQ(about.count(), 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(PageRequestsTest, TheMainWindowSwitchesTabsAndShowsAboutOverThePage)
{
    // 10.0 is above the limit for the low balance message, which would otherwise spoil the message
    // count at the end.
    gateway.answer(
        QStringLiteral("getAccountBalance"), QStringLiteral("<dValue>10.0</dValue><nErrorCode>0</nErrorCode>"));
    CBrevantDlg window(app.messagingContext());
    // Lets the opening sequence pass first, so that it cannot mix with the About dialog looked for
    // below. No answer is set for the news.
    waitUntil([this] { return gateway.calls().contains(QStringLiteral("getNews")); });

    // The WAP page is not the one in front. Its request is followed all the same, because the main
    // window listens to its pages whether or not they are showing.
    click(window.page(CBrevantDlg::WapPage), "addContactsButton");
    EXPECT_EQ(window.currentPage(), int(CBrevantDlg::ContactsPage));
    click(window.page(CBrevantDlg::FaxPage), "getStatusButton");
    EXPECT_EQ(window.currentPage(), int(CBrevantDlg::StatusPage));
    EXPECT_EQ(static_cast<CStatusDlg*>(window.page(CBrevantDlg::StatusPage))->selectedType(), "Fax");

    QWidget* aboutParent = nullptr;
    // Set before the click, which does not return until the About dialog is closed. The timer
    // fires while the dialog is open, notes its parent and rejects it; without it the test would
    // hang.
    QTimer::singleShot(0, [&aboutParent] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            aboutParent = about->parentWidget();
            about->reject();
        }
    });
    click(window.page(CBrevantDlg::HistoryPage), "logoButton");
    // The parent is the page whose logo was clicked, even though the Status tab is the current one
    // at this point.
    EXPECT_EQ(aboutParent, window.page(CBrevantDlg::HistoryPage));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace

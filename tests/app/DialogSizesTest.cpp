/*
 * Opens the program's dialogs one after another under a large desktop font and checks that each
 * fits the room of a small laptop screen. A table pairs a name for the failure message with a
 * function that builds the dialog, so nothing is laid out until the font is set and the sample
 * data is ready. The contact, group, selection and import plan are shared by reference and outlive
 * the dialogs made from them.
 */
#include "MessageRecorder.h"
#include "TempDir.h"
#include "addressbook/CContactDetailsDlg.h"
#include "addressbook/CGroupDetailsDlg.h"
#include "addressbook/CSelectByExtraDlg.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactSelection.h"
#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "app/CNewsDlg.h"
#include "app/CUpgradeDlg.h"
#include "gateway/CProxyLoginDlg.h"
#include "import/CImportContactsDlg.h"
#include "import/CImportPreviewDlg.h"
#include "import/CImportReportDlg.h"
#include "messaging/CLoadTemplateDlg.h"
#include "messaging/CSaveTemplateDlg.h"
#include "messaging/CScheduleDlg.h"
#include "messaging/CSenderIdDlg.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A 1366x768 screen less a panel and the window manager's title: what a
// dialog may take there.
constexpr QSize kRoom { 1366, 768 - 64 };

// The desktop's font for the life of a case.
class DesktopFont
{
public:
    // The old font is saved in the initializer, before the body sets the new one, so the
    // destructor can put it back for later tests in the same process.
    explicit DesktopFont(int points) : m_previous(QApplication::font())
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~DesktopFont() { QApplication::setFont(m_previous); }

private:
    QFont m_previous;
};

} // namespace

TEST(DialogSizes, EveryDialogFitsASmallLaptopScreenWithALargeFont)
{
    TempProfile profile;
    MessageRecorder messages;
    CBrevantApp app(QStringLiteral("sizes-test"));
    const QString folder = profile.filePath(QStringLiteral("data"));
    app.setContactsFolder(folder);
    // Set after the app is built and before the first dialog is made, so the dialogs are created
    // and measured with this font.
    const DesktopFont large(12);
    ContactRecord contact;
    contact.Name = QStringLiteral("Ann");
    ContactGroup group(QStringLiteral("Friends"));
    qm::ContactSelection selection;
    // An import of rows with long reasons, some of them refused.
    std::vector<qm::import::ConvertedRow> rows(30);
    // Rows are numbered from 2 to 31. Where i divides by 3 (0, 3, up to 27) the phone is a bad
    // one: 10 rows of the 30, which agrees with the 10 refused and 20 added set below.
    for (int i = 0; i < 30; ++i) {
        rows[std::size_t(i)].row = i + 2;
        rows[std::size_t(i)].entry.Name = QStringLiteral("Contact %1 with a rather long name").arg(i);
        rows[std::size_t(i)].entry.Phone = i % 3 ? QStringLiteral("+61400000000") : QStringLiteral("0412 bad");
        rows[std::size_t(i)].fields = { rows[std::size_t(i)].entry.Name };
    }
    qm::import::ImportPlan plan = qm::import::planImport(rows, app.contacts(), {}, kPersonalGroupName);
    // Filled in by hand for the report dialog; the test carries out no import.
    qm::import::ImportResult importResult;
    importResult.added = 20;
    importResult.refused = 10;
    // Each entry builds a fresh dialog when called. A new dialog of the program belongs in this
    // list to be measured. The notification gets 600 letters without a space, a text that offers
    // no word breaks for wrapping.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        { "login", [&] { return std::make_unique<CLoginDlg>(app.session(), app); } },
        { "about", [] { return std::make_unique<CAboutDlg>(); } },
        { "news", [] { return std::make_unique<CNewsDlg>(); } },
        { "upgrade", [] { return std::make_unique<CUpgradeDlg>(QStringLiteral("2.25")); } },
        { "proxy login", [] { return std::make_unique<CProxyLoginDlg>(); } },
        { "contact", [&] { return std::make_unique<CContactDetailsDlg>(app.addressBookContext(), contact); } },
        { "group", [&] { return std::make_unique<CGroupDetailsDlg>(app.addressBookContext(), group); } },
        { "select contacts",
            [&] {
                return std::make_unique<CSelectContactsDlg>(app.addressBookContext(), selection, QStringLiteral("SMS"));
            } },
        { "select by extra", [&] { return std::make_unique<CSelectByExtraDlg>(app.addressBookContext()); } },
        { "import", [&] { return std::make_unique<CImportContactsDlg>(app.contacts(), kPersonalGroupName); } },
        { "import preview", [&] { return std::make_unique<CImportPreviewDlg>(plan); } },
        { "import report", [&] { return std::make_unique<CImportReportDlg>(plan, importResult); } },
        { "load template", [&] { return std::make_unique<CLoadTemplateDlg>(folder); } },
        { "save template", [&] { return std::make_unique<CSaveTemplateDlg>(folder, QString(), QString()); } },
        { "schedule", [] { return std::make_unique<CScheduleDlg>(); } },
        { "sender ID", [&] { return std::make_unique<CSenderIdDlg>(app); } },
        { "notification",
            [] { return std::make_unique<CNotificationDlg>(QString(600, QLatin1Char('x')), qm::MB_ICONSTOP); } },
    };
    for (const auto& [name, make] : dialogs) {
        // The pointer lives for one pass, so a dialog is destroyed before the next is made.
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        // The size is read after show(), when the layout has been applied. The height may be at
        // most 768 - 64 = 704.
        const QSize size = dialog->frameGeometry().size();
        EXPECT_LE(size.width(), kRoom.width()) << name;
        EXPECT_LE(size.height(), kRoom.height()) << name;
        // Checked apart from the present size: a user could not shrink a dialog below its minimum
        // height.
        EXPECT_LE(dialog->minimumSize().height(), kRoom.height()) << name;
    }
}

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
    const DesktopFont large(12);
    ContactRecord contact;
    contact.Name = QStringLiteral("Ann");
    ContactGroup group(QStringLiteral("Friends"));
    qm::ContactSelection selection;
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
        { "import", [] { return std::make_unique<CImportContactsDlg>(); } },
        { "load template", [&] { return std::make_unique<CLoadTemplateDlg>(folder); } },
        { "save template", [&] { return std::make_unique<CSaveTemplateDlg>(folder, QString(), QString()); } },
        { "schedule", [] { return std::make_unique<CScheduleDlg>(); } },
        { "sender ID", [&] { return std::make_unique<CSenderIdDlg>(app); } },
        { "notification",
            [] { return std::make_unique<CNotificationDlg>(QString(600, QLatin1Char('x')), qm::MB_ICONSTOP); } },
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> dialog = make();
        dialog->show();
        const QSize size = dialog->frameGeometry().size();
        EXPECT_LE(size.width(), kRoom.width()) << name;
        EXPECT_LE(size.height(), kRoom.height()) << name;
        EXPECT_LE(dialog->minimumSize().height(), kRoom.height()) << name;
    }
}

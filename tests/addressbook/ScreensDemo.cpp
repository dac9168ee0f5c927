// Shows the Contacts tab and the Select Contacts dialog with a small address
// book and saves a picture of the screen of each: screens-demo TAB.png SELECT.png
// (run under xvfb-run; needs ImageMagick's import).
#include "addressbook/AddressBook.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactSelection.h"
#include "app/CBrevantApp.h"
#include "controls/CSkinListCtrl.h"
#include "controls/DialogUtil.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Runs 20 rounds of event handling with a 25 ms sleep after each, so at least 500 ms pass. One
// processEvents call would not do, because painting and the X server's replies can arrive after
// the queue is first emptied.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
}

// Grabs the whole root window, not one widget, so whatever is on the display ends up in the
// picture. QProcess::execute blocks until import exits, so the caller's window is still shown
// while the grab is made.
void shoot(const QString& file)
{
    settle();
    QProcess::execute(QStringLiteral("import"), { QStringLiteral("-window"), QStringLiteral("root"), file });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Checked after QApplication is built, since that constructor removes the Qt options it
    // recognises from argc and argv.
    if (argc < 3)
        return 2;
    qm::applyDialogColours(application);
    QTemporaryDir dir;
    // Has to come before the application object, so that user settings opened from here on in the
    // native format resolve to the temporary folder instead of the real profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    CBrevantApp app(QStringLiteral("ab-screens-demo"));
    const QString folder = dir.filePath(QStringLiteral("contacts"));
    app.setContactsFolder(folder);
    qm::Notices notices;

    const struct
    {
        const char* name;
        const char* phone;
        const char* fax;
        const char* sms;
    } people[] = {
        { "Ann Lee", "+61400111222", "", "Y" },
        { "Bob Stone", "+61400222333", "+61298765432", "Y" },
        { "bill Turner", "+61400333444", "", "N" },
        { "Carla Diaz", "+34600111222", "", "Y" },
        { "David Park", "+821012345678", "+8223456789", "Y" },
        { "Emma Wills", "+447700900123", "", "Y" },
        { "Frank Ito", "+81901234567", "", "Y" },
        { "Grace Hall", "+61400444555", "+61355501234", "Y" },
        { "3M Support", "+18005551234", "+18005554321", "Y" },
    };
    // Contacts are stored before the groups, because the group loop looks its members up by name.
    for (const auto& p : people) {
        auto c = std::make_unique<ContactRecord>();
        c->Name = QString::fromLatin1(p.name);
        c->Phone = QString::fromLatin1(p.phone);
        c->Fax = QString::fromLatin1(p.fax);
        c->SMS = QString::fromLatin1(p.sms);
        // The move hands the record over, so c is null after this call.
        saveContact(folder, app.contacts(), std::move(c), notices);
    }
    const struct
    {
        const char* name;
        QStringList members;
    } groups[] = {
        { "My Personal Contacts", { "Ann Lee", "Emma Wills" } },
        { "Friends", { "Ann Lee", "Bob Stone", "Carla Diaz", "Grace Hall" } },
        { "Sales Team", { "David Park", "Frank Ito", "bill Turner" } },
        { "Suppliers", { "3M Support" } },
    };
    for (const auto& g : groups) {
        ContactGroup* group
            = saveGroup(folder, app.groups(), std::make_unique<ContactGroup>(QString::fromLatin1(g.name)), notices);
        // Names must match an entry in people; "bill Turner" is spelled with a small b in both
        // tables.
        for (const QString& m : g.members)
            group->addContact(app.contacts().find(m), folder, notices);
    }

    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Quillmoor(TM) : Messaging Client - Contacts"));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* tab = new CAddressBookDlg(app.addressBookContext());
        layout->addWidget(tab);
        window.resize(tab->size() + QSize(40, 30));
        window.move(0, 0);
        window.show();
        // Selects the group by its label, so the result doesn't depend on the order of the tree's
        // nodes.
        for (int i = 0; i < tab->rootNode()->childCount(); ++i) {
            if (tab->rootNode()->child(i)->text(0) == QStringLiteral("Friends"))
                tab->groupTree()->setCurrentItem(tab->rootNode()->child(i));
        }
        shoot(QString::fromLocal8Bit(argv[1]));
    }
    {
        // Filled before the dialog is constructed, as it is passed to the constructor.
        qm::ContactSelection selection;
        selection.insert(QStringLiteral("Emma Wills"));
        CSelectContactsDlg dialog(app.addressBookContext(), selection, QStringLiteral("SMS"));
        dialog.move(0, 0);
        // Uses show() rather than exec(), which would block here; settle() handles the events
        // instead.
        dialog.show();
        auto* groupList = dialog.findChild<CSkinListCtrl*>(QStringLiteral("groupList"));
        // The group name is matched in column 1, while the check box set below is in column 0.
        const auto found = groupList->findItems(QStringLiteral("Friends"), Qt::MatchExactly, 1);
        if (!found.isEmpty())
            found.first()->setCheckState(0, Qt::Checked);
        shoot(QString::fromLocal8Bit(argv[2]));
    }
    return 0;
}

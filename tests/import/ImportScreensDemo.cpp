// Shows the preview of importing the Google Contacts export of the fixtures
// into a small address book, and saves a picture of the screen:
//   import_screens_demo PREVIEW.png
// (run under xvfb-run with a window manager; needs ImageMagick's import).
#include "addressbook/AddressBook.h"
#include "app/CBrevantApp.h"
#include "controls/DialogUtil.h"
#include "import/CImportPreviewDlg.h"
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"
#include "import/ImportPlan.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

// Runs without an event loop of its own: it fills the address book, plans the import, shows the
// preview, pumps events for a moment and then lets ImageMagick take the picture. The exit status
// is 2 when no picture path is given, otherwise what the picture command returned.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    qm::applyDialogColours(application);
    QTemporaryDir dir;
    // Must come before the first QSettings object, which here means before CBrevantApp: settings
    // opened earlier would keep the path of the real user profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    CBrevantApp app(QStringLiteral("import-screens-demo"));
    for (const auto& [name, phone, city] : { std::tuple { "Bob O'Brien", "+16502530001", "Palo Alto" },
             std::tuple { "Emma Brown", "+61412000111", "" } }) {
        auto c = std::make_unique<ContactRecord>();
        c->Name = QString::fromUtf8(name);
        c->Phone = QString::fromLatin1(phone);
        c->Extra1 = QString::fromLatin1(city);
        app.contacts().put(std::move(c));
    }

    const qm::import::ImportSource source { qm::import::SourceKind::CsvFile,
        QStringLiteral(IMPORT_FIXTURES "/exports/google-contacts.csv"), QStringLiteral(",") };
    const QStringList headings = qm::import::loadHeadings(source).value_or(QStringList());
    qm::import::ImportMapping mapping;
    // indexOf counts from 0 and gives -1 for a missing heading, so adding 1 yields columns counted
    // from 1 with 0 for "not there". A heading in the third column gives 2 + 1 = 3.
    mapping.nameIndex = int(headings.indexOf(QStringLiteral("First Name"))) + 1;
    mapping.surnameIndex = int(headings.indexOf(QStringLiteral("Last Name"))) + 1;
    mapping.clientIdIndex = 0;
    mapping.phoneIndex = int(headings.indexOf(QStringLiteral("Phone 1 - Value")));
    mapping.extraIndex = { int(headings.indexOf(QStringLiteral("Address 1 - City"))) + 1, 0, 0, 0, 0, 0 };
    CSheetReader reader = qm::import::openSource(source);
    qm::import::ImportPlan plan = qm::import::planImport(qm::import::convertAllRows(reader, mapping), app.contacts(),
        qm::import::extraHeadings(headings, mapping), QStringLiteral("Friends"), headings);

    CImportPreviewDlg preview(plan);
    preview.move(0, 0);
    preview.show();
    // Nothing calls exec(), so the window is mapped and painted only while events are processed
    // here: 20 rounds of 25 ms, about half a second.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    return QProcess::execute(QStringLiteral("import"),
        { QStringLiteral("-window"), QStringLiteral("root"), QString::fromLocal8Bit(argv[1]) });
}

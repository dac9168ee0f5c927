/*
 * Drives the contact import through its widgets and checks what the dialogs show, what reaches the
 * address book folder and what an undo gives back. One fixture works on the import dialog alone: a
 * file is browsed, loaded, its columns mapped, and the rows previewed. The other starts from the
 * contacts tab, connects its signals to the import and undo functions, and so runs on to the
 * report and the saved files. Modal dialogs block the click that opens them, so the action for a
 * dialog, and the answer to a message box, must be set up before that click. Replaced choosers,
 * openers and factories are put back or cleared once a test is done with them.
 */
#include "AddressBookUi.h"
#include "ImportFiles.h"
#include "WaitUntil.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CContactListCtrl.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "base/DesktopNotifier.h"
#include "base/Progress.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"
#include "import/CImportContactsDlg.h"
#include "import/CImportPreviewDlg.h"
#include "import/CImportReportDlg.h"
#include "import/ContactUpdate.h"
#include "import/ImportIntoGroup.h"
#include "import/ImportJournal.h"
#include "import/ImportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <map>

namespace {

using namespace qm::importtext;

// Gives the entries in combo order with empty ones kept, so a comparison also covers the count and
// a leading blank entry.
QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Acts on the modal dialog of type Dialog as soon as one is up: unlike
// onNextModal it waits through the event loops that run before it opens
// (the progress of a long import, a workbook being read).
template<typename Dialog> void whenModal(std::function<void(Dialog*)> act, int triesLeft = 500)
{
    // The timer fires after whenModal has returned, so act is captured by value. What act itself
    // captures by reference must live until the dialog closes; callers get that from the blocking
    // click that follows. With 500 tries left there are up to 501 looks 10 ms apart, about five
    // seconds.
    QTimer::singleShot(10, [act, triesLeft] {
        // The cast gives null both when nothing modal is up and when another kind of dialog is on
        // top. A wait for the preview can therefore start while the import dialog is still the
        // active one.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Runs inside the dialog's own event loop. The act has to end in closing the dialog,
            // or the click that opened it does not return.
            act(dialog);
            return;
        }
        if (triesLeft > 0)
            whenModal<Dialog>(act, triesLeft - 1);
        else
            ADD_FAILURE() << "the expected dialog did not open";
    });
}

// The rows the preview table shows, one text per row: row, action, overwrite,
// name, phone and details joined by " | ".
QStringList previewRows(CImportPreviewDlg* preview)
{
    // Reads the model the view is showing, so rows filtered out by the show choice are missing
    // here, and an index into the result is a place in the view, not a row of the file.
    auto* table = child<QTableView>(preview, "previewTable");
    QStringList rows;
    for (int r = 0; r < table->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            cells << table->model()->index(r, c).data().toString();
        // Empty cells keep their separators: a new row without details reads "2 | New |  | Anna |
        // +61412 | ", with a blank third cell and a trailing separator.
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// Answers the open-file dialog with one path while it lives.
class ChosenFile
{
public:
    // An empty optional stands for a cancelled dialog. The installed chooser holds a pointer to
    // this object, so the object must stay in place until its destructor has taken the chooser out
    // again.
    explicit ChosenFile(std::optional<QString> path)
    {
        // Installing a chooser hands back the one that was active, which the destructor needs.
        m_previous = qm::setContactFileChooser([this, path](QWidget*, const QString& title, const QString& filter) {
            m_title = title;
            m_filter = filter;
            return path;
        });
    }
    // Puts back the chooser found at construction, so two of these must end in the reverse order
    // of their creation, as nested scopes do.
    ~ChosenFile() { qm::setContactFileChooser(m_previous); }
    // Title and filter of the latest call; both stay empty if the dialog under test did not ask
    // for a file.
    QString m_title;
    QString m_filter;

private:
    qm::ContactFileChooser m_previous;
};

// Works on one import dialog that is built anew for each test, without the tab around it.
// Accepting it yields a plan to look at, and nothing here carries that plan out.
class ImportDialogTest : public AddressBookUiTest
{
protected:
    QString writeCsv(const QByteArray& text)
    {
        // The name is fixed, so a test has one such file at a time and a second call uses the same
        // path again.
        const QString path = profile.filePath(QStringLiteral("contacts.csv"));
        writeBytes(path, text);
        return path;
    }

    // A CSV of Name and Phone chosen, loaded and mapped, ready to import.
    void loadNamesAndPhones(const QByteArray& text)
    {
        // The dialog opens on the Excel source. Switching to CSV first also puts the comma into
        // the separator field that the load then uses.
        child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(0);
        ChosenFile chosen(writeCsv(text));
        click(&dialog, "browseButton");
        click(&dialog, "loadButton");
        // The same index means different columns: the name combo begins with the "none" entry, so
        // 1 is the first heading (Name), while the phone combo has headings alone, so 1 is the
        // second (Phone).
        child<QComboBox>(&dialog, "nameCombo")->setCurrentIndex(1);
        child<QComboBox>(&dialog, "phoneCombo")->setCurrentIndex(1);
    }

    // Works on the live contacts of the base fixture: a contact added in a test body, after this
    // was built, still turns up as an update in the preview.
    CImportContactsDlg dialog { app.contacts(), kPersonalGroupName };
};

TEST_F(ImportDialogTest, OpensOnAnExcelSourceAndTheSwitchSetsLabelAndText)
{
    EXPECT_EQ(dialog.windowTitle(), kDialogTitle);
    auto* source = child<QComboBox>(&dialog, "sourceCombo");
    auto* label = child<QLabel>(&dialog, "sourceTextLabel");
    auto* text = child<QLineEdit>(&dialog, "sourceTextEdit");
    EXPECT_EQ(comboItems(source), QStringList({ "a CSV file", "an Excel file" }));
    EXPECT_EQ(source->currentIndex(), 1);
    EXPECT_EQ(label->text(), kSheetNameLabel);
    EXPECT_EQ(text->text(), QString());
    EXPECT_FALSE(child<QPushButton>(&dialog, "loadButton")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&dialog, "importButton")->isEnabled());
    for (const char* check : { "smsCheck", "mediaCheck", "translateCheck" })
        EXPECT_TRUE(child<QCheckBox>(&dialog, check)->isChecked()) << check;
    EXPECT_EQ(child<QLineEdit>(&dialog, "countryCodeEdit")->text(), QStringLiteral("+61"));
    // No column is preselected for the phone, and the combo has no "none" entry either; the user
    // has to pick one.
    EXPECT_EQ(child<QComboBox>(&dialog, "phoneCombo")->currentIndex(), -1);

    // The typed sheet name does not survive the switch: going to CSV replaces it with a comma, and
    // coming back leaves the field empty instead of bringing "Sheet1" back.
    typeInto(&dialog, "sourceTextEdit", QStringLiteral("Sheet1"));
    source->setCurrentIndex(0);
    EXPECT_EQ(label->text(), kCsvSeparatorLabel);
    EXPECT_EQ(text->text(), QStringLiteral(","));
    // The accessible name has to follow the visible label, since one field serves two meanings.
    EXPECT_EQ(text->accessibleName(), QStringLiteral("Separators to use"));
    source->setCurrentIndex(1);
    EXPECT_EQ(label->text(), kSheetNameLabel);
    EXPECT_EQ(text->text(), QString());
}

TEST_F(ImportDialogTest, ChosenFileEnablesLoadAndLoadFillsTheCombos)
{
    // The blanks around "Name " and " Surname" are deliberate input: the combos below are expected
    // to list both headings trimmed.
    const QString path = writeCsv("Name , Surname,Phone,State\r\nAnna,Smith,0412,NSW\r\n");
    child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(0);
    {
        // A cancelled file dialog must leave Load disabled. The inner block ends this chooser
        // before the next one is installed.
        ChosenFile none(std::nullopt);
        click(&dialog, "browseButton");
        EXPECT_EQ(none.m_title, kChooseFileTitle);
        EXPECT_FALSE(child<QPushButton>(&dialog, "loadButton")->isEnabled());
    }
    ChosenFile chosen(path);
    click(&dialog, "browseButton");
    EXPECT_EQ(child<QLineEdit>(&dialog, "fileEdit")->text(), path);
    // Fatal, because a click on a disabled button does nothing and the checks on the combos would
    // then fail for a misleading reason.
    ASSERT_TRUE(child<QPushButton>(&dialog, "loadButton")->isEnabled());
    click(&dialog, "loadButton");
    // No message box may have come up; the texts are streamed so that a failure tells what it
    // said.
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();

    const QStringList headings { "Name", "Surname", "Phone", "State" };
    // Name and surname may be left out and start on an explicit "none" entry placed before the
    // headings.
    for (const char* name : { "nameCombo", "surnameCombo" }) {
        auto* combo = child<QComboBox>(&dialog, name);
        EXPECT_EQ(comboItems(combo), QStringList { kNoneEntry } + headings) << name;
        EXPECT_EQ(combo->currentIndex(), 0) << name;
    }
    // The optional extra columns start on a blank entry instead. In both groups a heading's index
    // is therefore one higher than in the phone combo.
    for (const char* name : { "clientIdCombo", "extra1Combo", "extra6Combo" }) {
        auto* combo = child<QComboBox>(&dialog, name);
        EXPECT_EQ(comboItems(combo), QStringList { QString() } + headings) << name;
        EXPECT_EQ(combo->currentIndex(), 0) << name;
    }
    auto* phone = child<QComboBox>(&dialog, "phoneCombo");
    EXPECT_EQ(comboItems(phone), headings);
    EXPECT_EQ(phone->currentIndex(), -1);
    auto* import = child<QPushButton>(&dialog, "importButton");
    EXPECT_FALSE(import->isEnabled());
    // Index 2 is Phone. Choosing it is enough to enable Import, although the name combo is still
    // on "none".
    phone->setCurrentIndex(2);
    EXPECT_TRUE(import->isEnabled());

    // The translate box decides whether the code may be edited.
    auto* translate = child<QCheckBox>(&dialog, "translateCheck");
    QTest::mouseClick(translate, Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>(&dialog, "countryCodeEdit")->isEnabled());
    QTest::mouseClick(translate, Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(&dialog, "countryCodeEdit")->isEnabled());

    // A new file empties the name, surname and phone choices.
    click(&dialog, "browseButton");
    // The chooser is still installed and gives the same path again, so the reset comes from
    // browsing, not from the path being a different one.
    EXPECT_FALSE(import->isEnabled());
    EXPECT_EQ(phone->count(), 0);
}

TEST_F(ImportDialogTest, LoadRefusals)
{
    struct
    {
        // Index in the source combo: 0 is the CSV file, 1 the Excel file.
        int source;
        const char* sheetOrSeparator;
        QByteArray file;
        QString message;
    } cases[] = {
        { 1, "   ", "Name\n", kNoSheetName },
        { 0, ",", "", QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n") },
    };
    for (const auto& c : cases) {
        rec.clear();
        const QString path = writeCsv(c.file);
        // The source goes first, because switching it rewrites the text field and would wipe out a
        // text set before.
        child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(c.source);
        child<QLineEdit>(&dialog, "sourceTextEdit")->setText(QString::fromLatin1(c.sheetOrSeparator));
        // The path is set directly and Load enabled by hand, so the case reaches the load with
        // exactly its own sheet name or separator and without going through the file dialog. For
        // the Excel case a name of three blanks counts as no name.
        child<QLineEdit>(&dialog, "fileEdit")->setText(path);
        child<QPushButton>(&dialog, "loadButton")->setEnabled(true);
        click(&dialog, "loadButton");
        // The value call yields an empty string when no message came, so a missing message fails
        // the comparison instead of stopping the run.
        EXPECT_EQ(rec.texts().value(0), c.source == 1 ? c.message : kNoTextHeadings) << c.source;
        EXPECT_EQ(child<QComboBox>(&dialog, "phoneCombo")->count(), 0);
    }
}

TEST_F(ImportDialogTest, HelpLinkOpensTheArticleWithoutABrowser)
{
    QList<QUrl> opened;
    const qm::UrlOpener previous = qm::setUrlOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    click(&dialog, "helpLink");
    // Restored ahead of the ASSERT below, which leaves the test at once when it fails.
    qm::setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(),
        qm::siteUrl(QStringLiteral("http")).toString()
            + QStringLiteral("/faq/index.php?action=article&cat_id=003&id=37"));
    EXPECT_EQ(rec.count(), 0);
}

TEST_F(ImportDialogTest, TheSheetIsChosenFromTheWorkbooksSheetNames)
{
    // The source is left on Excel, where the dialog starts; browsing alone already fills the sheet
    // list, with the first sheet chosen.
    ChosenFile chosen(fixturePath("contacts.xlsx"));
    click(&dialog, "browseButton");
    auto* sheets = child<QComboBox>(&dialog, "sourceTextCombo");
    EXPECT_EQ(comboItems(sheets), QStringList({ "Contacts", "Other Sheet" }));
    EXPECT_EQ(child<QLineEdit>(&dialog, "sourceTextEdit")->text(), QStringLiteral("Contacts"));
    // The encoding choice applies to text files, so it is disabled for a workbook.
    EXPECT_FALSE(child<QComboBox>(&dialog, "encodingCombo")->isEnabled());
    sheets->setCurrentIndex(1);
    click(&dialog, "loadButton");
    // The second sheet has the single heading "Only", which shows that the load read the chosen
    // sheet and not the first.
    EXPECT_EQ(comboItems(child<QComboBox>(&dialog, "phoneCombo")), QStringList({ "Only" }));
    // Still a text to type into: a name in other letters finds the sheet too.
    typeInto(&dialog, "sourceTextEdit", QStringLiteral("contacts"));
    click(&dialog, "loadButton");
    // Six headings belong to the sheet "Contacts", found here by the lower-case "contacts"; the
    // earlier single heading has been replaced, not added to.
    EXPECT_EQ(child<QComboBox>(&dialog, "phoneCombo")->count(), 6);
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();

    // A text file has no sheets: the list empties, the encoding is there.
    child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(0);
    EXPECT_EQ(sheets->count(), 0);
    EXPECT_EQ(child<QLineEdit>(&dialog, "sourceTextEdit")->text(), QStringLiteral(","));
    EXPECT_TRUE(child<QComboBox>(&dialog, "encodingCombo")->isEnabled());
}

TEST_F(ImportDialogTest, TheEncodingChoiceDecidesHowTheTextIsRead)
{
    // The bytes EB and E9 would each start a three-byte sequence in UTF-8, but a comma and a line
    // end follow them. The text is thus invalid as UTF-8 and yet readable in a single-byte
    // encoding.
    const QString path = writeCsv("Zo\xeb,Caf\xe9\n");
    child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(0);
    ChosenFile chosen(path);
    click(&dialog, "browseButton");
    auto* encoding = child<QComboBox>(&dialog, "encodingCombo");
    EXPECT_EQ(comboItems(encoding), qm::import::encodingNames());
    struct
    {
        // UTF-8 turns each bad byte into U+FFFD. The automatic choice is expected to give the same
        // headings as Latin 9 for this input, not the replacement characters.
        qm::import::TextEncoding encoding;
        QStringList headings;
    } cases[] = {
        { qm::import::TextEncoding::Automatic, { "Zo\u00eb", "Caf\u00e9" } },
        { qm::import::TextEncoding::Utf8, { "Zo\ufffd", "Caf\ufffd" } },
        { qm::import::TextEncoding::Latin9, { "Zo\u00eb", "Caf\u00e9" } },
    };
    for (const auto& c : cases) {
        // The enum value is used as the combo index, so the order of the combo's entries has to
        // match the order of the enum.
        encoding->setCurrentIndex(int(c.encoding));
        // Loading again without browsing is enough: the file is read anew with the current
        // encoding and the headings are replaced.
        click(&dialog, "loadButton");
        EXPECT_EQ(comboItems(child<QComboBox>(&dialog, "phoneCombo")), c.headings)
            << encoding->currentText().toStdString();
    }
}

TEST_F(ImportDialogTest, ImportShowsThePreviewAndCancelThereComesBack)
{
    addContact(QStringLiteral("Bo"), QStringLiteral("+61400"));
    loadNamesAndPhones("Name,Phone\nAnna,0412\nBo,0413\nZo\xc3\xab \xe2\x80\x93 Lee,0414\n");
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&accepted] { ++accepted; });
    // Cancel has to come first, because accepting the preview closes the import dialog as well.
    for (const bool accept : { false, true }) {
        QStringList rows;
        QString counts;
        // Set up before the click below, which returns after the preview has closed; by then rows
        // and counts are filled.
        whenModal<CImportPreviewDlg>([&](CImportPreviewDlg* preview) {
            rows = previewRows(preview);
            counts = child<QLabel>(preview, "countsLabel")->text();
            click(preview, accept ? "previewImportButton" : "previewCancelButton");
        });
        click(&dialog, "importButton");
        // Row numbers are those of the file, with the heading as row 1, so the first contact is
        // row 2.
        EXPECT_EQ(rows,
            QStringList({ "2 | New |  | Anna | +61412 | ", "3 | Update | Skip | Bo | +61413 | Phone: +61400 to +61413",
                "4 | Refused |  | Zo\u00eb \u2013 Lee |  | Name contains the character \u2013 (U+2013), which cannot "
                "be "
                "stored." }));
        // Bo's action reads Update, yet the counts put him under "to skip": the action says what
        // the row could do, the overwrite choice whether it will.
        EXPECT_EQ(
            counts, QStringLiteral("3 rows: 1 new, 0 to update, 1 to skip (0 unchanged, 0 duplicates), 1 refused."));
        // Cancel there leaves this dialog as it was; Import closes it too.
        EXPECT_EQ(accepted, accept ? 1 : 0);
    }
    // The plan keeps refused and skipped rows too, so all three are there.
    EXPECT_EQ(dialog.plan().rows.size(), 3u);
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();
}

TEST_F(ImportDialogTest, ThePreviewsChoicesForExistingContacts)
{
    addContact(QStringLiteral("A"), QStringLiteral("+611"));
    addContact(QStringLiteral("B"), QStringLiteral("+612"));
    // Both names exist with other numbers, so both rows are updates and the choices have something
    // to act on. The numbers already begin with + and need no translation.
    loadNamesAndPhones("Name,Phone\nA,+619\nB,+618\n");
    whenModal<CImportPreviewDlg>([](CImportPreviewDlg* preview) {
        auto* table = child<QTableView>(preview, "previewTable");
        // Column 2 holds the overwrite choice, the one cell of a row with a check box.
        const QModelIndex firstChoice = table->model()->index(0, 2);
        // Skip all is where the preview starts; the boxes are not the user's yet.
        EXPECT_TRUE(child<QRadioButton>(preview, "skipAllRadio")->isChecked());
        EXPECT_FALSE(table->model()->flags(firstChoice) & Qt::ItemIsUserCheckable);
        QTest::mouseClick(child<QRadioButton>(preview, "overwriteAllRadio"), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(preview, "countsLabel")->text(),
            QStringLiteral("2 rows: 0 new, 2 to update, 0 to skip (0 unchanged, 0 duplicates), 0 refused."));
        // Per row starts from overwrite all; the second row is skipped.
        QTest::mouseClick(child<QRadioButton>(preview, "perRowRadio"), Qt::LeftButton);
        EXPECT_TRUE(table->model()->flags(firstChoice) & Qt::ItemIsUserCheckable);
        // Sets the check state through the model, where a click on the cell's box would have to
        // hit the right pixels. Row 1 is contact B.
        table->model()->setData(table->model()->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(child<QLabel>(preview, "countsLabel")->text(),
            QStringLiteral("2 rows: 0 new, 1 to update, 1 to skip (0 unchanged, 0 duplicates), 0 refused."));
        // Only the updates show.
        child<QComboBox>(preview, "showCombo")->setCurrentIndex(2);
        // Both rows remain although B is being skipped: the filter goes by the action, not by the
        // choice. Entry 1 matches neither row.
        EXPECT_EQ(table->model()->rowCount(), 2);
        child<QComboBox>(preview, "showCombo")->setCurrentIndex(1);
        EXPECT_EQ(table->model()->rowCount(), 0);
        // Import is clicked while the table shows no rows at all. The plan checked below still has
        // both, so the filter affects the view and not what is imported.
        click(preview, "previewImportButton");
    });
    click(&dialog, "importButton");
    ASSERT_EQ(dialog.plan().rows.size(), 2u);
    EXPECT_TRUE(dialog.plan().rows[0].overwrite);
    EXPECT_FALSE(dialog.plan().rows[1].overwrite);
}

// The Contacts tab with a group to import into and a CSV to import.
class ImportIntoGroupTest : public AddressBookUiTest
{
protected:
    void SetUp() override
    {
        // The contact is added before the group that lists it, and the tab is opened last so that
        // it is built with all three groups. "Imported" is empty and can be imported into without
        // a question, the personal group is not, and "Contacts" is refused as a target.
        addContact(QStringLiteral("Keep"));
        addGroup(kPersonalGroupName, { QStringLiteral("Keep") });
        addGroup(QStringLiteral("Imported"));
        addGroup(QStringLiteral("Contacts"));
        openTab();
    }

    // The tab afresh, with the groups saved until now.
    void openTab()
    {
        // Replacing the tab drops the old one with its connections, so both signals are connected
        // again here. The handlers read notes and longImportMs through the fixture at the time of
        // the signal, which lets a test change them after this call.
        tab = std::make_unique<CAddressBookDlg>(book());
        // As the main window does.
        QObject::connect(tab.get(), &CAddressBookDlg::importRequested, tab.get(),
            [this] { qm::importIntoGroup(*tab, app.addressBookContext(), notes, longImportMs); });
        QObject::connect(tab.get(), &CAddressBookDlg::undoImportRequested, tab.get(),
            [this] { qm::undoLastImport(*tab, app.addressBookContext()); });
    }

    // Looks among the direct children of the root for an exact match of the text; null when there
    // is none. A group added after the tab was opened needs openTab first.
    QTreeWidgetItem* node(const QString& name) const
    {
        for (int i = 0; i < tab->rootNode()->childCount(); ++i) {
            if (tab->rootNode()->child(i)->text(0) == name)
                return tab->rootNode()->child(i);
        }
        return nullptr;
    }

    using PreviewAction = std::function<void(CImportPreviewDlg*)>;

    // Imports text into the group: Name, Phone and State columns, State as
    // Extra 1; choose acts in the preview before its rows are read and
    // Import is clicked there (null: Cancel is). Then the report's counts
    // are read and it is closed.
    void importCsv(
        const QString& group, const QByteArray& text, bool expectDialog = true,
        const PreviewAction& choose = [](CImportPreviewDlg*) {})
    {
        tab->groupTree()->setCurrentItem(node(group));
        const QString path = profile.filePath(QStringLiteral("import.csv"));
        writeBytes(path, text);
        bool shown = false;
        // Cleared up front, so that a run without dialogs or one that is cancelled cannot pass on
        // the results of the run before.
        reportCounts.clear();
        previewed.clear();
        if (expectDialog) {
            // Queued before the click at the end, which blocks until every dialog has closed; that
            // is why locals may be captured by reference. Nothing is queued when no dialog is
            // expected, as the action would be left waiting.
            onNextModal<CImportContactsDlg>([&, path](CImportContactsDlg* dialog) {
                shown = true;
                child<QComboBox>(dialog, "sourceCombo")->setCurrentIndex(0);
                ChosenFile chosen(path);
                click(dialog, "browseButton");
                click(dialog, "loadButton");
                child<QComboBox>(dialog, "nameCombo")->setCurrentIndex(1);
                child<QComboBox>(dialog, "phoneCombo")->setCurrentIndex(1);
                // Entry 0 is blank, so 4 is the fourth heading, State. The text passed in
                // therefore needs four columns, with something in third place.
                child<QComboBox>(dialog, "extra1Combo")->setCurrentIndex(4);
                whenModal<CImportPreviewDlg>([&](CImportPreviewDlg* preview) {
                    // An empty function means Cancel; the rows are read before the click, while
                    // the preview still exists.
                    if (!choose) {
                        previewed = previewRows(preview);
                        click(preview, "previewCancelButton");
                        return;
                    }
                    choose(preview);
                    // Read after choose has acted, so the overwrite column shows the choices made
                    // and not the initial ones.
                    previewed = previewRows(preview);
                    // Must be waiting before Import is clicked, since the report comes up while
                    // that import is still running. Until then the active dialog is of another
                    // type and the wait goes on.
                    whenModal<CImportReportDlg>([&](CImportReportDlg* report) {
                        reportCounts = child<QLabel>(report, "reportCounts")->text();
                        // Runs while the report is open, so a test can use its buttons before OK
                        // closes it.
                        onReport(report);
                        click(report, "reportOkButton");
                    });
                    click(preview, "previewImportButton");
                });
                click(dialog, "importButton");
                // Cancelling the preview returns to the import dialog, which is then still open
                // and has to be closed here, or the click on the tab would not return. After an
                // import it is closed already.
                if (dialog->isVisible())
                    dialog->reject();
            });
        }
        click(tab.get(), "importButton");
        EXPECT_EQ(shown, expectDialog);
    }

    // Sorted, so expected lists do not depend on the order the members are held in. The group has
    // to exist, as the result of find is used directly.
    QStringList members(const QString& group)
    {
        QStringList names = app.groups().find(group)->members.keys();
        names.sort();
        return names;
    }

    // A snapshot of the address book folder, name to content. Comparing two of them shows added
    // and missing files as well as changed bytes; subfolders are not looked into.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> bytes;
        const QDir dir(folder());
        for (const QString& name : dir.entryList(QDir::Files))
            bytes[name] = readBytes(dir.filePath(name));
        return bytes;
    }

    // Builds the context menu to prove that the entry is offered, then emits the tree's signal
    // itself instead of opening the menu, which would wait for a user. A separator carries no
    // command and is passed over.
    void runMenuCommand(qm::AddressBookCommand command)
    {
        std::unique_ptr<QMenu> menu(tab->groupTree()->createContextMenu());
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toInt() == int(command)) {
                emit tab->groupTree()->commandRequested(command);
                return;
            }
        }
        ADD_FAILURE() << "no such entry in the menu";
    }

    std::unique_ptr<CAddressBookDlg> tab;
    // Borrowed, not owned: a recorder set here has to outlive the imports of its test. Null means
    // that no notifier is passed on.
    qm::DesktopNotifier* notes = nullptr;
    // Least duration in milliseconds for an import to count as long; a test sets 0 to make any
    // import a long one.
    int longImportMs = qm::kLongImportMs;
    QStringList previewed;
    QString reportCounts;
    // Called without a check, so it must hold a function; the default does nothing.
    std::function<void(CImportReportDlg*)> onReport = [](CImportReportDlg*) {};
};

// Builds the expected text of the report. Each arg call fills the lowest marker left, so the order
// of the parameters has to be that of the markers, and plain numbers bring in no new ones.
QString counts(int added, int updated, int skipped, int refused)
{
    return kReportCounts.arg(added).arg(updated).arg(skipped).arg(refused);
}

// What the desktop would have been told.
class NoteRecorder : public qm::DesktopNotifier
{
public:
    void notify(const QString& summary, const QString& body) override { notes << summary + " | " + body; }
    QStringList notes;
};

TEST_F(ImportIntoGroupTest, TheEndOfALongImportIsNotedOnTheDesktop)
{
    NoteRecorder recorder;
    notes = &recorder;
    // Quicker than a long one: the report is enough.
    importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\nAnna,0412345678,x,NSW\n");
    EXPECT_TRUE(recorder.notes.isEmpty()) << recorder.notes.join(u'\n').toStdString();

    // Every write is a long one now: new, updated and refused rows are
    // counted, and the group's name is shown as it is.
    longImportMs = 0;
    // The %2 in the name looks like a marker of QString::arg. If the name were put in before the
    // later numbers, one of them would end up inside it.
    addGroup(QStringLiteral("Sale 50%2"));
    openTab();
    // Anna exists from the first import and is updated, Bo is new, and the row of bare commas is
    // refused for want of a name: one new, one updated, none skipped, one refused. The note adds
    // the first two up to "2 contacts".
    importCsv(QStringLiteral("Sale 50%2"), "Name,Phone,Extra,State\nAnna,0412000000,x,WA\nBo,61400111,y,VIC\n,,,\n",
        true,
        [](CImportPreviewDlg* p) { QTest::mouseClick(child<QRadioButton>(p, "overwriteAllRadio"), Qt::LeftButton); });
    EXPECT_EQ(reportCounts, counts(1, 1, 0, 1));
    EXPECT_EQ(recorder.notes,
        QStringList { "Import finished | 2 contacts imported into \"Sale 50%2\" (1 new, 1 updated); 1 rows refused." });
}

TEST_F(ImportIntoGroupTest, RefusedWhereContactsCannotBeImported)
{
    // Neither the root nor the group named "Contacts" takes an import, and the message has to come
    // before any dialog opens.
    for (QTreeWidgetItem* where : { tab->rootNode(), node(QStringLiteral("Contacts")) }) {
        rec.clear();
        tab->groupTree()->setCurrentItem(where);
        click(tab.get(), "importButton");
        EXPECT_EQ(rec.texts(), QStringList { kSelectGroupForImport }) << where->text(0).toStdString();
        EXPECT_EQ(rec.messages().value(0).icon(), unsigned(qm::MB_ICONSTOP));
    }
    // A selected contact row refuses too, even in a group.
    rec.clear();
    // The group is selected first, because the list shows the contacts of the selected group. On
    // its own this group would be a valid target, so the refusal comes from the selected contact.
    tab->groupTree()->setCurrentItem(node(kPersonalGroupName));
    tab->contactList()->selectContact(app.contacts().find(QStringLiteral("Keep")));
    click(tab.get(), "importButton");
    EXPECT_EQ(rec.texts(), QStringList { kSelectGroupForImport });
}

TEST_F(ImportIntoGroupTest, AGroupWithContactsAsksAndYesStops)
{
    // The question is whether to stop, so Yes ends the import before the dialog opens and No goes
    // on with it. The answer has to be set before the click that asks.
    rec.answer(qm::IDYES);
    importCsv(kPersonalGroupName, "Name,Phone,Extra,State\nNew,0412,x,NSW\n", false);
    EXPECT_EQ(rec.texts(), QStringList { kGroupNotEmpty });
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("New")));

    rec.clear();
    rec.answer(qm::IDNO);
    importCsv(kPersonalGroupName, "Name,Phone,Extra,State\nNew,0412,x,NSW\n");
    EXPECT_EQ(members(kPersonalGroupName), QStringList({ "Keep", "New" }));
}

TEST_F(ImportIntoGroupTest, NewContactsJoinTheGroupWithTheirFields)
{
    // "412345678.0" is a number the way a spreadsheet may write it: the ".0" has to go, and with
    // no leading zero to drop, +61 is put in front to give +61412345678.
    importCsv(QStringLiteral("Imported"),
        "Name,Phone,Extra,State\nAnna,412345678.0,x,NSW\nBo,61400111,y,VIC\nBo,61400111,y,VIC\n,,,\n");
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();
    EXPECT_EQ(members(QStringLiteral("Imported")), QStringList({ "Anna", "Bo" }));
    const ContactRecord* anna = app.contacts().find(QStringLiteral("Anna"));
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->Phone, QStringLiteral("+61412345678"));
    EXPECT_EQ(anna->Extra1, QStringLiteral("NSW"));
    // The list is up to date without the tab being opened again, so the import refreshed it.
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 2);
    // The second Bo is a duplicate, the empty row has no name.
    EXPECT_EQ(reportCounts, counts(2, 0, 1, 1));
    // Index 3 is the fourth row after the heading, hence row 5 of the file.
    EXPECT_EQ(previewed.value(3), QStringLiteral("5 | Refused |  |  |  | No contact name was given."));
    // Written through: a fresh load sees them.
    AllContacts stored;
    AllGroups groups;
    qm::Notices notices;
    ASSERT_TRUE(loadAddressBook(folder(), stored, groups, notices));
    EXPECT_EQ(groups.find(QStringLiteral("Imported"))->members.size(), 2);
}

TEST_F(ImportIntoGroupTest, ExistingContactsAreOverwrittenOrSkippedAsChosenInThePreview)
{
    const PreviewAction overwrite
        = [](CImportPreviewDlg* p) { QTest::mouseClick(child<QRadioButton>(p, "overwriteAllRadio"), Qt::LeftButton); };
    const PreviewAction skip = [](CImportPreviewDlg*) {};
    // Each case gives the stored phone, one CSV row and the choice in the preview, then the
    // preview line, the phone afterwards and the counts. Filling an empty field is no overwriting:
    // that row has a blank choice and is written even under skip all. An unchanged row is counted
    // as skipped.
    struct
    {
        const char* what;
        const char* phone;
        QByteArray row;
        PreviewAction choose;
        QString line; // the preview's line of row 2
        const char* phoneAfter;
        QString counts;
    } cases[] = {
        { "another phone, overwrite all", "+61411", "C,0422,x,\n", overwrite,
            "2 | Update | Overwrite | C | +61422 | Phone: +61411 to +61422", "+61422", counts(0, 1, 0, 0) },
        { "another phone, skip all", "+61411", "C,0422,x,\n", skip,
            "2 | Update | Skip | C | +61422 | Phone: +61411 to +61422", "+61411", counts(0, 0, 1, 0) },
        // A contact with no number at all would be left: refused as the
        // details dialog refuses it.
        { "an empty phone cell", "+61411", "C,,x,\n", overwrite,
            "2 | Refused |  | C |  | You must provide a valid phone number or valid fax number. ", "+61411",
            counts(0, 0, 0, 1) },
        { "an empty phone is filled even when skipping", "", "C,0422,x,\n", skip,
            "2 | Update |  | C | +61422 | Phone: (empty) to +61422", "+61422", counts(0, 1, 0, 0) },
        { "the same details", "+61422", "C,0422,x,\n", overwrite,
            "2 | Unchanged |  | C | +61422 | The contact already has these details.", "+61422", counts(0, 0, 1, 0) },
    };
    for (const auto& c : cases) {
        rec.clear();
        // The first case creates C; the later ones reset its phone both in memory and on disk, so
        // that each starts from its own number and the loaded book agrees with the files.
        if (ContactRecord* held = app.contacts().find(QStringLiteral("C"))) {
            held->Phone = QString::fromLatin1(c.phone);
            qm::Notices notices;
            writeContact(folder(), *held, notices);
        } else {
            addContact(QStringLiteral("C"), QString::fromLatin1(c.phone));
        }
        importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\n" + c.row, true, c.choose);
        EXPECT_EQ(previewed.value(0), c.line) << c.what;
        EXPECT_EQ(reportCounts, c.counts) << c.what;
        EXPECT_EQ(app.contacts().find(QStringLiteral("C"))->Phone, QLatin1String(c.phoneAfter)) << c.what;
        // An updated contact does not join the group.
        EXPECT_FALSE(app.groups().find(QStringLiteral("Imported"))->members.contains(QStringLiteral("C"))) << c.what;
        // Loaded afresh from the folder, so the phone is checked on disk as well as in memory; a
        // skipped or refused row must leave both alone.
        AllContacts stored;
        AllGroups groups;
        qm::Notices notices;
        loadAddressBook(folder(), stored, groups, notices);
        EXPECT_EQ(stored.find(QStringLiteral("C"))->Phone, QLatin1String(c.phoneAfter)) << c.what;
        EXPECT_EQ(rec.count(), 0) << c.what << rec.texts().join(u'\n').toStdString();
    }
}

TEST_F(ImportIntoGroupTest, PerRowChoicesAndCancelInThePreview)
{
    // All three start with +6100, so a changed number shows exactly which rows were written. E1's
    // 011 becomes +6111, and E3's 033 becomes +6133.
    for (const char* name : { "E1", "E2", "E3" })
        addContact(QString::fromLatin1(name), QStringLiteral("+6100"));
    const QByteArray csv = "Name,Phone,Extra,State\nN1,01,,\nE1,011,,\nE2,022,,\nE3,033,,\n";
    // Cancel in the preview writes nothing.
    const auto before = files();
    // The null choice makes importCsv cancel the preview after reading it.
    importCsv(QStringLiteral("Imported"), csv, true, nullptr);
    EXPECT_EQ(previewed.size(), 4);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("N1")));

    importCsv(QStringLiteral("Imported"), csv, true, [](CImportPreviewDlg* p) {
        // Switched to straight from skip all, so the boxes start unchecked: E2 is not touched here
        // and is still kept. N1 is row 0, which puts E1 at 1 and E3 at 3.
        QTest::mouseClick(child<QRadioButton>(p, "perRowRadio"), Qt::LeftButton);
        auto* model = child<QTableView>(p, "previewTable")->model();
        // E1 and E3 overwritten, E2 kept.
        model->setData(model->index(1, 2), Qt::Checked, Qt::CheckStateRole);
        model->setData(model->index(3, 2), Qt::Checked, Qt::CheckStateRole);
    });
    EXPECT_EQ(reportCounts, counts(1, 2, 1, 0));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E1"))->Phone, QStringLiteral("+6111"));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E2"))->Phone, QStringLiteral("+6100"));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E3"))->Phone, QStringLiteral("+6133"));
    // The updated E1 and E3 do not join the group; the new N1 does, so the list has one row.
    EXPECT_EQ(members(QStringLiteral("Imported")), QStringList({ "N1" }));
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 1);
}

TEST_F(ImportIntoGroupTest, TheReportSavesTheRefusedRows)
{
    const QString saved = profile.filePath(QStringLiteral("refused.csv"));
    const qm::SaveFileChooser previous
        = qm::setSaveFileChooser([saved](QWidget*, const QString& title, const QString&) -> std::optional<QString> {
              EXPECT_EQ(title, kSaveRefusedTitle);
              return saved;
          });
    // Saves while the report is open; importCsv clicks OK right after.
    onReport = [](CImportReportDlg* report) { click(report, "saveRefusedButton"); };
    importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\nGood,0412,,\nBad,12 34,,\n");
    // Put back after the import has returned, since the chooser is asked from within the report.
    qm::setSaveFileChooser(previous);
    EXPECT_EQ(reportCounts, counts(1, 0, 0, 1));
    // The saved file starts with a UTF-8 byte order mark, keeps the original columns and the phone
    // as typed, and adds Row and Reason. Row is 3, the place in the imported file after the
    // heading and Good, not the place in this one.
    EXPECT_EQ(readBytes(saved),
        "\xef\xbb\xbfName,Phone,Extra,State,Row,Reason\r\nBad,12 34,,,3,Invalid Phone Number. Ensure that the phone "
        "number is in an International format.\r\n");
}

TEST_F(ImportIntoGroupTest, UndoFromTheMenuGivesTheFilesBackAndShowsTheGroupAfresh)
{
    addContact(QStringLiteral("Old"), QStringLiteral("+611"));
    // Taken after Old was added, so giving the files back means returning to a book that still has
    // Old with +611.
    const auto before = files();
    importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\nN1,01,,\nN2,02,,\nOld,019,,\n", true,
        [](CImportPreviewDlg* p) { QTest::mouseClick(child<QRadioButton>(p, "overwriteAllRadio"), Qt::LeftButton); });
    // N1 and N2 joined the group; Old was updated to +6119 but is no member, so the list has two
    // rows.
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 2);
    EXPECT_NE(files(), before);

    rec.clear();
    rec.answer(qm::IDYES);
    runMenuCommand(qm::AddressBookCommand::UndoImport);
    // The figures are the two added contacts that were removed and the one updated contact that
    // got its details back.
    EXPECT_EQ(rec.texts(), QStringList({ kUndoQuestion, kUndoDone.arg(2).arg(1) }));
    EXPECT_EQ(rec.messages().value(1).icon(), unsigned(qm::MB_ICONINFORMATION));
    // Equal names and bytes: the undo must leave no extra file in the folder either.
    EXPECT_EQ(files(), before);
    EXPECT_EQ(app.contacts().find(QStringLiteral("Old"))->Phone, QStringLiteral("+611"));
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("N1")));
    // The list shows the group as it now is, without the contacts that went.
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 0);

    rec.clear();
    rec.answer(qm::IDYES);
    // The import can be undone once. The question still comes first, and that there is nothing
    // left is told after the Yes.
    runMenuCommand(qm::AddressBookCommand::UndoImport);
    EXPECT_EQ(rec.texts(), QStringList({ kUndoQuestion, kNothingToUndo }));
    EXPECT_EQ(rec.messages().value(1).icon(), unsigned(qm::MB_ICONSTOP));
}

TEST_F(ImportIntoGroupTest, UndoIsRefusedOnceTheContactsChanged)
{
    importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\nN1,01,,\n");
    // Changes the folder after the import, so putting the old files back would lose this contact.
    addContact(QStringLiteral("Later"));
    const auto changed = files();
    // No ends the matter right after the question, without the message about the changes; that
    // check follows a Yes.
    rec.answer(qm::IDNO);
    runMenuCommand(qm::AddressBookCommand::UndoImport);
    EXPECT_EQ(rec.texts(), QStringList({ kUndoQuestion }));
    rec.clear();
    rec.answer(qm::IDYES);
    runMenuCommand(qm::AddressBookCommand::UndoImport);
    EXPECT_EQ(rec.texts(), QStringList({ kUndoQuestion, kUndoChanged }));
    EXPECT_EQ(files(), changed);
    EXPECT_TRUE(app.contacts().contains(QStringLiteral("N1")));
}

// What the user sees while a long import runs.
class WatchedProgress : public qm::ProgressWindow
{
public:
    // The list belongs to the test and is held by pointer, because the window is gone when the
    // import ends and the texts are read after that. The opening text is recorded too, so text()
    // has an entry to return from the start.
    WatchedProgress(QStringList* texts, const QString& text) : m_texts(texts) { m_texts->append(text); }
    void setText(const QString& text) override { m_texts->append(text); }
    QString text() const override { return m_texts->last(); }
    void showOnTop() override { }

private:
    QStringList* m_texts;
};

// The rows go in batches of 500 at least; the progress follows each batch.
TEST_F(ImportIntoGroupTest, ProgressAfterEveryBatchAndTheWindowKeepsAnswering)
{
    QStringList texts;
    // The factory refers to the local list and is cleared at the end of the test for that reason.
    qm::setProgressWindowFactory(
        [&texts](const QString& text, QWidget*) { return std::make_unique<WatchedProgress>(&texts, text); });
    QWidget mainWindow;
    // The tab becomes a child of the main window, so that disabling the window covers it. The
    // parent has to be taken off again before the local window goes: Qt deletes children with
    // their parent, and the fixture owns the tab as well.
    tab->setParent(&mainWindow);
    app.setMainWindow(&mainWindow);
    // A timer that only fires when events are dispatched during the import.
    int ticks = 0;
    bool disabledDuring = false;
    QTimer timer;
    // The timer also fires in the event loops of the dialogs, so a tick counts while a progress
    // window exists. The flag keeps the state seen at the last such tick.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!texts.isEmpty() && qm::currentProgressWindow()) {
            ++ticks;
            disabledDuring = !mainWindow.isEnabled();
        }
    });
    // An interval of 0 fires on each pass of the event loop, so even a short dispatch between two
    // batches is noticed.
    timer.start(0);

    QByteArray csv = "Name,Phone,Extra,State\n";
    // The names P1 to P1200 are all different and new, so none is skipped as a duplicate. The 1200
    // rows make batches of 500, 500 and 200.
    for (int i = 1; i <= 1200; ++i)
        csv += "P" + QByteArray::number(i) + ",04" + QByteArray::number(i) + ",,\n";
    importCsv(QStringLiteral("Imported"), csv);

    // The first text is the one the window was created with; the others give the running total
    // after each batch, ending with the short last one.
    EXPECT_EQ(texts,
        QStringList({ kImporting, kImportingCount.arg(500).arg(1200), kImportingCount.arg(1000).arg(1200),
            kImportingCount.arg(1200).arg(1200) }));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(disabledDuring);
    // The window must be usable again and the progress gone once the import has returned.
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
    EXPECT_EQ(app.groups().find(QStringLiteral("Imported"))->members.size(), 1200);
    app.setMainWindow(nullptr);
    qm::setProgressWindowFactory({});
    tab->setParent(nullptr);
}

} // namespace

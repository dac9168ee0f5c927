#include "AddressBookUi.h"
#include "ImportFiles.h"
#include "WaitUntil.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CContactListCtrl.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "base/Progress.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"
#include "import/CImportContactsDlg.h"
#include "import/ContactUpdate.h"
#include "import/ImportIntoGroup.h"
#include "import/ImportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

using namespace qm::importtext;

QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Answers the open-file dialog with one path while it lives.
class ChosenFile
{
public:
    explicit ChosenFile(std::optional<QString> path)
    {
        m_previous = qm::setContactFileChooser([this, path](QWidget*, const QString& title, const QString& filter) {
            m_title = title;
            m_filter = filter;
            return path;
        });
    }
    ~ChosenFile() { qm::setContactFileChooser(m_previous); }
    QString m_title;
    QString m_filter;

private:
    qm::ContactFileChooser m_previous;
};

class ImportDialogTest : public AddressBookUiTest
{
protected:
    QString writeCsv(const QByteArray& text)
    {
        const QString path = profile.filePath(QStringLiteral("contacts.csv"));
        writeBytes(path, text);
        return path;
    }

    CImportContactsDlg dialog;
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
    EXPECT_EQ(child<QComboBox>(&dialog, "phoneCombo")->currentIndex(), -1);

    typeInto(&dialog, "sourceTextEdit", QStringLiteral("Sheet1"));
    source->setCurrentIndex(0);
    EXPECT_EQ(label->text(), kCsvSeparatorLabel);
    EXPECT_EQ(text->text(), QStringLiteral(","));
    EXPECT_EQ(text->accessibleName(), QStringLiteral("Separators to use"));
    source->setCurrentIndex(1);
    EXPECT_EQ(label->text(), kSheetNameLabel);
    EXPECT_EQ(text->text(), QString());
}

TEST_F(ImportDialogTest, ChosenFileEnablesLoadAndLoadFillsTheCombos)
{
    const QString path = writeCsv("Name , Surname,Phone,State\r\nAnna,Smith,0412,NSW\r\n");
    child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(0);
    {
        ChosenFile none(std::nullopt);
        click(&dialog, "browseButton");
        EXPECT_EQ(none.m_title, kChooseFileTitle);
        EXPECT_FALSE(child<QPushButton>(&dialog, "loadButton")->isEnabled());
    }
    ChosenFile chosen(path);
    click(&dialog, "browseButton");
    EXPECT_EQ(child<QLineEdit>(&dialog, "fileEdit")->text(), path);
    ASSERT_TRUE(child<QPushButton>(&dialog, "loadButton")->isEnabled());
    click(&dialog, "loadButton");
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();

    const QStringList headings { "Name", "Surname", "Phone", "State" };
    for (const char* name : { "nameCombo", "surnameCombo" }) {
        auto* combo = child<QComboBox>(&dialog, name);
        EXPECT_EQ(comboItems(combo), QStringList { kNoneEntry } + headings) << name;
        EXPECT_EQ(combo->currentIndex(), 0) << name;
    }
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
    EXPECT_FALSE(import->isEnabled());
    EXPECT_EQ(phone->count(), 0);
}

TEST_F(ImportDialogTest, LoadRefusals)
{
    struct
    {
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
        child<QComboBox>(&dialog, "sourceCombo")->setCurrentIndex(c.source);
        child<QLineEdit>(&dialog, "sourceTextEdit")->setText(QString::fromLatin1(c.sheetOrSeparator));
        child<QLineEdit>(&dialog, "fileEdit")->setText(path);
        child<QPushButton>(&dialog, "loadButton")->setEnabled(true);
        click(&dialog, "loadButton");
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
    qm::setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(),
        qm::siteUrl(QStringLiteral("http")).toString()
            + QStringLiteral("/faq/index.php?action=article&cat_id=003&id=37"));
    EXPECT_EQ(rec.count(), 0);
}

// The Contacts tab with a group to import into and a CSV to import.
class ImportIntoGroupTest : public AddressBookUiTest
{
protected:
    void SetUp() override
    {
        addContact(QStringLiteral("Keep"));
        addGroup(kPersonalGroupName, { QStringLiteral("Keep") });
        addGroup(QStringLiteral("Imported"));
        addGroup(QStringLiteral("Contacts"));
        tab = std::make_unique<CAddressBookDlg>(book());
        // As the main window does.
        QObject::connect(tab.get(), &CAddressBookDlg::importRequested, tab.get(),
            [this] { qm::importIntoGroup(*tab, app.addressBookContext()); });
    }

    QTreeWidgetItem* node(const QString& name) const
    {
        for (int i = 0; i < tab->rootNode()->childCount(); ++i) {
            if (tab->rootNode()->child(i)->text(0) == name)
                return tab->rootNode()->child(i);
        }
        return nullptr;
    }

    // Imports text into the group: Name, Phone and State columns, State as Extra 1.
    void importCsv(const QString& group, const QByteArray& text, bool expectDialog = true)
    {
        tab->groupTree()->setCurrentItem(node(group));
        const QString path = profile.filePath(QStringLiteral("import.csv"));
        writeBytes(path, text);
        bool shown = false;
        if (expectDialog) {
            onNextModal<CImportContactsDlg>([&shown, path](CImportContactsDlg* dialog) {
                shown = true;
                child<QComboBox>(dialog, "sourceCombo")->setCurrentIndex(0);
                ChosenFile chosen(path);
                click(dialog, "browseButton");
                click(dialog, "loadButton");
                child<QComboBox>(dialog, "nameCombo")->setCurrentIndex(1);
                child<QComboBox>(dialog, "phoneCombo")->setCurrentIndex(1);
                child<QComboBox>(dialog, "extra1Combo")->setCurrentIndex(4);
                click(dialog, "importButton");
                if (dialog->isVisible())
                    dialog->reject();
            });
        }
        click(tab.get(), "importButton");
        EXPECT_EQ(shown, expectDialog);
    }

    QStringList members(const QString& group)
    {
        QStringList names = app.groups().find(group)->members.keys();
        names.sort();
        return names;
    }

    QStringList questions() const
    {
        QStringList texts;
        for (const auto& message : rec.messages()) {
            if (message.buttons() == qm::MB_YESNOCANCEL)
                texts << message.text;
        }
        return texts;
    }

    std::unique_ptr<CAddressBookDlg> tab;
};

TEST_F(ImportIntoGroupTest, RefusedWhereContactsCannotBeImported)
{
    for (QTreeWidgetItem* where : { tab->rootNode(), node(QStringLiteral("Contacts")) }) {
        rec.clear();
        tab->groupTree()->setCurrentItem(where);
        click(tab.get(), "importButton");
        EXPECT_EQ(rec.texts(), QStringList { kSelectGroupForImport }) << where->text(0).toStdString();
        EXPECT_EQ(rec.messages().value(0).icon(), unsigned(qm::MB_ICONSTOP));
    }
    // A selected contact row refuses too, even in a group.
    rec.clear();
    tab->groupTree()->setCurrentItem(node(kPersonalGroupName));
    tab->contactList()->selectContact(app.contacts().find(QStringLiteral("Keep")));
    click(tab.get(), "importButton");
    EXPECT_EQ(rec.texts(), QStringList { kSelectGroupForImport });
}

TEST_F(ImportIntoGroupTest, AGroupWithContactsAsksAndYesStops)
{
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
    importCsv(QStringLiteral("Imported"),
        "Name,Phone,Extra,State\nAnna,412345678.0,x,NSW\nBo,61400111,y,VIC\nBo,61400111,y,VIC\n,,,\n");
    EXPECT_EQ(rec.count(), 0) << rec.texts().join(u'\n').toStdString();
    EXPECT_EQ(members(QStringLiteral("Imported")), QStringList({ "Anna", "Bo" }));
    const ContactRecord* anna = app.contacts().find(QStringLiteral("Anna"));
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->Phone, QStringLiteral("+61412345678"));
    EXPECT_EQ(anna->Extra1, QStringLiteral("NSW"));
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 2);
    // Written through: a fresh load sees them.
    AllContacts stored;
    AllGroups groups;
    qm::Notices notices;
    ASSERT_TRUE(loadAddressBook(folder(), stored, groups, notices));
    EXPECT_EQ(groups.find(QStringLiteral("Imported"))->members.size(), 2);
}

TEST_F(ImportIntoGroupTest, ExistingContactsAreReportedAndOverwrittenOrSkipped)
{
    struct
    {
        const char* what;
        const char* phone;
        QByteArray row;
        int answer; // 0: no question expected
        QString question;
        const char* phoneAfter;
    } cases[] = {
        { "another phone, Yes", "+61411", "C,0422,x,\n", qm::IDYES,
            qm::import::overwriteQuestion(
                QStringLiteral("C"), QStringLiteral("Phone Number: [ +61411 ] to [ +61422 ]")),
            "+61422" },
        { "another phone, No", "+61411", "C,0422,x,\n", qm::IDNO, {}, "+61411" },
        { "an empty phone cell, Yes", "+61411", "C,,x,\n", qm::IDYES,
            qm::import::overwriteQuestion(QStringLiteral("C"), QStringLiteral("Phone Number: [ +61411 ] to [ ]")), "" },
        { "an empty phone is filled without a question", "", "C,0422,x,\n", 0, {}, "+61422" },
        { "the same details: nothing to ask", "+61422", "C,0422,x,\n", 0, {}, "+61422" },
    };
    for (const auto& c : cases) {
        rec.clear();
        if (ContactRecord* held = app.contacts().find(QStringLiteral("C"))) {
            held->Phone = QString::fromLatin1(c.phone);
            qm::Notices notices;
            writeContact(folder(), *held, notices);
        } else {
            addContact(QStringLiteral("C"), QString::fromLatin1(c.phone));
        }
        if (c.answer)
            rec.answer(c.answer);
        importCsv(QStringLiteral("Imported"), "Name,Phone,Extra,State\n" + c.row);
        const QStringList asked = questions();
        EXPECT_EQ(asked.size(), c.answer ? 1 : 0) << c.what;
        if (!c.question.isEmpty()) {
            EXPECT_EQ(asked.value(0), c.question) << c.what;
        }
        EXPECT_EQ(app.contacts().find(QStringLiteral("C"))->Phone, QLatin1String(c.phoneAfter)) << c.what;
        // An updated contact does not join the group.
        EXPECT_FALSE(app.groups().find(QStringLiteral("Imported"))->members.contains(QStringLiteral("C"))) << c.what;
        AllContacts stored;
        AllGroups groups;
        qm::Notices notices;
        loadAddressBook(folder(), stored, groups, notices);
        EXPECT_EQ(stored.find(QStringLiteral("C"))->Phone, QLatin1String(c.phoneAfter)) << c.what;
    }
}

TEST_F(ImportIntoGroupTest, CancelAtTheThirdQuestionKeepsWhatWasImported)
{
    for (const char* name : { "E1", "E2", "E3", "E4" })
        addContact(QString::fromLatin1(name), QStringLiteral("+6100"));
    rec.answer(qm::IDYES);
    rec.answer(qm::IDNO);
    rec.answer(qm::IDCANCEL);
    importCsv(QStringLiteral("Imported"),
        "Name,Phone,Extra,State\nN1,01,,\nE1,011,,\nN2,02,,\nE2,022,,\nE3,033,,\nN3,03,,\nE4,044,,\n");
    ASSERT_EQ(questions().size(), 3);
    EXPECT_EQ(rec.texts().last(), kImportCancelled);
    EXPECT_EQ(rec.messages().last().icon(), unsigned(qm::MB_ICONSTOP));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E1"))->Phone, QStringLiteral("+6111"));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E2"))->Phone, QStringLiteral("+6100"));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E3"))->Phone, QStringLiteral("+6100"));
    EXPECT_EQ(app.contacts().find(QStringLiteral("E4"))->Phone, QStringLiteral("+6100"));
    EXPECT_EQ(members(QStringLiteral("Imported")), QStringList({ "N1", "N2" }));
    EXPECT_FALSE(app.contacts().contains(QStringLiteral("N3")));
    // The group's list is shown again with what came in.
    EXPECT_EQ(tab->contactList()->model()->rowCount(), 2);
}

// What the user sees while a long import runs.
class WatchedProgress : public qm::ProgressWindow
{
public:
    WatchedProgress(QStringList* texts, const QString& text) : m_texts(texts) { m_texts->append(text); }
    void setText(const QString& text) override { m_texts->append(text); }
    QString text() const override { return m_texts->last(); }
    void showOnTop() override { }

private:
    QStringList* m_texts;
};

TEST_F(ImportIntoGroupTest, ProgressEveryTwentyEntriesAndTheWindowKeepsAnswering)
{
    QStringList texts;
    qm::setProgressWindowFactory(
        [&texts](const QString& text, QWidget*) { return std::make_unique<WatchedProgress>(&texts, text); });
    QWidget mainWindow;
    tab->setParent(&mainWindow);
    app.setMainWindow(&mainWindow);
    // A timer that only fires when events are dispatched during the import.
    int ticks = 0;
    bool disabledDuring = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!texts.isEmpty()) {
            ++ticks;
            disabledDuring = !mainWindow.isEnabled();
        }
    });
    timer.start(0);

    QByteArray csv = "Name,Phone,Extra,State\n";
    for (int i = 1; i <= 45; ++i)
        csv += "P" + QByteArray::number(i) + ",04" + QByteArray::number(i) + ",,\n";
    importCsv(QStringLiteral("Imported"), csv);

    EXPECT_EQ(texts, QStringList({ kImporting, kImportingCount.arg(20).arg(45), kImportingCount.arg(40).arg(45) }));
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
    EXPECT_EQ(app.groups().find(QStringLiteral("Imported"))->members.size(), 45);
    app.setMainWindow(nullptr);
    qm::setProgressWindowFactory({});
    tab->setParent(nullptr);
}

} // namespace

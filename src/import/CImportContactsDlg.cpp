/*
 * Lets the user pick a contact source, load its column headings, map columns to contact fields and
 * turn the rows into an import plan that a preview confirms. Handlers copy the controls into
 * m_source and m_mapping through readControls, and the qm::import functions work from those two
 * fields. Control runs from choosing a file, which also lists a workbook's sheets, to onLoad,
 * which fills the column combos from the headings, and then to onImport, which opens the source
 * again and builds m_plan. Import starts disabled and is enabled once canImport accepts a mapping.
 * The open-file dialog sits behind a seam, so a test can put its own chooser there.
 */
#include "import/CImportContactsDlg.h"

#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/Site.h"
#include "import/CImportPreviewDlg.h"
#include "import/CSheetReader.h"
#include "import/ImportText.h"
#include "import/SheetProcess.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// One seam serves the whole process: the function-local static is built on first use, with the
// real file dialog as its default chooser, and a chooser installed later is seen by every dialog.
PathChooserSeam& openSeam()
{
    // getOpenFileName only accepts a file that exists.
    static PathChooserSeam seam([](QWidget* owner, const QString& title, const QString& filter) {
        // A cancelled dialog returns an empty string, which becomes nullopt so that onBrowse can
        // tell a cancel from a path.
        const QString path = QFileDialog::getOpenFileName(owner, title, QString(), filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    });
    return seam;
}

std::optional<QString> chooseFile(QWidget* owner, const QString& title, const QString& filter)
{
    return openSeam().choose(owner, title, filter);
}

} // namespace

// The replacement stays in force after the calling test ends, so keep the returned chooser and
// install it again afterwards.
ContactFileChooser setContactFileChooser(ContactFileChooser chooser)
{
    return openSeam().install(std::move(chooser));
}

} // namespace qm

namespace {

using qm::import::SourceKind;

// Ties the label's mnemonic to buddy and names buddy for screen readers from the same text,
// without the mnemonic and colon: "File to im&port:" gives "File to import". This overwrites a
// name set earlier, which is why combos made with an empty name get theirs here.
QLabel* makeLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

QLabel* makeNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would
// then click one of them. With that off, Enter in the file field only ends the editing, which
// lists the sheets.
QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

// The colon is dropped from the accessible name as well, because a caption may lead into a
// neighbouring field, as the translate check does with the country code.
QCheckBox* makeCheck(const QString& text, const char* objectName, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(objectName));
    check->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return check;
}

} // namespace

// Controls are connected only after createControls has set their starting values, so no handler
// runs on a half-built dialog. The closing onSourceChanged call then does by hand what the missed
// signals would have done. Only a reference to contacts is kept, so it must outlive the dialog.
CImportContactsDlg::CImportContactsDlg(const AllContacts& contacts, const QString& groupName, QWidget* parent)
    : QDialog(parent), m_contacts(contacts), m_groupName(groupName)
{
    setObjectName(QStringLiteral("CImportContactsDlg"));
    setWindowTitle(qm::importtext::kDialogTitle);
    createControls();
    connectControls();
    m_loadButton->setEnabled(false);
    m_importButton->setEnabled(false);
    onSourceChanged();
}

// Path and query are set separately because setPath would encode a '?' as part of the path. An
// address "a?b=1" gives the path "a" and the query "b=1". The split relies on the '?' being there.
QUrl CImportContactsDlg::helpUrl()
{
    QUrl url = qm::siteUrl(QStringLiteral("http"));
    const QString address = qm::linkAddress(qm::importtext::kHelpPath);
    const qsizetype query = address.indexOf(u'?');
    url.setPath(address.left(query));
    url.setQuery(address.mid(query + 1));
    return url;
}

QComboBox* CImportContactsDlg::makeCombo(const char* objectName, const QString& accessibleName)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(objectName));
    combo->setAccessibleName(accessibleName);
    // Together with the policy below this fixes the width hint at 16 characters, so long column
    // headings loaded later don't widen the dialog.
    combo->setMinimumContentsLength(16);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

void CImportContactsDlg::createControls()
{
    m_sourceCombo = makeCombo("sourceCombo", QCoreApplication::translate("CImportContactsDlg", "Import from"));
    // The order of these items must match the SourceKind values, since readControls casts the
    // current index straight to SourceKind.
    m_sourceCombo->addItems({ qm::import::kCsvSourceLabel, qm::import::kExcelSourceLabel });
    m_sourceCombo->setCurrentIndex(int(SourceKind::ExcelFile));
    m_sourceTextCombo = makeCombo("sourceTextCombo", QString());
    m_sourceTextCombo->setEditable(true);
    // Typed text is not added to the list, so the drop-down holds only the names that
    // fillSheetNames put there.
    m_sourceTextCombo->setInsertPolicy(QComboBox::NoInsert);
    // The inner edit exists only once the combo is editable; before setEditable, lineEdit()
    // returns null.
    m_sourceTextEdit = m_sourceTextCombo->lineEdit();
    m_sourceTextEdit->setObjectName(QStringLiteral("sourceTextEdit"));
    m_sourceTextLabel = makeLabel(qm::importtext::kSheetNameLabel, m_sourceTextCombo, this);
    m_sourceTextLabel->setObjectName(QStringLiteral("sourceTextLabel"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_browseButton = makeButton(QStringLiteral("..."), "browseButton", this);
    // Replaces the name makeButton took from the caption, as "..." tells a screen reader nothing.
    m_browseButton->setAccessibleName(QCoreApplication::translate("CImportContactsDlg", "Choose the file to import"));
    m_loadButton
        = makeButton(QCoreApplication::translate("CImportContactsDlg", "&Load the Contacts File"), "loadButton", this);

    auto* sourceBox = new QGroupBox(QCoreApplication::translate("CImportContactsDlg", "Source Details:"), this);
    auto* sourceGrid = new QGridLayout(sourceBox);
    sourceGrid->addWidget(
        makeLabel(QCoreApplication::translate("CImportContactsDlg", "Import &from:"), m_sourceCombo, this), 0, 0);
    m_sourceCombo->setAccessibleName(QCoreApplication::translate("CImportContactsDlg", "Import from"));
    sourceGrid->addWidget(m_sourceCombo, 0, 1);
    sourceGrid->addWidget(m_sourceTextLabel, 0, 2);
    sourceGrid->addWidget(m_sourceTextCombo, 0, 3);
    sourceGrid->addWidget(
        makeLabel(QCoreApplication::translate("CImportContactsDlg", "File to im&port:"), m_fileEdit, this), 1, 0);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileEdit, 1);
    fileRow->addWidget(m_browseButton);
    sourceGrid->addLayout(fileRow, 1, 1, 1, 3);
    m_encodingCombo = makeCombo("encodingCombo", QString());
    // Here too the index is the value: readControls casts it to TextEncoding, so encodingNames
    // must list the encodings in enum order.
    m_encodingCombo->addItems(qm::import::encodingNames());
    m_encodingLabel = makeLabel(QCoreApplication::translate("CImportContactsDlg", "&Encoding:"), m_encodingCombo, this);
    sourceGrid->addWidget(m_encodingLabel, 2, 0);
    sourceGrid->addWidget(m_encodingCombo, 2, 1);
    sourceGrid->addWidget(makeNote(qm::importtext::kHeadingsNote, this), 3, 0, 1, 3);
    sourceGrid->addWidget(m_loadButton, 3, 3);

    m_smsCheck = makeCheck(QCoreApplication::translate("CImportContactsDlg", "Supports &SMS"), "smsCheck", this);
    m_mediaCheck = makeCheck(
        QCoreApplication::translate("CImportContactsDlg", "Supports &Media (WAP and/or MMS)"), "mediaCheck", this);
    m_nameCombo = makeCombo("nameCombo", QString());
    m_surnameCombo = makeCombo("surnameCombo", QString());
    m_clientIdCombo = makeCombo("clientIdCombo", QString());
    m_phoneCombo = makeCombo("phoneCombo", QString());
    m_translateCheck = makeCheck(
        QCoreApplication::translate("CImportContactsDlg", "&Translate local mobile numbers to international code:"),
        "translateCheck", this);
    m_countryCodeEdit = new QLineEdit(this);
    m_countryCodeEdit->setObjectName(QStringLiteral("countryCodeEdit"));
    m_countryCodeEdit->setAccessibleName(QCoreApplication::translate("CImportContactsDlg", "Country code"));
    m_countryCodeEdit->setMaxLength(8);

    auto* importBox = new QGroupBox(QCoreApplication::translate("CImportContactsDlg", "Import Details:"), this);
    auto* importGrid = new QGridLayout(importBox);
    importGrid->addWidget(m_smsCheck, 0, 0, 1, 2);
    importGrid->addWidget(m_mediaCheck, 0, 2, 1, 4);
    importGrid->addWidget(
        makeLabel(QCoreApplication::translate("CImportContactsDlg", "Column for the &Name:"), m_nameCombo, this), 1, 0);
    importGrid->addWidget(m_nameCombo, 1, 1);
    importGrid->addWidget(
        makeLabel(QCoreApplication::translate("CImportContactsDlg", "S&urname:"), m_surnameCombo, this), 1, 2);
    importGrid->addWidget(m_surnameCombo, 1, 3);
    importGrid->addWidget(
        makeLabel(QCoreApplication::translate("CImportContactsDlg", "Client I&d.:"), m_clientIdCombo, this), 1, 4);
    importGrid->addWidget(m_clientIdCombo, 1, 5);
    importGrid->addWidget(makeLabel(QCoreApplication::translate("CImportContactsDlg", "Column for the P&hone Number:"),
                              m_phoneCombo, this),
        2, 0);
    importGrid->addWidget(m_phoneCombo, 2, 1);
    importGrid->addWidget(m_translateCheck, 2, 2, 1, 3);
    importGrid->addWidget(m_countryCodeEdit, 2, 5);

    const QUrl help = helpUrl();
    m_helpLink = new CFlatButton(qm::linkCaption(help), this);
    m_helpLink->setKind(CFlatButton::kLinkKind);
    m_helpLink->setObjectName(QStringLiteral("helpLink"));
    m_helpLink->setAccessibleName(help.toString());
    m_helpLink->setAutoDefault(false);
    importGrid->addWidget(makeNote(qm::importtext::kPhoneNote, this), 3, 0, 1, 6);
    importGrid->addWidget(m_helpLink, 4, 0, 1, 6);

    for (int i = 0; i < ImportEntry::kExtraCount; ++i) {
        // The local array keeps the bytes alive during the call; makeCombo copies them into a
        // QString, so nothing points at them afterwards.
        const QByteArray name = "extra" + QByteArray::number(i + 1) + "Combo";
        QComboBox* combo = makeCombo(name.constData(), QString());
        m_extraCombos[std::size_t(i)] = combo;
        const QString text = i == 0 ? QCoreApplication::translate("CImportContactsDlg", "Column for the Extra &1:")
                                    : QCoreApplication::translate("CImportContactsDlg", "Extra &%1:").arg(i + 1);
        // Three label and combo pairs go on a grid row: index 4 would land in row 5 + 4 / 3 = 6,
        // with its label in column 2 and its combo in column 3. The note below takes row 7, so
        // rows 5 and 6 have room for six extras at most.
        importGrid->addWidget(makeLabel(text, combo, this), 5 + i / 3, (i % 3) * 2);
        importGrid->addWidget(combo, 5 + i / 3, (i % 3) * 2 + 1);
    }
    importGrid->addWidget(makeNote(qm::importtext::kExtraNote, this), 7, 0, 1, 6);

    m_importButton
        = makeButton(QCoreApplication::translate("CImportContactsDlg", "&Import the Contacts"), "importButton", this);
    m_cancelButton = makeButton(QCoreApplication::translate("CImportContactsDlg", "&Cancel"), "cancelButton", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sourceBox);
    layout->addWidget(importBox);
    layout->addLayout(buttons);

    m_smsCheck->setChecked(true);
    m_mediaCheck->setChecked(true);
    m_translateCheck->setChecked(true);
    // Shows the default that m_mapping was built with, so the first readControls gets a value to
    // read back instead of blanking it.
    m_countryCodeEdit->setText(m_mapping.countryCode);
    clearCombos();
}

void CImportContactsDlg::connectControls()
{
    connect(m_sourceCombo, &QComboBox::currentIndexChanged, this, &CImportContactsDlg::onSourceChanged);
    connect(m_browseButton, &QPushButton::clicked, this, &CImportContactsDlg::onBrowse);
    // A path typed in offers its sheets too.
    connect(m_fileEdit, &QLineEdit::editingFinished, this, &CImportContactsDlg::fillSheetNames);
    // The client id and extra combos are left out: changing them runs no handler, and onImport
    // picks up their values through readControls. For the combos listed here the signal also fires
    // when code changes the index, so clearing or filling them runs onSelectionChanged.
    for (QComboBox* combo : { m_nameCombo, m_surnameCombo, m_phoneCombo })
        connect(combo, &QComboBox::currentIndexChanged, this, &CImportContactsDlg::onSelectionChanged);
    // Unlike toggled, clicked is emitted only when the user acts, not by setChecked.
    for (QCheckBox* check : { m_smsCheck, m_mediaCheck, m_translateCheck })
        connect(check, &QCheckBox::clicked, this, &CImportContactsDlg::onSelectionChanged);
    connect(m_loadButton, &QPushButton::clicked, this, &CImportContactsDlg::onLoad);
    connect(m_importButton, &QPushButton::clicked, this, &CImportContactsDlg::onImport);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies every choice into the two structs, so code that follows must call this first or it works
// on old values. A combo without a selection gives -1, which is how an unchosen column reaches
// canImport.
void CImportContactsDlg::readControls()
{
    m_source.kind = SourceKind(m_sourceCombo->currentIndex());
    m_source.text = m_sourceTextEdit->text();
    m_source.filePath = m_fileEdit->text();
    m_source.encoding = qm::import::TextEncoding(m_encodingCombo->currentIndex());
    m_mapping.sms = m_smsCheck->isChecked();
    m_mapping.media = m_mediaCheck->isChecked();
    m_mapping.nameIndex = m_nameCombo->currentIndex();
    m_mapping.surnameIndex = m_surnameCombo->currentIndex();
    m_mapping.clientIdIndex = m_clientIdCombo->currentIndex();
    m_mapping.phoneIndex = m_phoneCombo->currentIndex();
    for (int i = 0; i < ImportEntry::kExtraCount; ++i)
        m_mapping.extraIndex[std::size_t(i)] = m_extraCombos[std::size_t(i)]->currentIndex();
    m_mapping.translate = m_translateCheck->isChecked();
    m_mapping.countryCode = m_countryCodeEdit->text();
}

// Writes back only the source half; the column mapping goes from the controls to m_mapping and
// never the other way. Setting the file text here doesn't emit editingFinished, so it starts no
// sheet listing of its own.
void CImportContactsDlg::writeControls()
{
    m_sourceTextLabel->setText(qm::import::sourceTextLabel(m_source.kind));
    m_sourceTextEdit->setAccessibleName(m_sourceTextLabel->text().remove(u':'));
    m_sourceTextCombo->setAccessibleName(m_sourceTextEdit->accessibleName());
    m_sourceTextEdit->setText(m_source.text);
    m_fileEdit->setText(m_source.filePath);
    // Only a text file has an encoding to choose.
    const bool text = m_source.kind == SourceKind::CsvFile;
    m_encodingCombo->setEnabled(text);
    m_encodingLabel->setEnabled(text);
}

std::function<void()> CImportContactsDlg::waiting()
{
    // Clicks and keys are held back, not dropped: Qt delivers them once events are processed
    // without this flag. The lambda captures nothing, so it doesn't depend on the dialog's
    // lifetime.
    return [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

// Does nothing for a text file, an empty path or the file already listed, as editingFinished also
// comes when the field merely loses focus. Clear m_sheetsOf to force a new listing.
void CImportContactsDlg::fillSheetNames()
{
    const QString file = m_fileEdit->text();
    const bool workbook = SourceKind(m_sourceCombo->currentIndex()) == SourceKind::ExcelFile;
    if (!workbook || file.isEmpty() || file == m_sheetsOf)
        return;
    // Must be read before clear(), which empties the edit of an editable combo along with its
    // list.
    const QString typed = m_sourceTextEdit->text();
    m_sourceTextCombo->clear();
    // Set before the listing and kept even if it fails, so a file that can't be listed isn't
    // opened again each time the field loses focus.
    m_sheetsOf = file;
    QStringList names;
    QString error;
    qm::sheetprocess::Options options;
    options.waiting = waiting();
    // A file that is no workbook lists nothing; Load says why.
    if (qm::sheetprocess::listSheets(file, &names, &error, options))
        m_sourceTextCombo->addItems(names);
    // Adding items to an empty combo selects the first one. Dropping that selection also blanks
    // the edit, so the text has to be set after this. With sheets "A" and "B", a blank field
    // becomes "A" while a typed "B" stays; with no sheets, value(0) gives an empty string.
    m_sourceTextCombo->setCurrentIndex(-1);
    // The first sheet unless the user typed one already.
    m_sourceTextEdit->setText(typed.trimmed().isEmpty() ? names.value(0) : typed);
}

void CImportContactsDlg::clearCombos()
{
    for (QComboBox* combo : { m_nameCombo, m_surnameCombo, m_clientIdCombo, m_phoneCombo })
        combo->clear();
    for (QComboBox* combo : m_extraCombos)
        combo->clear();
}

// The order matters. Reading first keeps the typed file path, which writeControls puts back.
// Clearing the combo also empties its edit, so writeControls must come later to show the new
// kind's default text. fillSheetNames runs last because it looks at that text and replaces it only
// when it is blank.
void CImportContactsDlg::onSourceChanged()
{
    readControls();
    m_source.text = qm::import::defaultSourceText(m_source.kind);
    // A separator list holds no sheet names.
    m_sourceTextCombo->clear();
    m_sheetsOf.clear();
    writeControls();
    fillSheetNames();
}

void CImportContactsDlg::onBrowse()
{
    const auto path = qm::chooseFile(this, qm::importtext::kChooseFileTitle, qm::importtext::kChooseFileFilter);
    if (!path)
        return;
    // setText doesn't emit editingFinished, so the sheets have to be listed by an explicit call.
    m_fileEdit->setText(*path);
    fillSheetNames();
    m_loadButton->setEnabled(true);
    m_importButton->setEnabled(false);
    for (QComboBox* combo : { m_nameCombo, m_surnameCombo, m_phoneCombo })
        combo->clear();
}

void CImportContactsDlg::onSelectionChanged()
{
    readControls();
    if (qm::import::canImport(m_mapping))
        m_importButton->setEnabled(true);
    // The code is used only for translating numbers, so its field follows the check box.
    m_countryCodeEdit->setEnabled(m_mapping.translate);
}

void CImportContactsDlg::onLoad()
{
    readControls();
    // Clearing a combo that had a selection changes its index to -1 and so runs
    // onSelectionChanged, which may enable Import. That is why the button is switched off after
    // this and not before.
    clearCombos();
    // Without column choices an enabled import would map nothing.
    m_importButton->setEnabled(false);
    qm::import::LoadFailure failure = qm::import::LoadFailure::None;
    QString message;
    const auto headings = qm::import::loadHeadings(m_source, &failure, &message, waiting());
    if (!headings) {
        // A missing sheet name is the one failure the user can mend in this field, so the focus is
        // waiting there when the message closes.
        if (failure == qm::import::LoadFailure::EmptySheetName)
            m_sourceTextEdit->setFocus();
        qm::messageBox(message, qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    m_headings = *headings;
    const qm::import::ColumnChoices choices = qm::import::columnChoices(m_headings);
    // The phone combo first: a filled combo selects its first entry, which
    // must not count as the user's choice of a phone column.
    m_phoneCombo->addItems(choices.phoneEntries);
    // From here on phoneIndex reads as -1, so the handler calls set off by filling the name combos
    // below see no phone column chosen.
    m_phoneCombo->setCurrentIndex(-1);
    m_nameCombo->addItems(choices.nameEntries);
    m_surnameCombo->addItems(choices.nameEntries);
    m_clientIdCombo->addItems(choices.clientIdEntries);
    for (QComboBox* combo : m_extraCombos)
        combo->addItems(choices.clientIdEntries);
    for (QComboBox* combo : { m_nameCombo, m_surnameCombo, m_clientIdCombo })
        combo->setCurrentIndex(0);
    for (QComboBox* combo : m_extraCombos)
        combo->setCurrentIndex(0);
}

void CImportContactsDlg::onImport()
{
    readControls();
    // An enabled button doesn't prove that the present choices are valid, since onSelectionChanged
    // only ever switches it on. The mapping is therefore tested again.
    if (!qm::import::canImport(m_mapping))
        return;
    // Nothing of the file but its headings is kept from onLoad, so the rows are read afresh, from
    // the source the controls show now.
    CSheetReader reader = qm::import::openSource(m_source, waiting());
    if (!reader.isOpen()) {
        qm::messageBox(reader.lastError(), qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    // The rows are converted by the mapping and then planned against the existing contacts. C++
    // doesn't fix the order in which arguments are evaluated, so convertAllRows and headingNames,
    // which share the reader, must not depend on which runs first.
    m_plan = qm::import::planImport(qm::import::convertAllRows(reader, m_mapping), m_contacts,
        qm::import::extraHeadings(m_headings, m_mapping), m_groupName, reader.headingNames());
    // The preview gets m_plan itself, not a copy. After a cancel m_plan still holds the rejected
    // plan until the next import replaces it, so callers should use plan() only when this dialog
    // was accepted.
    CImportPreviewDlg preview(m_plan, this);
    // Cancel there comes back here, to change the choices.
    if (preview.exec() == QDialog::Accepted)
        accept();
}

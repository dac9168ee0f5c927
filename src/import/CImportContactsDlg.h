#pragma once

#include "import/ImportEntry.h"
#include "import/ImportPlan.h"
#include "import/PathChooser.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class AllContacts;
class CFlatButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

// The open-file dialog of "...", replaceable for tests.
using ContactFileChooser = PathChooser;

// Installs chooser (an empty one restores the real dialog) and returns the
// one it replaces.
ContactFileChooser setContactFileChooser(ContactFileChooser chooser);

} // namespace qm

// "Quillmoor(TM) : Import Contacts": the source (a workbook's sheet chosen
// from its names, a text file's separator and encoding), its column
// headings, and which column goes into which contact field. "&Import the
// Contacts" shows the preview of every row against contacts; accepted
// there, the dialog closes with the plan for the group groupName.
class CImportContactsDlg : public QDialog
{
    Q_OBJECT

public:
    CImportContactsDlg(const AllContacts& contacts, const QString& groupName, QWidget* parent = nullptr);

    // The import the user confirmed in the preview.
    qm::import::ImportPlan& plan() { return m_plan; }

    // The address the help link opens.
    static QUrl helpUrl();

private:
    void createControls();
    void connectControls();
    QComboBox* makeCombo(const char* objectName, const QString& accessibleName);
    void readControls();
    void writeControls();
    void clearCombos();
    // The sheets of the chosen workbook into the sheet drop-down.
    void fillSheetNames();
    // Called while a workbook is read: the window repaints, takes no input.
    std::function<void()> waiting();

    void onSourceChanged();
    void onBrowse();
    void onSelectionChanged();
    void onLoad();
    void onImport();

    // The fields the controls are copied into before an action.
    qm::import::ImportSource m_source;
    qm::import::ImportMapping m_mapping;
    QStringList m_headings;
    const AllContacts& m_contacts;
    QString m_groupName;
    qm::import::ImportPlan m_plan;
    QString m_sheetsOf; // the file whose sheet names the drop-down holds

    QComboBox* m_sourceCombo = nullptr;
    QLabel* m_sourceTextLabel = nullptr;
    // The separator, or the sheet: typed, or for a workbook chosen from its
    // sheet names. Its edit is sourceTextEdit.
    QComboBox* m_sourceTextCombo = nullptr;
    QLineEdit* m_sourceTextEdit = nullptr;
    QLabel* m_encodingLabel = nullptr;
    QComboBox* m_encodingCombo = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QCheckBox* m_smsCheck = nullptr;
    QCheckBox* m_mediaCheck = nullptr;
    QComboBox* m_nameCombo = nullptr;
    QComboBox* m_surnameCombo = nullptr;
    QComboBox* m_clientIdCombo = nullptr;
    QComboBox* m_phoneCombo = nullptr;
    std::array<QComboBox*, ImportEntry::kExtraCount> m_extraCombos {};
    QCheckBox* m_translateCheck = nullptr;
    QLineEdit* m_countryCodeEdit = nullptr;
    CFlatButton* m_helpLink = nullptr;
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

#pragma once

#include "import/ImportEntry.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class CFlatButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

// Answers in place of the open-file dialog: the chosen file, or nullopt for
// Cancel. Tests install one so that no real dialog is ever shown.
using ContactFileChooser
    = std::function<std::optional<QString>(QWidget* owner, const QString& title, const QString& filter)>;

// Installs chooser (an empty one restores the real dialog) and returns the
// one it replaces.
ContactFileChooser setContactFileChooser(ContactFileChooser chooser);

} // namespace qm

// "Quillmoor(TM) : Import Contacts": the source, its column headings, and
// which column goes into which contact field. Accepted, it holds the entries
// of every data row and the headings of the six Extra columns.
class CImportContactsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CImportContactsDlg(QWidget* parent = nullptr);

    const std::vector<ImportEntry>& entries() const { return m_entries; }
    const std::array<QString, ImportEntry::kExtraCount>& extraHeadings() const { return m_extraHeadings; }

    // The address the help link opens.
    static QUrl helpUrl();

private:
    void createControls();
    void connectControls();
    QComboBox* makeCombo(const char* objectName, const QString& accessibleName);
    void readControls();
    void writeControls();
    void clearCombos();

    void onSourceChanged();
    void onBrowse();
    void onSelectionChanged();
    void onLoad();
    void onImport();

    // The fields the controls are copied into before an action.
    qm::import::ImportSource m_source;
    qm::import::ImportMapping m_mapping;
    QStringList m_headings;
    std::vector<ImportEntry> m_entries;
    std::array<QString, ImportEntry::kExtraCount> m_extraHeadings;

    QComboBox* m_sourceCombo = nullptr;
    QLabel* m_sourceTextLabel = nullptr;
    QLineEdit* m_sourceTextEdit = nullptr;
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

#pragma once

#include "import/ImportPlan.h"

#include <QDialog>

class ImportPreviewFilter;
class ImportPreviewModel;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

// "Quillmoor(TM) : Import Preview": every row of the source as it will land,
// with the counts, before anything is written. Contacts that exist already
// are skipped, overwritten, or chosen row by row; Import accepts with those
// choices in the plan, Cancel leaves it to the import dialog.
class CImportPreviewDlg : public QDialog
{
    Q_OBJECT

public:
    CImportPreviewDlg(qm::import::ImportPlan& plan, QWidget* parent = nullptr);

private:
    void createControls();
    void connectControls();
    void onChoiceChanged();
    void onShowChanged();
    void updateCounts();

    qm::import::ImportPlan& m_plan;
    ImportPreviewModel* m_model = nullptr;
    ImportPreviewFilter* m_filter = nullptr;
    QLabel* m_countsLabel = nullptr;
    QComboBox* m_showCombo = nullptr;
    QTableView* m_table = nullptr;
    QRadioButton* m_skipAll = nullptr;
    QRadioButton* m_overwriteAll = nullptr;
    QRadioButton* m_perRow = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

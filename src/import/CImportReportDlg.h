#pragma once

#include "import/ImportJournal.h"
#include "import/ImportPlan.h"

#include <QDialog>
#include <functional>
#include <optional>

namespace qm {

// Answers in place of the save-file dialog: the chosen file, or nullopt for
// Cancel. Tests install one so that no real dialog is ever shown.
using SaveFileChooser
    = std::function<std::optional<QString>(QWidget* owner, const QString& title, const QString& filter)>;
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

} // namespace qm

// "Quillmoor(TM) : Import Report": what the import did, and the rows it
// refused with their reasons, which can be saved as a CSV file to be mended
// and imported again.
class CImportReportDlg : public QDialog
{
    Q_OBJECT

public:
    CImportReportDlg(
        const qm::import::ImportPlan& plan, const qm::import::ImportResult& result, QWidget* parent = nullptr);

private:
    void onSave();

    const qm::import::ImportPlan& m_plan;
};

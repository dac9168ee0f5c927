#pragma once

#include "import/ImportJournal.h"
#include "import/ImportPlan.h"
#include "import/PathChooser.h"

#include <QDialog>

namespace qm {

// The save-file dialog of the report, replaceable for tests.
using SaveFileChooser = PathChooser;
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

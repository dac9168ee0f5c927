/*
 * Shows what an import did, with the counts from its result and a list of the rows the plan marks
 * as refused. The constructor builds the whole window, and without refused rows it hides the list
 * and disables saving. A click on the save button runs onSave(), which gets a path from the
 * chooser held in saveSeam(), turns the refused rows into CSV and writes them. That chooser is one
 * static object shared by every report dialog, and setSaveFileChooser() replaces it.
 */
#include "import/CImportReportDlg.h"

#include "base/MessageBox.h"
#include "import/ImportText.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

PathChooserSeam& saveSeam()
{
    static PathChooserSeam seam([](QWidget* owner, const QString& title, const QString& filter) {
        // An empty path means the user cancelled; it becomes nullopt, on which onSave() stops
        // without writing.
        const QString path = QFileDialog::getSaveFileName(owner, title, QStringLiteral("refused-rows.csv"), filter);
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    });
    return seam;
}

} // namespace

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser)
{
    return saveSeam().install(std::move(chooser));
}

} // namespace qm

// The plan is kept by reference because onSave() reads it at each click, so it must outlive the
// dialog. The result is used only during construction.
CImportReportDlg::CImportReportDlg(
    const qm::import::ImportPlan& plan, const qm::import::ImportResult& result, QWidget* parent)
    : QDialog(parent), m_plan(plan)
{
    setObjectName(QStringLiteral("CImportReportDlg"));
    setWindowTitle(qm::importtext::kReportTitle);

    auto* done = new QLabel(qm::importtext::kReportDone.arg(plan.groupName), this);
    done->setWordWrap(true);
    auto* counts = new QLabel(
        qm::importtext::kReportCounts.arg(result.added).arg(result.updated).arg(result.skipped).arg(result.refused),
        this);
    counts->setObjectName(QStringLiteral("reportCounts"));
    counts->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* refused = new QTreeWidget(this);
    refused->setObjectName(QStringLiteral("refusedList"));
    refused->setAccessibleName(qm::importtext::kReportRefusedHeading);
    refused->setRootIsDecorated(false);
    refused->setHeaderLabels({ QCoreApplication::translate("CImportReportDlg", "Row"),
        QCoreApplication::translate("CImportReportDlg", "Name"),
        QCoreApplication::translate("CImportReportDlg", "Reason") });
    for (const qm::import::PlannedRow& row : plan.rows) {
        if (row.action == qm::import::RowAction::Refused)
            refused->addTopLevelItem(new QTreeWidgetItem({ QString::number(row.row), row.entry.Name, row.reason }));
    }
    // Column widths follow the font: 7 average characters for the row number and 28 for the name.
    // The reason, as the last column, stretches over the rest.
    const int unit = fontMetrics().averageCharWidth();
    refused->setColumnWidth(0, unit * 7);
    refused->setColumnWidth(1, unit * 28);
    auto* heading = new QLabel(
        result.refused > 0 ? qm::importtext::kReportRefusedHeading : qm::importtext::kReportNoneRefused, this);
    heading->setBuddy(refused);
    refused->setVisible(result.refused > 0);

    auto* save = new QPushButton(QCoreApplication::translate("CImportReportDlg", "&Save Refused Rows..."), this);
    save->setObjectName(QStringLiteral("saveRefusedButton"));
    save->setAccessibleName(QCoreApplication::translate("CImportReportDlg", "Save Refused Rows"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter would press this one
    // while it has the focus.
    save->setAutoDefault(false);
    save->setEnabled(result.refused > 0);
    auto* ok = new QPushButton(QCoreApplication::translate("CImportReportDlg", "&OK"), this);
    ok->setObjectName(QStringLiteral("reportOkButton"));
    ok->setAccessibleName(QCoreApplication::translate("CImportReportDlg", "OK"));
    ok->setDefault(true);
    connect(save, &QPushButton::clicked, this, &CImportReportDlg::onSave);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(done);
    layout->addWidget(counts);
    layout->addWidget(heading);
    layout->addWidget(refused, 1);
    layout->addLayout(buttons);
    QSize size(unit * 100, fontMetrics().height() * (result.refused > 0 ? 24 : 10));
    // Keeps the window within nine tenths of the free screen area: 1920 x 1080 allows at most 1728
    // x 972.
    if (const QScreen* here = screen())
        size = size.boundedTo(here->availableGeometry().size() * 9 / 10);
    resize(size);
}

void CImportReportDlg::onSave()
{
    const auto path
        = qm::saveSeam().choose(this, qm::importtext::kSaveRefusedTitle, qm::importtext::kSaveRefusedFilter);
    if (!path)
        return;
    QSaveFile file(*path);
    const QByteArray bytes = qm::import::refusedRowsCsv(m_plan);
    // The tests run in order and stop at the first failure. QSaveFile puts the new content in
    // place only at commit(), so a failed or short write leaves an existing file of that name as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        qm::messageBox(qm::importtext::kSaveRefusedFailed.arg(file.errorString()), qm::MB_OK | qm::MB_ICONSTOP);
}

/*
 * Shows the rows of an import plan in a table, with counts and a filter by action, and lets the
 * user decide what happens to contacts that exist already. The plan feeds a model, the model feeds
 * a filter, and the table shows the filter. The radio buttons act on the model through
 * onChoiceChanged, and the counts are then taken from the plan again. The dialog carries out no
 * import itself: it only ends as accepted or rejected, and the caller acts on that.
 */
#include "import/CImportPreviewDlg.h"

#include "import/ImportPreviewModel.h"
#include "import/ImportText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using qm::import::RowAction;

namespace {

// Auto-default is left on here, so a button that has the focus takes Enter: on Cancel it cancels,
// although Import is the default.
QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(QString(text).remove(u'&'));
    return button;
}

// Radio buttons exclude each other only among siblings, so those of one choice must be given the
// same parent.
QRadioButton* makeRadio(const QString& text, const char* objectName, QWidget* parent)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(objectName));
    radio->setAccessibleName(QString(text).remove(u'&'));
    return radio;
}

} // namespace

// The caller reads no choices back from this dialog; they can reach its plan only through the
// reference passed here. Signals are connected before the first radio is checked, and the explicit
// onChoiceChanged call brings model and counts in line with it.
CImportPreviewDlg::CImportPreviewDlg(qm::import::ImportPlan& plan, QWidget* parent) : QDialog(parent), m_plan(plan)
{
    setObjectName(QStringLiteral("CImportPreviewDlg"));
    setWindowTitle(qm::importtext::kPreviewTitle);
    createControls();
    connectControls();
    // Nothing the user has is replaced unless asked.
    m_skipAll->setChecked(true);
    onChoiceChanged();
}

void CImportPreviewDlg::createControls()
{
    auto* intro = new QLabel(qm::importtext::kPreviewIntro.arg(m_plan.groupName), this);
    intro->setWordWrap(true);
    m_countsLabel = new QLabel(this);
    m_countsLabel->setObjectName(QStringLiteral("countsLabel"));
    m_countsLabel->setWordWrap(true);

    m_showCombo = new QComboBox(this);
    m_showCombo->setObjectName(QStringLiteral("showCombo"));
    m_showCombo->setAccessibleName(QCoreApplication::translate("CImportPreviewDlg", "Show"));
    // Each entry carries its filter value as item data, with -1 for no single action.
    // onShowChanged reads that data and not the index, so entries can be reordered freely.
    m_showCombo->addItem(QCoreApplication::translate("CImportPreviewDlg", "All rows"), -1);
    for (RowAction action :
        { RowAction::Add, RowAction::Update, RowAction::Unchanged, RowAction::Duplicate, RowAction::Refused })
        m_showCombo->addItem(qm::import::actionName(action), int(action));
    auto* showLabel = new QLabel(QCoreApplication::translate("CImportPreviewDlg", "S&how:"), this);
    showLabel->setBuddy(m_showCombo);

    m_model = new ImportPreviewModel(m_plan, this);
    m_filter = new ImportPreviewFilter(this);
    m_filter->setSourceModel(m_model);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("previewTable"));
    m_table->setAccessibleName(QCoreApplication::translate("CImportPreviewDlg", "Rows of the import"));
    m_table->setModel(m_filter);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    // Widths are counted in average characters so that they grow with the font: at 7 pixels a
    // character the row column gets 49 and the name column 196. The last column takes what is
    // left.
    const int unit = fontMetrics().averageCharWidth();
    m_table->setColumnWidth(ImportPreviewModel::RowColumn, unit * 7);
    m_table->setColumnWidth(ImportPreviewModel::ActionColumn, unit * 12);
    m_table->setColumnWidth(ImportPreviewModel::OverwriteColumn, unit * 12);
    m_table->setColumnWidth(ImportPreviewModel::NameColumn, unit * 28);
    m_table->setColumnWidth(ImportPreviewModel::PhoneColumn, unit * 18);

    auto* existing = new QGroupBox(QCoreApplication::translate("CImportPreviewDlg",
                                       "Contacts that exist already, where the file has other details:"),
        this);
    m_skipAll = makeRadio(QCoreApplication::translate("CImportPreviewDlg", "&Skip all"), "skipAllRadio", existing);
    m_overwriteAll
        = makeRadio(QCoreApplication::translate("CImportPreviewDlg", "&Overwrite all"), "overwriteAllRadio", existing);
    m_perRow = makeRadio(QCoreApplication::translate("CImportPreviewDlg", "Choose &per row"), "perRowRadio", existing);
    auto* choices = new QHBoxLayout(existing);
    choices->addWidget(m_skipAll);
    choices->addWidget(m_overwriteAll);
    choices->addWidget(m_perRow);
    choices->addStretch(1);
    // With nothing to replace, the choice has no effect and the whole group is greyed out. Code
    // can still check a radio in a disabled group, so the constructor's starting choice works
    // either way.
    existing->setEnabled(m_plan.counts().replaces > 0);

    m_importButton
        = makeButton(QCoreApplication::translate("CImportPreviewDlg", "&Import"), "previewImportButton", this);
    m_importButton->setDefault(true);
    m_cancelButton
        = makeButton(QCoreApplication::translate("CImportPreviewDlg", "&Cancel"), "previewCancelButton", this);

    auto* showRow = new QHBoxLayout;
    showRow->addWidget(m_countsLabel, 1);
    showRow->addWidget(showLabel);
    showRow->addWidget(m_showCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(showRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(existing);
    layout->addLayout(buttons);
    // Room for the details, but never more than the screen has.
    QSize size(unit * 150, fontMetrics().height() * 32);
    // Width and height are limited separately to nine tenths of the free screen area. If 1000 by
    // 800 pixels are free, a wanted 1050 by 512 becomes 900 by 512. Without a known screen the
    // wanted size stands.
    if (const QScreen* here = screen())
        size = size.boundedTo(here->availableGeometry().size() * 9 / 10);
    resize(size);
}

void CImportPreviewDlg::connectControls()
{
    for (QRadioButton* radio : { m_skipAll, m_overwriteAll, m_perRow })
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Switching radios emits toggled twice, once for the one going off and once for the
            // one going on; only the second counts, so one switch makes one update.
            if (on)
                onChoiceChanged();
        });
    connect(m_showCombo, &QComboBox::currentIndexChanged, this, &CImportPreviewDlg::onShowChanged);
    connect(m_model, &ImportPreviewModel::choicesChanged, this, &CImportPreviewDlg::updateCounts);
    connect(m_importButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The mode is set first, then the common choice, which is false for "Skip all" and true for
// "Overwrite all". In per-row mode setOverwriteAll is not called, as it would wipe out the state
// the rows start from.
void CImportPreviewDlg::onChoiceChanged()
{
    // Choosing per row starts from what was chosen for all.
    m_model->setPerRowChoice(m_perRow->isChecked());
    if (!m_perRow->isChecked())
        m_model->setOverwriteAll(m_overwriteAll->isChecked());
    updateCounts();
}

void CImportPreviewDlg::onShowChanged()
{
    m_filter->setAction(m_showCombo->currentData().toInt());
}

void CImportPreviewDlg::updateCounts()
{
    const qm::import::PlanCounts c = m_plan.counts();
    // Each arg() fills the lowest-numbered marker still left, so the calls must keep to the order
    // of the text's markers: rows first, refused last.
    m_countsLabel->setText(qm::importtext::kPreviewCounts.arg(c.rows)
                               .arg(c.add)
                               .arg(c.update)
                               .arg(c.skip)
                               .arg(c.unchanged)
                               .arg(c.duplicate)
                               .arg(c.refused));
}

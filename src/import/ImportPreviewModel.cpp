/*
 * Shows an import plan as a flat table and lets the user choose, for updates that replace
 * something, whether to overwrite. The model holds no copy of the rows: a ticked box or
 * setOverwriteAll changes the plan itself, and choicesChanged then tells listeners to fetch the
 * counts again. The filter narrows the table to one action by asking the model for kActionRole.
 */
#include "import/ImportPreviewModel.h"

#include "import/ImportText.h"

#include <QCoreApplication>

using qm::import::ImportPlan;
using qm::import::PlannedRow;
using qm::import::RowAction;

// The plan is kept by reference and must outlive the model. No reset is signalled here, so rows
// must not be added or removed while a view is attached.
ImportPreviewModel::ImportPreviewModel(ImportPlan& plan, QObject* parent)
    : QAbstractTableModel(parent), m_plan(plan) { }

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_plan.rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const PlannedRow& row = m_plan.rows[std::size_t(index.row())];
    if (role == kActionRole)
        return int(row.action);
    // Only these rows have a box; flags() uses the same condition. The box is shown even while the
    // choice is not per row, but then it cannot be changed.
    const bool choice = row.action == RowAction::Update && row.replaces;
    if (index.column() == OverwriteColumn && role == Qt::CheckStateRole && choice)
        return row.overwrite ? Qt::Checked : Qt::Unchecked;
    // The overwrite box tells what it replaces, as the question of old did.
    if (index.column() == OverwriteColumn && role == Qt::ToolTipRole && choice)
        return QString(row.update.report).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case RowColumn:
        // Given as a number, not as text, so that a sort puts row 2 before row 10.
        return row.row;
    case ActionColumn:
        return qm::import::actionName(row.action);
    case OverwriteColumn:
        return choice ? (row.overwrite ? qm::importtext::kPreviewOverwrite : qm::importtext::kPreviewSkip) : QString();
    case NameColumn:
        return row.entry.Name;
    case PhoneColumn:
        return row.action == RowAction::Refused ? QString() : row.entry.Phone;
    case DetailsColumn:
        return qm::import::rowDetails(row);
    default:
        return {};
    }
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == OverwriteColumn && m_perRow) {
        const PlannedRow& row = m_plan.rows[std::size_t(index.row())];
        if (row.action == RowAction::Update && row.replaces)
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool ImportPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Asking flags() keeps the rule in one place: without the per-row choice, or on a row that
    // replaces nothing, the change is turned down.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    m_plan.rows[std::size_t(index.row())].overwrite = value.toInt() == Qt::Checked;
    // The display text changes with the box, between Overwrite and Skip.
    emit dataChanged(index, index, { Qt::CheckStateRole, Qt::DisplayRole });
    emit choicesChanged();
    return true;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The order must follow the Column enum, which indexes this array.
    static const QString kHeadings[ColumnCount] = { QCoreApplication::translate("ImportPreviewModel", "Row"),
        QCoreApplication::translate("ImportPreviewModel", "Action"),
        QCoreApplication::translate("ImportPreviewModel", "Overwrite"),
        QCoreApplication::translate("ImportPreviewModel", "Name"),
        QCoreApplication::translate("ImportPreviewModel", "Phone"),
        QCoreApplication::translate("ImportPreviewModel", "Details") };
    return section >= 0 && section < ColumnCount ? kHeadings[section] : QVariant();
}

void ImportPreviewModel::setPerRowChoice(bool perRow)
{
    m_perRow = perRow;
    // An empty plan has no last row to name in the signal. Choices already made are kept when the
    // mode changes.
    if (rowCount() > 0)
        emit dataChanged(index(0, OverwriteColumn), index(rowCount() - 1, OverwriteColumn));
}

void ImportPreviewModel::setOverwriteAll(bool overwrite)
{
    m_plan.setOverwriteAll(overwrite);
    if (rowCount() > 0)
        emit dataChanged(index(0, OverwriteColumn), index(rowCount() - 1, OverwriteColumn));
    emit choicesChanged();
}

void ImportPreviewFilter::setAction(int action)
{
    m_action = action;
    invalidateFilter();
}

bool ImportPreviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // All rows needs a negative number, since 0 is RowAction::Add.
    if (m_action < 0)
        return true;
    // Column 0 will do, as the model answers kActionRole alike for every column.
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return sourceModel()->data(index, ImportPreviewModel::kActionRole).toInt() == m_action;
}

#pragma once

#include "import/ImportPlan.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

// The preview of an import as a table: one line per source row with what
// will happen to it. The Overwrite column holds a check box on every update
// that replaces something the contact has; it can be changed only while the
// choice is per row.
class ImportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { RowColumn, ActionColumn, OverwriteColumn, NameColumn, PhoneColumn, DetailsColumn, ColumnCount };
    // The row's RowAction, for filters.
    static constexpr int kActionRole = Qt::UserRole + 1;

    explicit ImportPreviewModel(qm::import::ImportPlan& plan, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setPerRowChoice(bool perRow);
    void setOverwriteAll(bool overwrite);

signals:
    // The counts of the plan changed with a choice.
    void choicesChanged();

private:
    qm::import::ImportPlan& m_plan;
    bool m_perRow = false;
};

// Shows the rows of one action, or all of them.
class ImportPreviewFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // -1 for all rows, else a RowAction.
    void setAction(int action);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_action = -1;
};

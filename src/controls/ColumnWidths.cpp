#include "controls/ColumnWidths.h"

#include <QHeaderView>
#include <QTreeView>

namespace qm {

void fitColumns(QTreeView* view, const QList<int>& designWidths)
{
    QHeaderView* header = view->header();
    header->setStretchLastSection(true);
    // The caption's own width is what the header needs to show it whole.
    header->setMinimumSectionSize(qMax(header->minimumSectionSize(), 24));
    for (int column = 0; column < designWidths.size(); ++column)
        view->setColumnWidth(column, qMax(designWidths[column], header->sectionSizeHint(column)));
}

void fitColumnsToContents(QTreeView* view)
{
    QHeaderView* header = view->header();
    // Public on the base class; QTreeView's measures a sample of the rows.
    const QAbstractItemView* items = view;
    const int last = header->count() - 1;
    for (int column = 0; column < last; ++column) {
        const int needed = qMax(items->sizeHintForColumn(column), header->sectionSizeHint(column));
        if (needed > view->columnWidth(column))
            view->setColumnWidth(column, needed);
    }
}

} // namespace qm

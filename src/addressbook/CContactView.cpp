/*
 * Sets up a tree view as a flat, skinned table over its own ContactListModel and translates
 * between rows and contacts. The constructor builds the model, colours, header and scroll bars
 * once. Callers then fill the model through contactModel() and use the selection methods, which
 * ask the model which contact a row holds.
 */
#include "addressbook/CContactView.h"

#include "controls/CSkinListCtrl.h"
#include "controls/ColumnWidths.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace qm {

CContactView::CContactView(ContactListModel::Layout layout, QWidget* parent)
    : QTreeView(parent), m_model(new ContactListModel(layout, this))
{
    setModel(m_model);
    // Connected after setModel(), so the view's own handling of the reset runs first and the
    // columns are fitted to the new rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { qm::fitColumnsToContents(this); });
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgb(kBackground));
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* header = new CSkinHeader(this);
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    setHeader(header);
    setVerticalScrollBar(new CSkinScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new CSkinScrollBar(Qt::Horizontal, this));
}

void CContactView::setColumnWidths(const QList<int>& widths)
{
    qm::fitColumns(this, widths);
}

QList<ContactRecord*> CContactView::selectedContacts() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model gives rows in no promised order, so they are sorted by number to run top
    // to bottom.
    std::sort(rows.begin(), rows.end());
    QList<ContactRecord*> contacts;
    for (int row : std::as_const(rows)) {
        if (ContactRecord* contact = m_model->contactAt(row))
            contacts.append(contact);
    }
    return contacts;
}

void CContactView::selectContact(const ContactRecord* contact)
{
    // A contact that is not in the list gives a negative row, and the present selection then
    // stays.
    const int row = m_model->rowOf(contact);
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

} // namespace qm

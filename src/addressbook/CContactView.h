#pragma once

#include "addressbook/ContactListModel.h"

#include <QTreeView>

namespace qm {

// A contact list in the look of CSkinListCtrl (light background, skinned
// header and scroll bars, full-row selection, movable columns) over a
// ContactListModel, so that tens of thousands of rows stay quick.
class CContactView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr QRgb kBackground = 0xfff0f9ff; // RGB(240, 249, 255)

    explicit CContactView(ContactListModel::Layout layout, QWidget* parent = nullptr);

    ContactListModel* contactModel() const { return m_model; }
    void setColumnWidths(const QList<int>& widths);

    // The selected rows' contacts, top to bottom.
    QList<ContactRecord*> selectedContacts() const;
    // Selects the row of contact alone and makes it current.
    void selectContact(const ContactRecord* contact);

private:
    ContactListModel* m_model = nullptr;
};

} // namespace qm

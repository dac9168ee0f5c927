#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/CContactView.h"

class ContactGroup;
class QMenu;

namespace qm {

// The commands of the address book's two context menus.
enum class AddressBookCommand { NewContact, NewGroup, Edit, Delete, Import, UndoImport };

// "New Contact...", "New Group...", a separator, "Edit..." and "Delete", a
// separator, "Import..." and "Undo last import"; each action's data is its
// AddressBookCommand.
QMenu* createAddressBookMenu(QWidget* parent, bool editEnabled);

} // namespace qm

// The Contacts tab's list: its context menu, Delete and Enter keys,
// double-click, and the adding of new contacts.
class CContactListCtrl : public qm::CContactView
{
    Q_OBJECT

public:
    explicit CContactListCtrl(const qm::AddressBookContext& book, QWidget* parent = nullptr);

    // Adds one new contact to the address book, to the list and to group
    // (when given). Without fields it asks through the Contact Details
    // dialog; false when the user cancels it, or when the contact could not
    // be written (it then joins no group and no list). With fields (an import's
    // entry) it takes them as they are and shows no dialog. A long import
    // passes showInList false and shows the group once at its end, so that
    // each entry costs no scan and no sort of the list.
    bool addNewContact(ContactGroup* group, const ContactRecord* fields = nullptr, bool showInList = true);

    // The menu for the current selection: "Edit..." greyed with two or more
    // rows selected.
    QMenu* createContextMenu();

signals:
    void commandRequested(qm::AddressBookCommand command);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    qm::AddressBookContext m_book;
};

/*
 * Turns clicks, keys and menu choices in the contact list into one signal, commandRequested, and
 * leaves it to the receiver to act. The menu builder is a free function in qm, so that another
 * widget can show the same menu and emit the same commands. Adding a contact is the one job done
 * here: the record is filled, put into the address book, written, joined to a group and then
 * shown, and each step needs the one before it to have worked.
 */
#include "addressbook/CContactListCtrl.h"

#include "addressbook/AddressBook.h"
#include "addressbook/CContactDetailsDlg.h"
#include "base/Notice.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

namespace qm {

QMenu* createAddressBookMenu(QWidget* parent, bool editEnabled)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("addressBookMenu"));
    const auto add = [menu](const QString& text, AddressBookCommand command) {
        QAction* action = menu->addAction(text);
        // The command travels as an int in the action's data, so the code that runs the menu casts
        // it back and never compares the translated text.
        action->setData(int(command));
        return action;
    };
    add(QCoreApplication::translate("CContactListCtrl", "New Contact..."), AddressBookCommand::NewContact);
    add(QCoreApplication::translate("CContactListCtrl", "New Group..."), AddressBookCommand::NewGroup);
    menu->addSeparator();
    add(QCoreApplication::translate("CContactListCtrl", "Edit..."), AddressBookCommand::Edit)->setEnabled(editEnabled);
    add(QCoreApplication::translate("CContactListCtrl", "Delete"), AddressBookCommand::Delete);
    menu->addSeparator();
    add(QCoreApplication::translate("CContactListCtrl", "Import..."), AddressBookCommand::Import);
    add(QCoreApplication::translate("CContactListCtrl", "Undo last import"), AddressBookCommand::UndoImport);
    return menu;
}

} // namespace qm

CContactListCtrl::CContactListCtrl(const qm::AddressBookContext& book, QWidget* parent)
    : qm::CContactView(qm::ContactListModel::Layout::Details, parent), m_book(book)
{
    setColumnWidths({ 150, 120, 40, 40, 120 });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit commandRequested(qm::AddressBookCommand::Edit);
    });
}

QMenu* CContactListCtrl::createContextMenu()
{
    // None or one selected row leaves "Edit..." enabled; from two rows on it is grey.
    return qm::createAddressBookMenu(this, selectedContacts().size() < 2);
}

void CContactListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu owns its actions, so it has to live until the chosen action's data has been read.
    // exec() returns null when the menu is dismissed, and then nothing is emitted.
    std::unique_ptr<QMenu> menu(createContextMenu());
    if (QAction* chosen = menu->exec(event->globalPos()))
        emit commandRequested(qm::AddressBookCommand(chosen->data().toInt()));
}

void CContactListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Delete together with a modifier such as Shift or Ctrl is left to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit commandRequested(qm::AddressBookCommand::Delete);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit commandRequested(qm::AddressBookCommand::Edit);
        return;
    }
    qm::CContactView::keyPressEvent(event);
}

bool CContactListCtrl::addNewContact(ContactGroup* group, const ContactRecord* fields, bool showInList)
{
    auto record = std::make_unique<ContactRecord>();
    if (fields) {
        record->copyFieldsFrom(*fields);
    } else {
        CContactDetailsDlg dialog(m_book, *record, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // From here on a dialog's record and an import's record take the same path.
    const QString folder = m_book.contactsFolder();
    qm::Notices notices;
    // A record of that Name already held takes the fields; ours is then dropped.
    // The contact stays in memory when its write fails, as every failed save
    // does, but a group file must not get a member that the all-contacts file
    // lacks.
    ContactRecord* held = m_book.contacts.put(std::move(record));
    // After the move, record is empty and only held may be used. A null held counts as not saved
    // and skips the write.
    const bool saved = held && writeContact(folder, *held, notices);
    if (saved && group)
        group->addContact(held, folder, notices);
    // Comes before the early return, so that the notices of a failed write are shown too.
    qm::showNotices(notices);
    if (!saved)
        return false;
    if (showInList) {
        contactModel()->appendContact(held);
        // The new row is appended at the end, and the sort then brings it to its place by name.
        contactModel()->sortByName();
    }
    return true;
}

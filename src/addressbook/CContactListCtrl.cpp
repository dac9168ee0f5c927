/*
 * Turns double-clicks, keys and menu choices in the contact list into commandRequested signals,
 * and creates new contacts. The signal carries the command alone, so whoever receives it must work
 * out the affected rows from the list. addNewContact does its own work instead: it fills a record
 * from an import entry or the dialog, saves it, then updates the group and the list.
 */
#include "addressbook/CContactListCtrl.h"

#include "addressbook/AddressBook.h"
#include "addressbook/CContactDetailsDlg.h"
#include "app/CBrevantApp.h"
#include "import/ImportEntry.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

QMenu* createAddressBookMenu(QWidget* parent, bool editEnabled)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("addressBookMenu"));
    const auto add = [menu](const QString& text, AddressBookCommand command) {
        QAction* action = menu->addAction(text);
        action->setData(int(command));
        return action;
    };
    add(QStringLiteral("New Contact..."), AddressBookCommand::NewContact);
    add(QStringLiteral("New Group..."), AddressBookCommand::NewGroup);
    menu->addSeparator();
    add(QStringLiteral("Edit..."), AddressBookCommand::Edit)->setEnabled(editEnabled);
    add(QStringLiteral("Delete"), AddressBookCommand::Delete);
    return menu;
}

CContactListCtrl::CContactListCtrl(QWidget* parent) : CContactView(ContactListModel::Layout::Details, parent)
{
    setColumnWidths({ 150, 120, 40, 40, 120 });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit commandRequested(AddressBookCommand::Edit);
    });
}

QMenu* CContactListCtrl::createContextMenu()
{
    return createAddressBookMenu(this, selectedContacts().size() < 2);
}

void CContactListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The list is the menu's parent and would keep each menu until its own end; the unique_ptr
    // frees this one on return.
    std::unique_ptr<QMenu> menu(createContextMenu());
    if (QAction* chosen = menu->exec(event->globalPos()))
        emit commandRequested(AddressBookCommand(chosen->data().toInt()));
}

void CContactListCtrl::keyPressEvent(QKeyEvent* event)
{
    // Delete with a modifier, such as Shift+Delete, goes on to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit commandRequested(AddressBookCommand::Delete);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit commandRequested(AddressBookCommand::Edit);
        return;
    }
    CContactView::keyPressEvent(event);
}

bool CContactListCtrl::addNewContact(ContactGroup* group, const ImportEntry* entry, bool showInList)
{
    CBrevantApp* app = theApp();
    if (!app)
        return false;
    auto record = std::make_unique<ContactRecord>();
    if (entry) {
        record->Name = entry->Name;
        record->Phone = entry->Phone;
        record->SMS = entry->SMS ? QStringLiteral("Y") : QStringLiteral("N");
        record->Media = entry->Media ? QStringLiteral("Y") : QStringLiteral("N");
        for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
            record->setExtra(n, entry->Extra[size_t(n - 1)]);
    } else {
        CContactDetailsDlg dialog(*record, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    const QString folder = app->getContactsFolder();
    ContactRecord* raw = record.get();
    // The lookup by name that follows tells whether the book now holds our record, another of that
    // name, or none.
    saveContact(folder, app->contacts(), raw, true);
    // A record of that Name already held took the fields; ours is then dropped.
    ContactRecord* held = app->contacts().find(raw->Name);
    // The book keeps the record from here on; without the release it would be freed on return
    // while the book still points to it.
    if (held == raw)
        record.release();
    if (!held)
        return false;
    // The group and the list get held, not raw, since raw is freed on return when another record
    // took its fields.
    if (group)
        group->addContact(held, true, folder);
    if (showInList) {
        contactModel()->appendContact(held);
        contactModel()->sortByName();
    }
    return true;
}

#include "addressbook/ContactGroup.h"

#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"

#include <cstring>

QString ContactGroup::filePath(const QString& contactsFolder) const
{
    return folderFilePath(contactsFolder, Name, QStringLiteral(".grp"));
}

void ContactGroup::addContact(ContactRecord* contact, bool save, const QString& contactsFolder)
{
    if (!contact)
        return;
    members.insert(contact->Name, contact);
    if (!save)
        return;
    char item[kItemSize];
    std::memset(item, 0, sizeof item);
    item[0] = 1;
    writeTextField(item + 1, kKeyLength, contact->Name);
    qm::makeFolderPath(normalizeFolder(contactsFolder));
    QString error;
    if (!RecordStore::writeItem(error, filePath(contactsFolder), kKeyLength, kItemSize, item, storeTimeoutSeconds()))
        qm::messageBox(AddressBookText::kSaveToGroupFailed + error, qm::MB_OK | qm::MB_ICONSTOP);
}

void ContactGroup::removeContact(ContactRecord* contact, bool save, const QString& contactsFolder)
{
    if (!contact)
        return;
    // The name is copied first: contact may be the very record being removed.
    const QString name = contact->Name;
    const QByteArray key = contact->key();
    members.remove(name);
    if (!save)
        return;
    qm::makeFolderPath(normalizeFolder(contactsFolder));
    QString error;
    bool deleted = false;
    if (!RecordStore::deleteItem(
            error, filePath(contactsFolder), key, kKeyLength, kItemSize, deleted, storeTimeoutSeconds()))
        qm::messageBox(AddressBookText::kDeleteContactFailed + error, qm::MB_OK | qm::MB_ICONSTOP);
}

void ContactGroup::removeAllContacts(bool save, const QString& contactsFolder)
{
    const QList<ContactRecord*> current = members.values();
    for (ContactRecord* contact : current)
        removeContact(contact, save, contactsFolder);
}

void ContactGroup::addAllContacts(bool save, const QString& contactsFolder)
{
    const QList<ContactRecord*> current = members.values();
    for (ContactRecord* contact : current)
        addContact(contact, save, contactsFolder);
}

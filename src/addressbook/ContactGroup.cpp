/*
 * Changes a group's membership in the members map and in the group's file together. The
 * single-contact operations change the map first, make the folder, then write or delete one
 * record; addContacts writes one batch and leaves the folder to its caller. A written record has
 * kItemSize bytes: a leading 1, the contact's name as the key, then zeros.
 */
#include "addressbook/ContactGroup.h"

#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "base/FileSystem.h"

#include <cstring>

QString ContactGroup::filePath(const QString& contactsFolder) const
{
    return folderFilePath(contactsFolder, Name, QStringLiteral(".grp"));
}

bool ContactGroup::addContact(ContactRecord* contact, const QString& contactsFolder, qm::Notices& notices)
{
    if (!contact)
        return true;
    members.insert(contact->Name, contact);
    char item[kItemSize];
    // Clears the 175 bytes after the key (256 - 1 - 80), which would otherwise carry stack
    // contents into the file.
    std::memset(item, 0, sizeof item);
    item[0] = 1;
    writeTextField(item + 1, kKeyLength, contact->Name);
    qm::makeFolderPath(normalizeFolder(contactsFolder));
    QString error;
    if (RecordStore::writeItem(error, filePath(contactsFolder), kKeyLength, kItemSize, item, storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kSaveToGroupFailed + error));
    return false;
}

bool ContactGroup::addContacts(
    const std::vector<ContactRecord*>& contacts, const QString& contactsFolder, qm::Notices& notices)
{
    QByteArray items;
    items.reserve(qsizetype(contacts.size()) * kItemSize);
    std::size_t count = 0;
    for (ContactRecord* contact : contacts) {
        if (!contact)
            continue;
        members.insert(contact->Name, contact);
        items.append(kItemSize, '\0');
        // Taken after the append, which may move the buffer. count is the number of records
        // already placed, so the third one starts at byte 512.
        char* const item = items.data() + count++ * kItemSize;
        item[0] = 1;
        writeTextField(item + 1, kKeyLength, contact->Name);
    }
    if (count == 0)
        return true;
    QString error;
    if (RecordStore::writeItems(
            error, filePath(contactsFolder), kKeyLength, kItemSize, items.data(), count, storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kSaveToGroupFailed + error));
    return false;
}

bool ContactGroup::removeContact(const ContactRecord* contact, const QString& contactsFolder, qm::Notices& notices)
{
    if (!contact)
        return true;
    // The name is copied first: contact may be the very record being removed.
    const QString name = contact->Name;
    const QByteArray key = contact->key();
    members.remove(name);
    qm::makeFolderPath(normalizeFolder(contactsFolder));
    QString error;
    // Not looked at afterwards: the result says whether the store call succeeded, not whether a
    // record was there.
    bool deleted = false;
    if (RecordStore::deleteItem(
            error, filePath(contactsFolder), key, kKeyLength, kItemSize, deleted, storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kDeleteContactFailed + error));
    return false;
}

bool ContactGroup::removeAllContacts(const QString& contactsFolder, qm::Notices& notices)
{
    bool ok = true;
    // A copy, because removeContact takes entries out of members during the loop.
    const QList<ContactRecord*> current = members.values();
    // The call stands left of && so that one failure does not keep the remaining contacts from
    // being tried.
    for (ContactRecord* contact : current)
        ok = removeContact(contact, contactsFolder, notices) && ok;
    return ok;
}

bool ContactGroup::addAllContacts(const QString& contactsFolder, qm::Notices& notices)
{
    bool ok = true;
    const QList<ContactRecord*> current = members.values();
    // One store write per member, so three failures append three notices.
    for (ContactRecord* contact : current)
        ok = addContact(contact, contactsFolder, notices) && ok;
    return ok;
}

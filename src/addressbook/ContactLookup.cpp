/*
 * Works on the record files directly, for commands that need one contact or a plain listing and
 * have no loaded address book. The functions derive the file's path from the contacts folder, pass
 * RecordStore that file's item size, and turn items into records or back. A contact or group that
 * is not there is no failure: the result is true with a null pointer. readStoredGroup looks its
 * members up in an AllContacts, so readStoredContacts has to fill that first, and the collection
 * must outlive the group, which only points into it.
 */
#include "addressbook/ContactLookup.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "addressbook/SingleItem.h"
#include "base/FileSystem.h"

bool findStoredContact(
    QString& error, const QString& contactsFolder, const QString& name, std::unique_ptr<ContactRecord>& contact)
{
    contact.reset();
    // Only Name matters for the key, which is the encoded name cut at 80 bytes. A name of 85
    // characters thus has the key of its first 80, and the scan may hit a contact with that
    // shorter name; hence the comparison of full names below.
    ContactRecord probe;
    probe.Name = name;
    // Left uninitialised: the bytes may be decoded only after where.live has shown that a live
    // item was found.
    char item[ContactRecord::kItemSize];
    RecordStore::KeySlots where;
    if (!RecordStore::findItem(error, allContactsFilePath(contactsFolder), probe.key(), ContactRecord::kKeyLength,
            ContactRecord::kItemSize, item, where, storeTimeoutSeconds()))
        return false;
    // The last live item is the one a load keeps.
    if (where.live.isEmpty())
        return true;
    auto record = std::make_unique<ContactRecord>();
    record->fromItem(item);
    // A name the code page cannot hold, or longer than the key, is no
    // stored contact's, even when its key is.
    if (record->Name == name)
        contact = std::move(record);
    return true;
}

bool writeStoredContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices)
{
    // The folder has to exist before a file can be created in it, as when the very first contact
    // is saved.
    qm::makeFolderPath(normalizeFolder(contactsFolder));
    char item[ContactRecord::kItemSize];
    contact.toItem(item);
    QString error;
    if (RecordStore::writeSingleItem(error, allContactsFilePath(contactsFolder), ContactRecord::kKeyLength,
            ContactRecord::kItemSize, item, storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kSaveContactFailed + error));
    return false;
}

bool deleteStoredContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices)
{
    const QString folder = normalizeFolder(contactsFolder);
    qm::makeFolderPath(folder);
    const QByteArray key = contact.key();
    // A failure in one file does not stop the run: it adds its own notice and the remaining files
    // are still tried, so false can mean that part of the work was done.
    bool ok = true;
    // Members first: a member is never left without its contact.
    const auto remove = [&](const QString& path, int keyLength, int itemSize) {
        QString error;
        bool deleted = false;
        if (RecordStore::deleteSingleItem(error, path, key, keyLength, itemSize, deleted, storeTimeoutSeconds()))
            return;
        notices.append(qm::errorNotice(AddressBookText::kDeleteContactFailed + error));
        ok = false;
    };
    for (const FolderFile& file : listFolderFiles(folder, kGroupExtension))
        remove(file.path, ContactGroup::kKeyLength, ContactGroup::kItemSize);
    remove(allContactsFilePath(folder), ContactRecord::kKeyLength, ContactRecord::kItemSize);
    return ok;
}

bool readStoredContacts(const QString& contactsFolder, AllContacts& contacts, qm::Notices& notices)
{
    const QString path = allContactsFilePath(contactsFolder);
    if (!qm::pathExists(path))
        return true;
    QString error;
    // Records go into contacts as they are read, so after a false return the collection may
    // already hold some of them.
    const auto addContact = [&](const char* item, void*) {
        auto record = std::make_unique<ContactRecord>();
        record->fromItem(item);
        contacts.put(std::move(record));
        return true;
    };
    if (RecordStore::readAllItems(
            error, path, ContactRecord::kItemSize, addContact, nullptr, storeTimeoutSeconds(), false))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
    return false;
}

bool readStoredGroup(const QString& contactsFolder, const QString& name, const AllContacts& contacts,
    std::unique_ptr<ContactGroup>& group, qm::Notices& notices)
{
    group.reset();
    // The group a load would hold under name: that of the last file whose
    // name stands for it.
    QString path;
    // Two files can stand for one name, say one named in UTF-8 and one in the code page, so the
    // loop runs to the end instead of stopping at the first match.
    for (const FolderFile& file : listFolderFiles(normalizeFolder(contactsFolder), kGroupExtension)) {
        if (file.name == name)
            path = file.path;
    }
    if (path.isEmpty()) {
        if (name == kPersonalGroupName)
            group = std::make_unique<ContactGroup>(name);
        return true;
    }
    // Filled apart from group and handed over only at the end, so that group stays null when the
    // read fails.
    auto read = std::make_unique<ContactGroup>(name);
    QString error;
    // The name lies behind the status byte, hence item + 1. A member without a contact is left
    // out, and one stored twice becomes a single entry, since the map is keyed by Name.
    const auto addMember = [&](const char* item, void*) {
        if (ContactRecord* contact = contacts.find(readTextField(item + 1, ContactGroup::kKeyLength)))
            read->members.insert(contact->Name, contact);
        return true;
    };
    if (!RecordStore::readAllItems(
            error, path, ContactGroup::kItemSize, addMember, nullptr, storeTimeoutSeconds(), false)) {
        notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
        return false;
    }
    group = std::move(read);
    return true;
}

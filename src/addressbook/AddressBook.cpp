#include "addressbook/AddressBook.h"

#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "base/AppServices.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "base/Progress.h"

#include <QElapsedTimer>
#include <QStringList>
#include <memory>

namespace {

constexpr int kLoadPumpCount = 3;
constexpr int kProgressEvery = 20;
constexpr qint64 kLoadPumpMs = 4;

// Lets window events through during a load, once per item while items come
// slower than kLoadPumpMs apart and otherwise once per kLoadPumpMs: an idle
// event loop turn costs more than reading an item, and a window that is
// answered every few milliseconds looks no different.
class LoadPump
{
public:
    void afterItem()
    {
        if (m_last.isValid() && !m_last.hasExpired(kLoadPumpMs))
            return;
        qm::pumpMessages(kLoadPumpCount);
        m_last.start();
    }

private:
    QElapsedTimer m_last;
};

QString prepareFolder(const QString& contactsFolder)
{
    const QString folder = normalizeFolder(contactsFolder);
    qm::makeFolderPath(folder);
    return folder;
}

void showError(const QString& text)
{
    qm::messageBox(text, qm::MB_OK | qm::MB_ICONSTOP);
}

bool loadAllContacts(const QString& folder, AllContacts& contacts, LoadPump& pump)
{
    QString error;
    int loaded = 0;
    const auto addContact = [&](const char* item, void*) {
        auto record = std::make_unique<ContactRecord>();
        record->fromItem(item);
        ContactRecord* const raw = record.get();
        saveContact(folder, contacts, raw, false);
        if (contacts.find(raw->Name) == raw)
            record.release(); // the collection owns it now
        if (++loaded % kProgressEvery == 0)
            qm::setProgressText(
                QString(AddressBookText::kLoadingContactsCount).replace(QStringLiteral("%i"), QString::number(loaded)));
        pump.afterItem();
        return true;
    };
    if (RecordStore::readAllItems(error, allContactsFilePath(folder), ContactRecord::kItemSize, addContact, nullptr,
            storeTimeoutSeconds(), false))
        return true;
    showError(AddressBookText::kConnectFailed + error);
    return false;
}

bool loadGroup(const QString& folder, const FolderFile& file, AllContacts& contacts, AllGroups& groups, LoadPump& pump)
{
    auto group = std::make_unique<ContactGroup>(file.name);
    qm::setProgressText(AddressBookText::kLoadingGroup.arg(group->Name));

    QString error;
    QStringList missing;
    const QString& path = file.path;
    const auto addMember = [&](const char* item, void*) {
        const QString name = readTextField(item + 1, ContactGroup::kKeyLength);
        if (ContactRecord* contact = contacts.find(name))
            group->addContact(contact, false, folder);
        else
            missing.append(name);
        pump.afterItem();
        return true;
    };
    const bool read = RecordStore::readAllItems(
        error, path, ContactGroup::kItemSize, addMember, nullptr, storeTimeoutSeconds(), false);
    if (!read) {
        showError(AddressBookText::kConnectFailed + error);
    } else {
        // Members whose contact is gone from the all-contacts file.
        for (const QString& name : std::as_const(missing)) {
            error.clear();
            bool deleted = false;
            ContactRecord probe;
            probe.Name = name;
            if (!RecordStore::deleteItem(error, path, probe.key(), ContactGroup::kKeyLength, ContactGroup::kItemSize,
                    deleted, storeTimeoutSeconds()))
                showError(AddressBookText::kDeleteContactFailed + error);
        }
    }
    ContactGroup* const raw = group.get();
    saveGroup(folder, groups, raw, false);
    if (groups.find(raw->Name) == raw)
        group.release();
    qm::pumpMessages(kLoadPumpCount);
    return read;
}

} // namespace

QString allContactsFilePath(const QString& contactsFolder)
{
    return normalizeFolder(contactsFolder) + encodeFileName(kAllContactsName, kAllContactsExtension);
}

bool isProtectedGroupName(const QString& name)
{
    if (name == kPersonalGroupName)
        return true;
    return name.size() == 1 && name[0] >= u'A' && name[0] <= u'Z';
}

void AllContacts::release()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void AllGroups::release()
{
    qDeleteAll(m_items);
    m_items.clear();
}

bool loadAddressBook(const QString& contactsFolder, AllContacts& contacts, AllGroups& groups)
{
    const QString folder = prepareFolder(contactsFolder);

    QString error;
    const QString personalPath = folder + encodeFileName(kPersonalGroupName, kGroupExtension);
    if (!RecordStore::createDb(error, personalPath))
        qm::messageBox(AddressBookText::kCreatePersonalFailed + personalPath + AddressBookText::kErrorSeparator + error,
            qm::MB_OK);

    qm::setProgressText(AddressBookText::kLoadingAllContacts);
    LoadPump pump;
    bool ok = loadAllContacts(folder, contacts, pump);

    // Names that are not UTF-8 are read in the code page, as other clients
    // may write them.
    for (const FolderFile& file : listFolderFiles(folder, kGroupExtension)) {
        if (!loadGroup(folder, file, contacts, groups, pump))
            ok = false;
    }

    qm::setProgressText(QString());
    return ok;
}

bool saveContact(const QString& contactsFolder, AllContacts& contacts, ContactRecord* contact, bool save)
{
    if (!contact)
        return false;
    // One hash look-up: a load calls this for every record.
    ContactRecord*& held = contacts.m_items[contact->Name];
    if (!held)
        held = contact;
    else if (held != contact)
        held->copyFieldsFrom(*contact);

    if (save) {
        const QString folder = prepareFolder(contactsFolder);
        char item[ContactRecord::kItemSize];
        contact->toItem(item);
        QString error;
        if (!RecordStore::writeItem(error, allContactsFilePath(folder), ContactRecord::kKeyLength,
                ContactRecord::kItemSize, item, storeTimeoutSeconds()))
            showError(AddressBookText::kSaveContactFailed + error);
    }
    return true;
}

void deleteContact(
    const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, ContactRecord* contact, bool save)
{
    if (!contact)
        return;
    const QString name = contact->Name;
    const QByteArray key = contact->key();
    for (ContactGroup* group : groups.items())
        group->removeContact(contact, save, contactsFolder);

    if (save) {
        const QString folder = prepareFolder(contactsFolder);
        QString error;
        bool deleted = false;
        if (!RecordStore::deleteItem(error, allContactsFilePath(folder), key, ContactRecord::kKeyLength,
                ContactRecord::kItemSize, deleted, storeTimeoutSeconds()))
            showError(AddressBookText::kDeleteContactFailed + error);
    }
    // Only the held record is destroyed; a look-alike stays its caller's.
    delete contacts.m_items.take(name);
}

bool saveGroup(const QString& contactsFolder, AllGroups& groups, ContactGroup* group, bool save)
{
    if (!group)
        return false;
    ContactGroup* const held = groups.m_items.value(group->Name);
    if (!held) {
        groups.m_items.insert(group->Name, group);
    } else if (held != group) {
        held->Name = group->Name;
        held->members = group->members;
    }

    if (save) {
        const QString folder = prepareFolder(contactsFolder);
        const QString path = group->filePath(folder);
        QString error;
        if (!RecordStore::createDb(error, path))
            showError(AddressBookText::kCreateGroupFailed + path + AddressBookText::kErrorSeparator + error);
    }
    return true;
}

void deleteGroup(const QString& contactsFolder, AllGroups& groups, ContactGroup* group, bool save)
{
    if (!group || !groups.m_items.contains(group->Name))
        return;
    std::unique_ptr<ContactGroup> held(groups.m_items.take(group->Name));
    held->removeAllContacts(save, contactsFolder);
    if (save) {
        const QString folder = prepareFolder(contactsFolder);
        const QString path = held->filePath(folder);
        if (!removeFile(path))
            showError(AddressBookText::kDeleteGroupFailed);
        RecordStore::dropItemIndex(path);
    }
}

void releaseAddressBook(AllContacts& contacts, AllGroups& groups)
{
    // Groups first: their member maps point into the contacts.
    groups.release();
    contacts.release();
}

#include "addressbook/AddressBook.h"

#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/FileNames.h"
#include "addressbook/GroupCleanup.h"
#include "addressbook/RecordStore.h"
#include "base/AppServices.h"
#include "base/CodePage.h"
#include "base/FileSystem.h"
#include "base/HeapReserve.h"
#include "base/Progress.h"

#include <QFileInfo>
#include <QStringList>
#include <cstring>
#include <memory>

namespace {

constexpr int kLoadPumpCount = 3;
constexpr qint64 kLoadPumpMs = 4;
constexpr int kClockEvery = 16;
// What a loaded contact takes on the heap: the record, its texts, its entry
// in the collection and its membership of a group.
constexpr std::size_t kHeapPerContact = 640;

// Lets window events through during a load once per kLoadPumpMs: an idle
// event loop turn costs more than reading an item, and a window that is
// answered every few milliseconds looks no different.
class LoadPump
{
public:
    void afterItem(qint64 nowMs)
    {
        if (m_timer.due(nowMs))
            qm::pumpMessages(kLoadPumpCount);
    }
    void afterItem()
    {
        if (++m_items % kClockEvery == 0)
            afterItem(qm::progressClockMs());
    }

private:
    qm::ProgressTimer m_timer { kLoadPumpMs };
    int m_items = 0;
};

// How many items a file holds at most, for sizing the maps before a load.
qsizetype slotsIn(const QString& path, int itemSize)
{
    return qsizetype(QFileInfo(path).size() / itemSize);
}

// Creates the folder if needed and returns its normalised path. Callers append file names to it
// directly.
QString prepareFolder(const QString& contactsFolder)
{
    const QString folder = normalizeFolder(contactsFolder);
    qm::makeFolderPath(folder);
    return folder;
}

// index: keep the file's slot index from the same read, for the writes of a
// program that changes the address book.
bool loadAllContacts(const QString& folder, AllContacts& contacts, LoadPump& pump, qm::Notices& notices, bool index)
{
    QString error;
    int loaded = 0;
    qm::ProgressTimer progress;
    const auto addContact = [&](const char* item, void*) {
        auto record = std::make_unique<ContactRecord>();
        record->fromItem(item);
        contacts.put(std::move(record));
        // The clock is read every few items: reading it costs more than an item.
        if (++loaded % kClockEvery == 0) {
            const qint64 now = qm::progressClockMs();
            if (progress.due(now))
                qm::setProgressText(QString(AddressBookText::kLoadingContactsCount)
                                        .replace(QStringLiteral("%i"), QString::number(loaded)));
            pump.afterItem(now);
        }
        return true;
    };
    const QString path = allContactsFilePath(folder);
    contacts.reserve(contacts.size() + slotsIn(path, ContactRecord::kItemSize));
    const bool read = index ? RecordStore::readAllItemsIndexed(error, path, ContactRecord::kKeyLength,
                          ContactRecord::kItemSize, addContact, nullptr, storeTimeoutSeconds())
                            : RecordStore::readAllItems(error, path, ContactRecord::kItemSize, addContact, nullptr,
                                storeTimeoutSeconds(), false);
    if (read)
        return true;
    notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
    return false;
}

// tidy: remove the members that are missing (which only a load that has read
// the all-contacts file can tell).
bool loadGroup(const QString& folder, const FolderFile& file, const AllContacts& contacts, AllGroups& groups,
    LoadPump& pump, qm::Notices& notices, bool tidy)
{
    auto group = std::make_unique<ContactGroup>(file.name);
    qm::setProgressText(AddressBookText::kLoadingGroup.arg(group->Name));

    QString error;
    QStringList missing;
    const QString& path = file.path;
    group->members.reserve(slotsIn(path, ContactGroup::kItemSize));
    QString name;
    const auto addMember = [&](const char* item, void*) {
        qm::codepage::decodeInto(name, item + 1, qsizetype(::strnlen(item + 1, ContactGroup::kKeyLength)));
        // The collection's own key is shared with the member map: the record
        // itself need not be touched.
        const auto held = contacts.items().constFind(name);
        if (held != contacts.items().constEnd() && held.value())
            group->members.insert(held.key(), held.value());
        else
            missing.append(name);
        pump.afterItem();
        return true;
    };
    const bool read = RecordStore::readAllItems(
        error, path, ContactGroup::kItemSize, addMember, nullptr, storeTimeoutSeconds(), false);
    if (!read) {
        notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
    } else if (tidy && !missing.isEmpty()) {
        // Missing from what this load read of the all-contacts file, which
        // may be older than the group file: another process may have added
        // the contact and then the member since. Only names still missing
        // while the group file is held are removed.
        error.clear();
        if (!removeMissingMembers(error, path, allContactsFilePath(folder), missing, nullptr, storeTimeoutSeconds()))
            notices.append(qm::errorNotice(AddressBookText::kDeleteContactFailed + error));
    }
    groups.put(std::move(group));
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
    // One capital letter from A to Z is protected: "B" is, "b" and "BC" are not.
    return name.size() == 1 && name[0] >= u'A' && name[0] <= u'Z';
}

ContactRecord* AllContacts::put(std::unique_ptr<ContactRecord> contact)
{
    return putMerging(
        std::move(contact), [](ContactRecord& held, const ContactRecord& fields) { held.copyFieldsFrom(fields); });
}

ContactGroup* AllGroups::put(std::unique_ptr<ContactGroup> group)
{
    return putMerging(std::move(group), [](ContactGroup& held, const ContactGroup& replacement) {
        held.Name = replacement.Name;
        held.members = replacement.members;
    });
}

void prepareContactsFolder(const QString& contactsFolder, qm::Notices& notices)
{
    const QString folder = prepareFolder(contactsFolder);
    QString error;
    const QString personalPath = folder + encodeFileName(kPersonalGroupName, kGroupExtension);
    if (!RecordStore::createDb(error, personalPath))
        notices.append({ qm::Notice::Kind::Plain,
            AddressBookText::kCreatePersonalFailed + personalPath + AddressBookText::kErrorSeparator + error });
}

bool loadAddressBook(
    const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, qm::Notices& notices, LoadMode mode)
{
    const bool tidy = mode != LoadMode::ReadOnly;
    const QString folder = normalizeFolder(contactsFolder);
    if (tidy)
        prepareContactsFolder(folder, notices);

    QString error;

    qm::setProgressText(AddressBookText::kLoadingAllContacts);
    const qm::HeapReserve heap(
        std::size_t(slotsIn(allContactsFilePath(folder), ContactRecord::kItemSize)) * kHeapPerContact);
    LoadPump pump;
    // A scan makes a missing file; a read-only load reads none instead.
    const bool contactsRead = (!tidy && !qm::pathExists(allContactsFilePath(folder)))
        || loadAllContacts(folder, contacts, pump, notices, mode == LoadMode::TidyForWrites);
    bool ok = contactsRead;

    // Names that are not UTF-8 are read in the code page, as other clients
    // may write them.
    for (const FolderFile& file : listFolderFiles(folder, kGroupExtension)) {
        if (!loadGroup(folder, file, contacts, groups, pump, notices, tidy && contactsRead))
            ok = false;
    }
    // The group that a tidy load would have made.
    if (!tidy && !groups.contains(kPersonalGroupName))
        groups.put(std::make_unique<ContactGroup>(kPersonalGroupName));

    qm::setProgressText(QString());
    return ok;
}

ContactRecord* saveContact(
    const QString& contactsFolder, AllContacts& contacts, std::unique_ptr<ContactRecord> contact, qm::Notices& notices)
{
    ContactRecord* const held = contacts.put(std::move(contact));
    if (held)
        writeContact(contactsFolder, *held, notices);
    return held;
}

bool writeContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices)
{
    const QString folder = prepareFolder(contactsFolder);
    char item[ContactRecord::kItemSize];
    contact.toItem(item);
    QString error;
    if (RecordStore::writeItem(error, allContactsFilePath(folder), ContactRecord::kKeyLength, ContactRecord::kItemSize,
            item, storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kSaveContactFailed + error));
    return false;
}

bool writeContacts(
    const QString& contactsFolder, const std::vector<const ContactRecord*>& contacts, qm::Notices& notices)
{
    if (contacts.empty())
        return true;
    QByteArray items(qsizetype(contacts.size()) * ContactRecord::kItemSize, Qt::Uninitialized);
    for (std::size_t i = 0; i < contacts.size(); ++i)
        contacts[i]->toItem(items.data() + i * ContactRecord::kItemSize);
    QString error;
    if (RecordStore::writeItems(error, allContactsFilePath(contactsFolder), ContactRecord::kKeyLength,
            ContactRecord::kItemSize, items.data(), contacts.size(), storeTimeoutSeconds()))
        return true;
    notices.append(qm::errorNotice(AddressBookText::kSaveContactFailed + error));
    return false;
}

bool deleteContact(const QString& contactsFolder, AllContacts& contacts, AllGroups& groups,
    const ContactRecord* contact, qm::Notices& notices)
{
    if (!contact)
        return true;
    // Copied first: contact may be the held record, destroyed below.
    const QString name = contact->Name;
    const QByteArray key = contact->key();
    bool ok = true;
    for (ContactGroup* group : groups.items())
        ok = group->removeContact(contact, contactsFolder, notices) && ok;

    const QString folder = prepareFolder(contactsFolder);
    QString error;
    bool deleted = false;
    if (!RecordStore::deleteItem(error, allContactsFilePath(folder), key, ContactRecord::kKeyLength,
            ContactRecord::kItemSize, deleted, storeTimeoutSeconds())) {
        notices.append(qm::errorNotice(AddressBookText::kDeleteContactFailed + error));
        ok = false;
    }
    // Only the held record is destroyed; a look-alike stays its caller's.
    contacts.take(name);
    return ok;
}

ContactGroup* saveGroup(
    const QString& contactsFolder, AllGroups& groups, std::unique_ptr<ContactGroup> group, qm::Notices& notices)
{
    ContactGroup* const held = groups.put(std::move(group));
    if (held)
        createGroupFile(contactsFolder, *held, notices);
    return held;
}

bool createGroupFile(const QString& contactsFolder, const ContactGroup& group, qm::Notices& notices)
{
    const QString folder = prepareFolder(contactsFolder);
    const QString path = group.filePath(folder);
    QString error;
    if (RecordStore::createDb(error, path))
        return true;
    notices.append(
        qm::errorNotice(AddressBookText::kCreateGroupFailed + path + AddressBookText::kErrorSeparator + error));
    return false;
}

bool deleteGroup(const QString& contactsFolder, AllGroups& groups, const QString& name, qm::Notices& notices)
{
    const std::unique_ptr<ContactGroup> held = groups.take(name);
    if (!held)
        return true;
    bool ok = held->removeAllContacts(contactsFolder, notices);
    const QString folder = prepareFolder(contactsFolder);
    const QString path = held->filePath(folder);
    if (!removeFile(path)) {
        notices.append(qm::errorNotice(AddressBookText::kDeleteGroupFailed));
        ok = false;
    }
    RecordStore::dropItemIndex(path);
    return ok;
}

void releaseAddressBook(AllContacts& contacts, AllGroups& groups)
{
    // Groups first: their member maps point into the contacts.
    groups.release();
    contacts.release();
}

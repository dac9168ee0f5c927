#pragma once

#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "base/Notice.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

class AllContacts;
class AllGroups;

// Loading, saving and deleting the address book. The collections change in
// memory through their own put and take; the functions below change memory
// and write through to the store files in contactsFolder at once. A failed
// write leaves the change in memory and appends its sentence to notices,
// which the caller shows (the windows) or prints (the command line).

// What a load may do besides reading. Tidy, for the desktop program and the
// commands that change the address book: the folder and the personal group's
// file are made when missing, and members whose contact is gone from the
// all-contacts file are removed from their group's file. TidyForWrites, for
// a command that writes contacts right after: as Tidy, and the all-contacts
// file's slot index comes from the load's read instead of a scan of its own
// at the first write (which costs a program that may never write more than
// it saves). ReadOnly, for a command that only reads (a listing, an export,
// a send): nothing is written, and a missing file reads as empty.
enum class LoadMode { Tidy, TidyForWrites, ReadOnly };

// The folder and the personal group's file, made when missing, as a load
// that may write makes them; a personal group's file that cannot be made is
// a plain notice.
void prepareContactsFolder(const QString& contactsFolder, qm::Notices& notices);

// Reads every contact and group from contactsFolder. False when a store file
// could not be read: the process must then quit with exit code -1. A
// personal group that cannot be created is a plain notice; every other
// problem an error.
bool loadAddressBook(const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, qm::Notices& notices,
    LoadMode mode = LoadMode::Tidy);

// Enters contact (or copies its fields into the held record of that Name)
// and writes it to the all-contacts file. Returns the held record; null only
// for a null contact.
ContactRecord* saveContact(
    const QString& contactsFolder, AllContacts& contacts, std::unique_ptr<ContactRecord> contact, qm::Notices& notices);
// Writes a held contact as it now is to the all-contacts file.
bool writeContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices);
// Writes held contacts as they now are to the all-contacts file in one batch
// (one lock, one sync); a failure is one notice for the batch. The folder is
// not made here: a caller writing many batches makes it once.
bool writeContacts(
    const QString& contactsFolder, const std::vector<const ContactRecord*>& contacts, qm::Notices& notices);
// Removes the contact from every group (and every group's file), from the
// all-contacts file and from the collection, and destroys the held record of
// that Name. False when a file could not be changed.
bool deleteContact(const QString& contactsFolder, AllContacts& contacts, AllGroups& groups,
    const ContactRecord* contact, qm::Notices& notices);
// Enters group (or replaces the held group's members by its members) and
// makes sure the group's file exists. Returns the held group; null only for
// a null group.
ContactGroup* saveGroup(
    const QString& contactsFolder, AllGroups& groups, std::unique_ptr<ContactGroup> group, qm::Notices& notices);
// Makes sure a held group's file exists; its items stay as they are.
bool createGroupFile(const QString& contactsFolder, const ContactGroup& group, qm::Notices& notices);
// Removes the held group of that Name, empties and deletes its file, and
// destroys it; its contacts stay. Nothing happens for a name not held.
bool deleteGroup(const QString& contactsFolder, AllGroups& groups, const QString& name, qm::Notices& notices);

// Destroys every group and every contact; writes nothing.
void releaseAddressBook(AllContacts& contacts, AllGroups& groups);

inline const QString kAllContactsName = QStringLiteral("All Contacts");
inline const QString kAllContactsExtension = QStringLiteral(".all_grp");
inline const QString kGroupExtension = QStringLiteral(".grp");
inline const QString kPersonalGroupName = QStringLiteral("My Personal Contacts");

QString allContactsFilePath(const QString& contactsFolder);
// "My Personal Contacts" and the single letters A to Z, which name fixed
// nodes of the address book tab, cannot be deleted as groups.
bool isProtectedGroupName(const QString& name);

namespace qm {

// Name to item; owns its items. items() is the name-keyed view that the
// dialogs iterate.
template<typename T> class OwningMap
{
public:
    OwningMap() = default;
    OwningMap(const OwningMap&) = delete;
    OwningMap& operator=(const OwningMap&) = delete;

    T* find(const QString& name) const { return m_items.value(name); }
    bool contains(const QString& name) const { return m_items.contains(name); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QHash<QString, T*>& items() const { return m_items; }
    // Room for count items, so that a load does not grow the map step by step.
    void reserve(qsizetype count)
    {
        m_items.reserve(count);
        m_owned.reserve(std::size_t(count));
    }

    // Takes the item of that name out; null when none is held.
    std::unique_ptr<T> take(const QString& name)
    {
        T* const held = m_items.take(name);
        if (!held)
            return nullptr;
        // A scan costs less than the store write that comes with every take.
        const auto owned = std::find_if(
            m_owned.begin(), m_owned.end(), [held](const std::unique_ptr<T>& item) { return item.get() == held; });
        std::unique_ptr<T> item = std::move(*owned);
        *owned = std::move(m_owned.back());
        m_owned.pop_back();
        return item;
    }

    void release()
    {
        m_items.clear();
        m_owned.clear();
    }

protected:
    // Enters item under its Name, or lets merge(held, item) give the item of
    // that Name already held the new values (item is then dropped). Returns
    // the held item; null for a null item.
    template<typename Merge> T* putMerging(std::unique_ptr<T> item, Merge merge)
    {
        if (!item)
            return nullptr;
        // One hash look-up: a load puts every record.
        T*& held = m_items[item->Name];
        if (held) {
            if (held != item.get())
                merge(*held, *item);
            else
                item.release(); // already ours
            return held;
        }
        held = item.get();
        m_owned.push_back(std::move(item));
        return held;
    }

private:
    QHash<QString, T*> m_items;
    std::vector<std::unique_ptr<T>> m_owned;
};

} // namespace qm

// Name to contact; owns its records.
class AllContacts : public qm::OwningMap<ContactRecord>
{
public:
    // Enters contact, or copies its fields into the record of that Name
    // already held (contact is then dropped). Returns the held record; null
    // for a null contact.
    ContactRecord* put(std::unique_ptr<ContactRecord> contact);
};

// Name to group; owns its groups.
class AllGroups : public qm::OwningMap<ContactGroup>
{
public:
    // Enters group, or gives the group of that Name already held the passed
    // group's members (group is then dropped). Returns the held group; null
    // for a null group.
    ContactGroup* put(std::unique_ptr<ContactGroup> group);
};

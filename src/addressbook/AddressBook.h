#pragma once

#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"

#include <QHash>
#include <QString>

class AllContacts;
class AllGroups;

// Loading, saving and deleting the address book. Each operation changes the
// collections in memory and, with save true, writes through to the store
// files in contactsFolder at once. Failures are shown through qm::messageBox.

// Reads every contact and group from contactsFolder. False when a store file
// could not be read: the process must then quit with exit code -1.
bool loadAddressBook(const QString& contactsFolder, AllContacts& contacts, AllGroups& groups);

// Enters contact (the collection takes ownership) or, when a record of that
// Name is already held, copies the fields into it (contact stays the
// caller's). False only for a null contact.
bool saveContact(const QString& contactsFolder, AllContacts& contacts, ContactRecord* contact, bool save);
// Removes the contact from every group and from the collection, and destroys
// the held record of that Name.
void deleteContact(
    const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, ContactRecord* contact, bool save);
// Enters group (ownership taken) or replaces the held group's members by its
// members (group stays the caller's). False only for a null group.
bool saveGroup(const QString& contactsFolder, AllGroups& groups, ContactGroup* group, bool save);
// Removes the held group of that Name, empties and deletes its file, and
// destroys it; its contacts stay.
void deleteGroup(const QString& contactsFolder, AllGroups& groups, ContactGroup* group, bool save);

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

// Name to contact; owns its records.
class AllContacts
{
public:
    AllContacts() = default;
    ~AllContacts() { release(); }
    AllContacts(const AllContacts&) = delete;
    AllContacts& operator=(const AllContacts&) = delete;

    ContactRecord* find(const QString& name) const { return m_items.value(name); }
    bool contains(const QString& name) const { return m_items.contains(name); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const ContactMap& items() const { return m_items; }
    void release();

private:
    friend bool saveContact(const QString&, AllContacts&, ContactRecord*, bool);
    friend void deleteContact(const QString&, AllContacts&, AllGroups&, ContactRecord*, bool);

    ContactMap m_items;
};

// Name to group; owns its groups.
class AllGroups
{
public:
    AllGroups() = default;
    ~AllGroups() { release(); }
    AllGroups(const AllGroups&) = delete;
    AllGroups& operator=(const AllGroups&) = delete;

    ContactGroup* find(const QString& name) const { return m_items.value(name); }
    bool contains(const QString& name) const { return m_items.contains(name); }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QHash<QString, ContactGroup*>& items() const { return m_items; }
    void release();

private:
    friend bool saveGroup(const QString&, AllGroups&, ContactGroup*, bool);
    friend void deleteGroup(const QString&, AllGroups&, ContactGroup*, bool);

    QHash<QString, ContactGroup*> m_items;
};

#pragma once

#include "addressbook/ContactRecord.h"

#include <QString>

// A named group of contacts. The members belong to the address book's
// collection of all contacts; destroying a group destroys only the map.
//
// With save true an operation also changes the group's file in
// contactsFolder; a failure is shown to the user and the change in memory
// remains.
class ContactGroup
{
public:
    static constexpr int kItemSize = 256;
    static constexpr int kKeyLength = 80;

    QString Name;
    ContactMap members;

    ContactGroup() = default;
    explicit ContactGroup(const QString& name) : Name(name) { }

    void addContact(ContactRecord* contact, bool save, const QString& contactsFolder);
    void removeContact(ContactRecord* contact, bool save, const QString& contactsFolder);
    void removeAllContacts(bool save, const QString& contactsFolder);
    void addAllContacts(bool save, const QString& contactsFolder);

    // The group's file, from its current Name.
    QString filePath(const QString& contactsFolder) const;
};

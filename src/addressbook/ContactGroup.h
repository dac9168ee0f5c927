#pragma once

#include "addressbook/ContactRecord.h"
#include "base/Notice.h"

#include <QString>
#include <vector>

// A named group of contacts. The members belong to the address book's
// collection of all contacts; destroying a group destroys only the map.
//
// members may be changed in memory directly; the operations below change
// the group's file in contactsFolder as well. A failed write leaves the
// change in memory and appends its sentence to notices.
class ContactGroup
{
public:
    static constexpr int kItemSize = 256;
    static constexpr int kKeyLength = 80;

    QString Name;
    ContactMap members;

    ContactGroup() = default;
    explicit ContactGroup(const QString& name) : Name(name) { }

    bool addContact(ContactRecord* contact, const QString& contactsFolder, qm::Notices& notices);
    // addContact for each contact, the file written in one batch (one lock,
    // one sync); a failure is one notice for the batch. The folder is not
    // made here: a caller writing many batches makes it once.
    bool addContacts(const std::vector<ContactRecord*>& contacts, const QString& contactsFolder, qm::Notices& notices);
    bool removeContact(const ContactRecord* contact, const QString& contactsFolder, qm::Notices& notices);
    bool removeAllContacts(const QString& contactsFolder, qm::Notices& notices);
    // Writes the whole membership into the group's file anew.
    bool addAllContacts(const QString& contactsFolder, qm::Notices& notices);

    // The group's file, from its current Name.
    QString filePath(const QString& contactsFolder) const;
};

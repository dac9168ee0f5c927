#pragma once

#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "base/Notice.h"

#include <QString>
#include <memory>

// One contact by name, for the commands that change one contact and end:
// without loading every contact and group of the address book, and without
// the slot indexes, which cost more to build than the one item they serve
// (see SingleItem.h).

// The live contact stored under name in the all-contacts file, by one scan.
// contact stays null when there is none. False when the file could not be
// read, with the store's text in error, as a load reports it.
bool findStoredContact(
    QString& error, const QString& contactsFolder, const QString& name, std::unique_ptr<ContactRecord>& contact);

// writeContact of AddressBook.h, for such a command.
bool writeStoredContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices);

// The file side of deleteContact for such a command: the contact is marked
// deleted in every group's file, then in the all-contacts file. False when
// a file could not be changed.
bool deleteStoredContact(const QString& contactsFolder, const ContactRecord& contact, qm::Notices& notices);

class AllContacts;

// For a listing of contacts: what a load that only reads gives of the
// all-contacts file (a missing file reads as empty), without the groups.
// False when the file could not be read, with the load's notice.
bool readStoredContacts(const QString& contactsFolder, AllContacts& contacts, qm::Notices& notices);

// The same for one group, whose members are those of contacts: null when
// no group of that name is stored (the personal group always is, as a load
// that only reads makes it in memory).
bool readStoredGroup(const QString& contactsFolder, const QString& name, const AllContacts& contacts,
    std::unique_ptr<ContactGroup>& group, qm::Notices& notices);

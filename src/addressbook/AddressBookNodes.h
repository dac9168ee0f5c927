#pragma once

#include "addressbook/ContactRecord.h"

#include <QList>
#include <QString>

class AllContacts;
class AllGroups;
class ContactGroup;

// What the fixed nodes of the address book tab list.

// Contacts whose Name starts with letter (A to Z), either case.
QList<ContactRecord*> contactsUnderLetter(const AllContacts& contacts, QChar letter);
// Contacts whose Name starts with anything but A to Z in either case.
QList<ContactRecord*> contactsUnderOther(const AllContacts& contacts);
QList<ContactRecord*> allContactsList(const AllContacts& contacts);
QList<ContactRecord*> groupMembersList(const ContactGroup* group);

// The order of groups wherever they are listed: by name, case ignored, and
// names that differ only in case by their characters. The map's own order
// changes from run to run.
bool groupNameBefore(const QString& a, const QString& b);
QList<const ContactGroup*> groupsByName(const AllGroups& groups);

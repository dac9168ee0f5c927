#pragma once

#include "base/Settings.h"

#include <QString>

class AllContacts;
class AllGroups;

namespace qm {

// What the address book's windows work on: the two collections the
// application object owns and the profile that names the contacts folder.
struct AddressBookContext
{
    AllContacts& contacts;
    AllGroups& groups;
    Settings& settings;

    // Read at each use: the Settings tab may move the folder meanwhile.
    QString contactsFolder() const { return settings.getContactsFolder(); }
};

} // namespace qm

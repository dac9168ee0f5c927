#pragma once

#include "addressbook/AddressBookContext.h"

class CAddressBookDlg;

namespace qm {

// The Import button of the Contacts tab: the refusals, the Import Contacts
// dialog, then each entry into the tab's selected group (a new contact, or
// an update of the contact of that name once the user has seen what
// changes), with progress, and the group shown once at the end. The main
// window connects the tab's importRequested here.
void importIntoGroup(CAddressBookDlg& tab, const AddressBookContext& book);

} // namespace qm

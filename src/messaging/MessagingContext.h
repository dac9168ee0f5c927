#pragma once

#include "addressbook/AddressBookContext.h"
#include "status/AccountContext.h"

namespace qm {

// What the sending tabs work on, and what the main window hands its pages:
// the address book, the account (session, history of sent messages,
// profile) and the zero-balance flag. Only the main window sets the flag,
// from the balance it reads; the tabs refuse to send while it is set.
struct MessagingContext
{
    AddressBookContext addressBook;
    AccountContext account;
    bool& zeroBalance;
};

} // namespace qm

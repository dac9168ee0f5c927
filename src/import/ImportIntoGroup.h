#pragma once

#include "addressbook/AddressBookContext.h"

class CAddressBookDlg;

namespace qm {

// The Import button of the Contacts tab: the refusals, the Import Contacts
// dialog with its preview, then the write of what the preview shows into the
// tab's selected group (new contacts, and the updates the user chose), with
// progress, the group shown afresh, and the report. The main window
// connects the tab's importRequested here.
void importIntoGroup(CAddressBookDlg& tab, const AddressBookContext& book);

// "Undo last import" of the tab's menu: asks, takes the last import back,
// shows the tab afresh and says what happened. The main window connects the
// tab's undoImportRequested here.
void undoLastImport(CAddressBookDlg& tab, const AddressBookContext& book);

} // namespace qm

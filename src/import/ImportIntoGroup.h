#pragma once

#include "addressbook/AddressBookContext.h"

class CAddressBookDlg;

namespace qm {

class DesktopNotifier;

// An import that took this long is noted on the desktop when it ends: the
// user may well have turned to other work meanwhile.
inline constexpr int kLongImportMs = 5000;

// The Import button of the Contacts tab: the refusals, the Import Contacts
// dialog with its preview, then the write of what the preview shows into the
// tab's selected group (new contacts, and the updates the user chose), with
// progress, the group shown afresh, and the report. The main window
// connects the tab's importRequested here; notes, when given, hears of the
// end of a write that took longMs or longer.
void importIntoGroup(
    CAddressBookDlg& tab, const AddressBookContext& book, DesktopNotifier* notes = nullptr, int longMs = kLongImportMs);

// "Undo last import" of the tab's menu: asks, takes the last import back,
// shows the tab afresh and says what happened. The main window connects the
// tab's undoImportRequested here.
void undoLastImport(CAddressBookDlg& tab, const AddressBookContext& book);

} // namespace qm

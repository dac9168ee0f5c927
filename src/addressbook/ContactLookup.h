#pragma once

#include "addressbook/ContactRecord.h"
#include "base/Notice.h"

#include <QString>
#include <cstdint>
#include <memory>

// One contact by name, for the commands that change one contact: without
// loading every contact and group of the address book.

// The folder and the personal group's file, made when missing, as a load
// that may write makes them; a personal group's file that cannot be made is
// a plain notice.
void prepareContactsFolder(const QString& contactsFolder, qm::Notices& notices);

// The live contact stored under name in the all-contacts file: through the
// file's slot index (one scan when this process has none; the write that
// follows uses it) and one read of the slot. contact stays null when there
// is none. False when the file could not be read, with the store's text in
// error, as a load reports it.
bool findStoredContact(
    QString& error, const QString& contactsFolder, const QString& name, std::unique_ptr<ContactRecord>& contact);

namespace RecordStore {

// Waits, as a scan does, until path can be read beside other readers.
bool waitUntilReadable(QString& error, const QString& path, int timeoutSeconds);

// Reads the itemSize bytes of slot into item under a shared lock; present is
// false when the file ends before the slot's end.
bool readSlot(QString& error, const QString& path, int itemSize, std::int64_t slot, char* item, bool& present,
    int timeoutSeconds);

} // namespace RecordStore

#include "addressbook/ContactLookup.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "addressbook/RecordStoreParts.h"
#include "base/FileSystem.h"

namespace RecordStore {

using namespace Parts;

// These stand for the scan of the load they replace, so a failure reads as
// that scan's would: the texts of readAllItems.
namespace {
const char* const kScanOp = "readAllItems";
}

bool waitUntilReadable(QString& error, const QString& path, int timeoutSeconds)
{
    RecordIo& io = recordIo();
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        return openAndMeasure(error, kScanOp, io, path, false, timeoutSeconds, file, length);
    } catch (...) {
        return fail(error, kScanOp, 6, Text::kUnknownError);
    }
}

bool readSlot(
    QString& error, const QString& path, int itemSize, std::int64_t slot, char* item, bool& present, int timeoutSeconds)
{
    present = false;
    RecordIo& io = recordIo();
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, kScanOp, io, path, false, timeoutSeconds, file, length))
            return false;
        const std::int64_t offset = slot * itemSize;
        if (slot < 0 || offset + itemSize > wholeSlotLength(length, itemSize))
            return true;
        if (!io.seek(file.fd(), offset, SEEK_SET) || !io.read(file.fd(), item, std::size_t(itemSize)))
            return fail(error, kScanOp, 5, Text::kReadError);
        present = true;
        return true;
    } catch (...) {
        return fail(error, kScanOp, 6, Text::kUnknownError);
    }
}

} // namespace RecordStore

void prepareContactsFolder(const QString& contactsFolder, qm::Notices& notices)
{
    const QString folder = normalizeFolder(contactsFolder);
    qm::makeFolderPath(folder);
    QString error;
    const QString personalPath = folder + encodeFileName(kPersonalGroupName, kGroupExtension);
    if (!RecordStore::createDb(error, personalPath))
        notices.append({ qm::Notice::Kind::Plain,
            AddressBookText::kCreatePersonalFailed + personalPath + AddressBookText::kErrorSeparator + error });
}

bool findStoredContact(
    QString& error, const QString& contactsFolder, const QString& name, std::unique_ptr<ContactRecord>& contact)
{
    contact.reset();
    ContactRecord probe;
    probe.Name = name;
    const QByteArray key = probe.key();
    const QString path = allContactsFilePath(contactsFolder);
    // The wait a load makes for a file another process holds; the index's
    // own scan waits less.
    if (!RecordStore::waitUntilReadable(error, path, storeTimeoutSeconds()))
        return false;
    bool found = false;
    std::int64_t slot = -1;
    if (!RecordStore::getItemIndex(error, path, key, ContactRecord::kKeyLength, ContactRecord::kItemSize, found, slot))
        return false;
    if (!found)
        return true;
    char item[ContactRecord::kItemSize];
    bool present = false;
    if (!RecordStore::readSlot(error, path, ContactRecord::kItemSize, slot, item, present, storeTimeoutSeconds()))
        return false;
    // The index prefers a key's live slot, as a load keeps the last live item.
    if (!present || item[0] == RecordStore::kStatusDeleted
        || RecordStore::keyOf(item + ContactRecord::kNameOffset, ContactRecord::kKeyLength) != key)
        return true;
    auto record = std::make_unique<ContactRecord>();
    record->fromItem(item);
    // A name the code page cannot hold, or longer than the key, is no
    // stored contact's, even when its key is.
    if (record->Name == name)
        contact = std::move(record);
    return true;
}

#include "addressbook/RecordStore.h"

#include "addressbook/RecordIndex.h"
#include "addressbook/RecordIo.h"
#include "addressbook/RecordStoreParts.h"
#include "base/FileSystem.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace RecordStore {

using namespace Parts;

namespace {

// Brings a caller's key into the form keyOf reads from disk: ended at the first zero byte and cut
// at keyLength. An uncut longer key would never equal a stored one.
QByteArray cutKey(const QByteArray& key, int keyLength)
{
    qsizetype end = key.indexOf('\0');
    if (end < 0)
        end = key.size();
    return key.left(qMin(end, qsizetype(keyLength)));
}

// ItemIndexCache: store path, exactly as passed, to its slot index. Shared
// pointers keep an index alive through an operation that drops it.
QHash<QString, SharedIndex>& itemIndexCache()
{
    static QHash<QString, SharedIndex> cache;
    return cache;
}

// A fresh index filled by one scan of path, which also hands the live items
// to callback. Null when the scan failed (its text is in error; ok false) or
// when the callback ended it (ok true): a part of a file is no index.
SharedIndex scanIntoIndex(QString& error, bool& ok, const QString& path, int keyLength, int itemSize,
    int timeoutSeconds, const ItemCallback& callback, void* context)
{
    ok = false;
    SharedIndex fresh;
    try {
        fresh = std::make_shared<SlotIndex>();
        // Room for every slot the file has now: growing step by step costs
        // more than the scan.
        fresh->entries.reserve(qsizetype(QFileInfo(path).size() / itemSize));
    } catch (const std::bad_alloc&) {
        fail(error, "getItemIndex", 1, Text::kOutOfMemory);
        return nullptr;
    }
    bool stopped = false;
    const auto addSlot = [&](const char* item, void*) {
        const bool live = item[0] != kStatusDeleted;
        fresh->addScannedSlot(keyOf(item + 1, keyLength), live);
        if (!live || !callback || callback(item, context))
            return true;
        stopped = true;
        return false;
    };
    if (!readAllItems(error, path, itemSize, addSlot, nullptr, timeoutSeconds, true))
        return nullptr;
    ok = true;
    return stopped ? nullptr : fresh;
}

} // namespace

// The path's index, built by a scan when the process has none; null when the
// scan failed (its text is in error).
SharedIndex Parts::indexFor(QString& error, const QString& path, int keyLength, int itemSize)
{
    QHash<QString, SharedIndex>& cache = itemIndexCache();
    if (const auto held = cache.constFind(path); held != cache.constEnd())
        return *held;
    bool ok = false;
    // Registered only once filled, so a failed scan leaves no half-filled
    // index behind for later calls to trust.
    const SharedIndex fresh
        = scanIntoIndex(error, ok, path, keyLength, itemSize, kIndexTimeoutSeconds, nullptr, nullptr);
    if (fresh)
        cache.insert(path, fresh);
    return fresh;
}

Heal Parts::markDuplicatesDeleted(QString& error, const HealTexts& texts, RecordIo& io, int fd, SlotIndex& index,
    std::int64_t end, int keyLength, int itemSize)
{
    if (index.duplicates.isEmpty())
        return Heal::Done;
    Buffer buffer(io, itemSize);
    if (!buffer)
        return fail(error, texts.op, texts.memory, Text::kOutOfMemory), Heal::Failed;
    const std::size_t head = std::size_t(keyLength) + 1;
    for (const SlotIndex::Duplicate& duplicate : std::as_const(index.duplicates)) {
        const std::int64_t offset = duplicate.slot * itemSize;
        if (offset + itemSize > end)
            return Heal::Stale;
        if (!io.seek(fd, offset, SEEK_SET))
            return fail(error, texts.op, texts.seek, texts.seekText), Heal::Failed;
        if (!io.read(fd, buffer.data(), head))
            return fail(error, texts.op, texts.read, texts.readText), Heal::Failed;
        if (keyOf(buffer.data() + 1, keyLength) != duplicate.key)
            return Heal::Stale;
        if (buffer.data()[0] == kStatusDeleted)
            continue;
        const char deleted = kStatusDeleted;
        if (!io.seek(fd, offset, SEEK_SET))
            return fail(error, texts.op, texts.seek, texts.seekText), Heal::Failed;
        if (!io.write(fd, &deleted, 1))
            return fail(error, texts.op, texts.write, texts.writeText), Heal::Failed;
    }
    index.duplicates.clear();
    return Heal::Done;
}

namespace {

constexpr HealTexts kDeleteHeal { "deleteItem", 4, Text::kSetPosition, 5, 6, Text::kReadItemError, 8,
    Text::kCantWriteItem };

} // namespace

QByteArray keyOf(const char* keyField, int keyLength)
{
    return QByteArray(keyField, qsizetype(::strnlen(keyField, std::size_t(keyLength))));
}

bool createDb(QString& error, const QString& path)
{
    static const char* const op = "createDb";
    RecordIo& io = recordIo();
    try {
        // Read access and no lock: this succeeds beside scans, writes and
        // deletes, as creating an existing file must.
        OpenFile file(io);
        const int fd = io.open(qm::nativePath(path), false);
        if (fd == kOpenConflict)
            return true; // the file exists and another process holds it
        if (fd < 0)
            return fail(error, op, 1, Text::kCantCreate);
        file.reset(fd);
        return true;
    } catch (...) {
        return fail(error, op, 2, Text::kUnknownError);
    }
}

bool readAllItems(QString& error, const QString& path, int itemSize, const ItemCallback& callback, void* context,
    int timeoutSeconds, bool includeDeleted)
{
    static const char* const op = "readAllItems";
    RecordIo& io = recordIo();
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, path, false, timeoutSeconds, file, length))
            return false;
        if (length == 0)
            return true;
        const auto perSlot = [&](const char* item) {
            if (item[0] == kStatusDeleted && !includeDeleted)
                return true;
            return !callback || callback(item, context);
        };
        switch (scanSlots(io, file.fd(), wholeSlotLength(length, itemSize), itemSize, perSlot)) {
        case SlotScan::NoMemory:
            return fail(error, op, 4, Text::kOutOfMemory);
        case SlotScan::ReadFailed:
            return fail(error, op, 5, Text::kReadError);
        case SlotScan::Done:
        case SlotScan::Stopped:
            break;
        }
        return true;
    } catch (...) {
        return fail(error, op, 6, Text::kUnknownError);
    }
}

bool readAllItemsIndexed(QString& error, const QString& path, int keyLength, int itemSize, const ItemCallback& callback,
    void* context, int timeoutSeconds)
{
    bool ok = false;
    if (const SharedIndex fresh
        = scanIntoIndex(error, ok, path, keyLength, itemSize, timeoutSeconds, callback, context))
        itemIndexCache().insert(path, fresh);
    return ok;
}

bool getItemIndex(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& found,
    std::int64_t& slot, std::int64_t* count)
{
    found = false;
    slot = -1;
    const SharedIndex index = indexFor(error, path, keyLength, itemSize);
    if (!index)
        return false;
    const auto entry = index->entries.constFind(cutKey(key, keyLength));
    if (entry != index->entries.constEnd()) {
        found = true;
        slot = entry->slot;
    }
    if (count)
        *count = index->entries.size();
    return true;
}

bool writeItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds)
{
    static const char* const op = "writeItem";
    RecordIo& io = recordIo();
    try {
        if (!item || keyLength < 1 || itemSize <= keyLength)
            return fail(error, op, 1, Text::kIllegalData);
        const QByteArray key = keyOf(item + 1, keyLength);
        const std::size_t head = std::size_t(keyLength) + 1;
        const std::size_t payload = std::size_t(itemSize) - head;

        for (int rebuildsLeft = kIndexRebuilds;; --rebuildsLeft) {
            const SharedIndex index = indexFor(error, path, keyLength, itemSize);
            if (!index)
                return false;
            const auto entry = index->entries.find(key);
            const bool found = entry != index->entries.end();
            const std::int64_t slot = found ? entry->slot : -1;

            OpenFile file(io);
            if (!openForWriteItem(error, io, path, timeoutSeconds, file))
                return false;
            std::int64_t length = 0;
            if (!io.size(file.fd(), length))
                return fail(error, op, 4, Text::kSizeError);
            const std::int64_t end = wholeSlotLength(length, itemSize);
            const std::int64_t slotCount = end / itemSize;

            // Not indexed: another process appended slots this index does
            // not know. Indexed past the end: the file was replaced.
            bool stale = found ? slot >= slotCount : index->slotCount != slotCount;
            if (!stale) {
                const Heal heal
                    = markDuplicatesDeleted(error, kWriteHeal, io, file.fd(), *index, end, keyLength, itemSize);
                if (heal == Heal::Failed)
                    return false;
                stale = heal == Heal::Stale;
            }
            if (!stale) {
                if (!io.seek(file.fd(), found ? slot * itemSize : end, SEEK_SET))
                    return fail(error, op, 6, Text::kSetPosition);
                Buffer buffer(io, itemSize);
                if (!buffer)
                    return fail(error, op, 7, Text::kOutOfMemory);
                if (!found) {
                    if (length != end && !io.truncate(file.fd(), end))
                        return fail(error, op, 13, Text::kCantAppend);
                    item[0] = kStatusLive;
                    if (!io.write(file.fd(), item, std::size_t(itemSize)))
                        return fail(error, op, 13, Text::kCantAppend);
                    index->entries.insert(key, { slotCount, true });
                    index->slotCount = slotCount + 1;
                    return true;
                }
                for (std::int64_t position = slot * itemSize; position < end;) {
                    position += itemSize;
                    char* const slotHead = buffer.data();
                    if (!io.read(file.fd(), slotHead, head))
                        return fail(error, op, 8, Text::kCantRead);
                    if (keyOf(slotHead + 1, keyLength) != key) {
                        if (!io.read(file.fd(), slotHead + head, payload))
                            return fail(error, op, 12, Text::kCantReadNext);
                        continue;
                    }
                    if (slotHead[0] != kStatusDeleted) {
                        // Status and key on disk stay as they are.
                        if (!io.write(file.fd(), item + head, payload))
                            return fail(error, op, 9, Text::kCantWrite);
                        return true;
                    }
                    if (!io.seek(file.fd(), -std::int64_t(head), SEEK_CUR))
                        return fail(error, op, 10, Text::kSetPosition);
                    item[0] = kStatusLive;
                    if (!io.write(file.fd(), item, std::size_t(itemSize)))
                        return fail(error, op, 11, Text::kCantWriteThe);
                    return true;
                }
                // The key was not where the index said nor behind it:
                // appending now could give it a second slot, so look again.
            }
            file.close();
            dropItemIndex(path);
            // Only another process's changes can leave a fresh index out of
            // date, so running out of rebuilds means the file kept changing.
            if (rebuildsLeft == 0)
                return fail(error, op, 5, Text::kLockedByOther);
        }
    } catch (...) {
        return fail(error, op, 14, Text::kUnknownError);
    }
}

bool deleteItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& deleted,
    int timeoutSeconds)
{
    static const char* const op = "deleteItem";
    RecordIo& io = recordIo();
    deleted = false;
    try {
        const QByteArray wanted = cutKey(key, keyLength);
        // One rebuild at most: when the key is not where this index puts it
        // (another process appended it, or the file was replaced by a copy
        // with its slots in another order), a fresh index finds it.
        for (bool rebuilt = false;; rebuilt = true) {
            const SharedIndex index = indexFor(error, path, keyLength, itemSize);
            if (!index)
                return false;
            const auto entry = index->entries.constFind(wanted);
            const bool found = entry != index->entries.constEnd();
            const std::int64_t slot = found ? entry->slot : -1;
            if (!found && rebuilt)
                return true;

            OpenFile file(io);
            switch (openWithRetry(io, path, true, LockMode::Exclusive, timeoutSeconds, file)) {
            case OpenOutcome::TimedOut:
                return fail(error, op, 1, Text::kShareError);
            case OpenOutcome::Failed:
                return fail(error, op, 2, Text::kShareError);
            case OpenOutcome::Opened:
                break;
            }
            std::int64_t length = 0;
            if (!io.size(file.fd(), length))
                return fail(error, op, 3, Text::kSizeError);
            const std::int64_t end = wholeSlotLength(length, itemSize);
            const std::int64_t slotCount = end / itemSize;

            bool stale = found ? slot >= slotCount : index->slotCount != slotCount;
            if (!stale) {
                const Heal heal
                    = markDuplicatesDeleted(error, kDeleteHeal, io, file.fd(), *index, end, keyLength, itemSize);
                if (heal == Heal::Failed)
                    return false;
                stale = heal == Heal::Stale;
            }
            if (!stale && !found)
                return true;
            if (stale && !rebuilt) {
                file.close();
                dropItemIndex(path);
                continue;
            }
            Buffer buffer(io, itemSize);
            // Marks the first live slot of the key in [first, last) deleted.
            enum class Search { Deleted, SeenDeleted, Absent, Failed };
            const auto search = [&](std::int64_t first, std::int64_t last) {
                if (!io.seek(file.fd(), first * itemSize, SEEK_SET))
                    return fail(error, op, 4, Text::kSetPosition), Search::Failed;
                if (!buffer)
                    return fail(error, op, 5, Text::kOutOfMemory), Search::Failed;
                Search outcome = Search::Absent;
                for (std::int64_t at = first; at < last; ++at) {
                    if (!io.read(file.fd(), buffer.data(), std::size_t(itemSize)))
                        return fail(error, op, 6, Text::kReadItemError), Search::Failed;
                    if (keyOf(buffer.data() + 1, keyLength) != wanted)
                        continue;
                    outcome = Search::SeenDeleted;
                    if (buffer.data()[0] == kStatusDeleted)
                        continue;
                    if (!io.seek(file.fd(), -std::int64_t(itemSize), SEEK_CUR))
                        return fail(error, op, 7, Text::kSetPosition), Search::Failed;
                    buffer.data()[0] = kStatusDeleted;
                    if (!io.write(file.fd(), buffer.data(), 1))
                        return fail(error, op, 8, Text::kCantWriteItem), Search::Failed;
                    deleted = true;
                    // Found elsewhere than indexed: the index is out of date.
                    if (at != slot)
                        dropItemIndex(path);
                    return Search::Deleted;
                }
                return outcome;
            };
            const std::int64_t first = stale ? 0 : slot;
            const Search behind = search(first, slotCount);
            if (behind == Search::Failed)
                return false;
            if (behind != Search::Absent)
                return true;
            if (!rebuilt) {
                file.close();
                dropItemIndex(path);
                continue;
            }
            // Even a fresh index was wrong, so the file changes under this
            // process: the rest of it, searched under this lock, settles it.
            return first == 0 || search(0, first) != Search::Failed;
        }
    } catch (...) {
        return fail(error, op, 9, Text::kUnknownError);
    }
}

// Needed when a file is replaced or removed by other means; the next lookup for this path then
// scans it again.
void dropItemIndex(const QString& path)
{
    itemIndexCache().remove(path);
}

void dropAllItemIndexes()
{
    itemIndexCache().clear();
}

// Tells whether an index is cached under this exact path, not whether the file exists or still
// agrees with it.
bool hasItemIndex(const QString& path)
{
    return itemIndexCache().contains(path);
}

} // namespace RecordStore

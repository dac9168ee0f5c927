#include "addressbook/SingleItem.h"

#include "addressbook/RecordStore.h"
#include "addressbook/RecordStoreParts.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace RecordStore {

using namespace Parts;

namespace {

// Slots read at a time: large reads, a buffer that stays in the cache.
constexpr std::int64_t kChunkSlots = 256;

QByteArray cutKey(const QByteArray& key, int keyLength)
{
    qsizetype end = key.indexOf('\0');
    if (end < 0)
        end = key.size();
    return key.left(qMin(end, qsizetype(keyLength)));
}

// Whether the key field holds exactly key (which has no zero byte).
bool holdsKey(const char* keyField, int keyLength, const QByteArray& key)
{
    return std::memcmp(keyField, key.constData(), std::size_t(key.size())) == 0
        && (key.size() == keyLength || keyField[key.size()] == '\0');
}

void noteSlot(const char* item, std::int64_t slot, int itemSize, int keyLength, const QByteArray& key, KeySlots& where,
    char* lastLive)
{
    if (!holdsKey(item + 1, keyLength, key))
        return;
    if (item[0] == kStatusDeleted) {
        where.deleted.append(slot);
    } else {
        where.live.append(slot);
        if (lastLive)
            std::memcpy(lastLive, item, std::size_t(itemSize));
    }
}

// Reads the whole slots of the file from its start, as opened, and records
// the key's; the last live one's item goes into lastLive when given.
bool scanForKey(RecordIo& io, int fd, std::int64_t end, int itemSize, int keyLength, const QByteArray& key, char* chunk,
    KeySlots& where, char* lastLive)
{
    const std::int64_t slotCount = end / itemSize;
    // Plain files are mapped: copying a large file costs more than all the
    // rest of the scan. The lock held keeps others from shortening it.
    if (&io == &posixRecordIo() && end > 0) {
        void* const mapped = ::mmap(nullptr, std::size_t(end), PROT_READ, MAP_SHARED, fd, 0);
        if (mapped != MAP_FAILED) {
            const char* const bytes = static_cast<const char*>(mapped);
            for (std::int64_t slot = 0; slot < slotCount; ++slot)
                noteSlot(bytes + slot * itemSize, slot, itemSize, keyLength, key, where, lastLive);
            ::munmap(mapped, std::size_t(end));
            return true;
        }
    }
    for (std::int64_t first = 0; first < slotCount;) {
        const std::int64_t count = std::min(kChunkSlots, slotCount - first);
        if (!io.read(fd, chunk, std::size_t(count * itemSize)))
            return false;
        for (std::int64_t k = 0; k < count; ++k)
            noteSlot(chunk + k * itemSize, first + k, itemSize, keyLength, key, where, lastLive);
        first += count;
    }
    return true;
}

// The first steps of a change: open and lock the file for it, read its
// length, have the chunk, scan. A process's first writeItem or deleteItem
// fails at these in the scan that builds its index, so these failures give
// that scan's texts. Unwritable: the file cannot be opened for writing,
// which the indexed call tells apart (a file it only reads may be
// read-only), so the caller leaves it to that call.
enum class Scan { Done, Failed, Unwritable };
Scan openAndScan(QString& error, RecordIo& io, const QString& path, int keyLength, int itemSize, const QByteArray& key,
    int timeoutSeconds, OpenFile& file, std::int64_t& length, KeySlots& where)
{
    static const char* const op = "readAllItems";
    switch (openWithRetry(io, path, true, LockMode::Exclusive, timeoutSeconds, file)) {
    case OpenOutcome::TimedOut:
        return fail(error, op, 1, Text::kShareError), Scan::Failed;
    case OpenOutcome::Failed:
        return Scan::Unwritable;
    case OpenOutcome::Opened:
        break;
    }
    if (!io.size(file.fd(), length))
        return fail(error, op, 3, Text::kSizeError), Scan::Failed;
    if (length < itemSize)
        return Scan::Done;
    Buffer chunk(io, int(kChunkSlots) * itemSize);
    if (!chunk)
        return fail(error, op, 4, Text::kOutOfMemory), Scan::Failed;
    if (!scanForKey(
            io, file.fd(), wholeSlotLength(length, itemSize), itemSize, keyLength, key, chunk.data(), where, nullptr))
        return fail(error, op, 5, Text::kReadError), Scan::Failed;
    return Scan::Done;
}

} // namespace

bool findItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, char* item,
    KeySlots& where, int timeoutSeconds)
{
    static const char* const op = "readAllItems";
    RecordIo& io = recordIo();
    where = {};
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, path, false, timeoutSeconds, file, length))
            return false;
        if (length == 0)
            return true;
        Buffer chunk(io, int(kChunkSlots) * itemSize);
        if (!chunk)
            return fail(error, op, 4, Text::kOutOfMemory);
        if (!scanForKey(io, file.fd(), wholeSlotLength(length, itemSize), itemSize, keyLength, cutKey(key, keyLength),
                chunk.data(), where, item))
            return fail(error, op, 5, Text::kReadError);
        return true;
    } catch (...) {
        return fail(error, op, 6, Text::kUnknownError);
    }
}

bool writeSingleItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds)
{
    static const char* const op = "writeItem";
    RecordIo& io = recordIo();
    try {
        if (!item || keyLength < 1 || itemSize <= keyLength)
            return fail(error, op, 1, Text::kIllegalData);
        const QByteArray key = keyOf(item + 1, keyLength);
        const std::size_t head = std::size_t(keyLength) + 1;

        OpenFile file(io);
        std::int64_t length = 0;
        KeySlots where;
        switch (openAndScan(error, io, path, keyLength, itemSize, key, timeoutSeconds, file, length, where)) {
        case Scan::Failed:
            return false;
        case Scan::Unwritable:
            return writeItem(error, path, keyLength, itemSize, item, timeoutSeconds);
        case Scan::Done:
            break;
        }
        const std::int64_t end = wholeSlotLength(length, itemSize);
        // Whatever index this process holds no longer describes the file.
        dropItemIndex(path);

        if (!where.live.isEmpty()) {
            const char deleted = kStatusDeleted;
            for (qsizetype i = 0; i + 1 < where.live.size(); ++i) {
                if (!io.seek(file.fd(), where.live[i] * itemSize, SEEK_SET))
                    return fail(error, op, 6, Text::kSetPosition);
                if (!io.write(file.fd(), &deleted, 1))
                    return fail(error, op, 9, Text::kCantWrite);
            }
            // Status and key on disk stay as they are.
            if (!io.seek(file.fd(), where.live.last() * itemSize + std::int64_t(head), SEEK_SET))
                return fail(error, op, 6, Text::kSetPosition);
            if (!io.write(file.fd(), item + head, std::size_t(itemSize) - head))
                return fail(error, op, 9, Text::kCantWrite);
            return true;
        }
        if (!where.deleted.isEmpty()) {
            if (!io.seek(file.fd(), where.deleted.last() * itemSize, SEEK_SET))
                return fail(error, op, 10, Text::kSetPosition);
            item[0] = kStatusLive;
            if (!io.write(file.fd(), item, std::size_t(itemSize)))
                return fail(error, op, 11, Text::kCantWriteThe);
            return true;
        }
        if (!io.seek(file.fd(), end, SEEK_SET))
            return fail(error, op, 6, Text::kSetPosition);
        if (length != end && !io.truncate(file.fd(), end))
            return fail(error, op, 13, Text::kCantAppend);
        item[0] = kStatusLive;
        if (!io.write(file.fd(), item, std::size_t(itemSize)))
            return fail(error, op, 13, Text::kCantAppend);
        return true;
    } catch (...) {
        return fail(error, op, 14, Text::kUnknownError);
    }
}

bool deleteSingleItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize,
    bool& deleted, int timeoutSeconds)
{
    static const char* const op = "deleteItem";
    RecordIo& io = recordIo();
    deleted = false;
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        KeySlots where;
        switch (openAndScan(
            error, io, path, keyLength, itemSize, cutKey(key, keyLength), timeoutSeconds, file, length, where)) {
        case Scan::Failed:
            return false;
        case Scan::Unwritable:
            return deleteItem(error, path, key, keyLength, itemSize, deleted, timeoutSeconds);
        case Scan::Done:
            break;
        }
        const char status = kStatusDeleted;
        for (const std::int64_t slot : std::as_const(where.live)) {
            if (!io.seek(file.fd(), slot * itemSize, SEEK_SET))
                return fail(error, op, 7, Text::kSetPosition);
            if (!io.write(file.fd(), &status, 1))
                return fail(error, op, 8, Text::kCantWriteItem);
            deleted = true;
        }
        return true;
    } catch (...) {
        return fail(error, op, 9, Text::kUnknownError);
    }
}

} // namespace RecordStore

/*
 * Deletes, inspects, repairs and copies store files made of fixed-size slots, each starting with a
 * status byte and then the key. The operations open and measure the file through openAndMeasure,
 * then work through the current RecordIo with a Buffer for the data. Deleting overwrites only the
 * status byte, so slots keep their positions and the file does not shrink. A failed step returns
 * false with the operation's name and a step number in error, and exceptions are turned into such
 * a text too. Changes made before a failure are not undone.
 */
#include "addressbook/RecordIo.h"
#include "addressbook/RecordStore.h"
#include "addressbook/RecordStoreParts.h"
#include "base/FileSystem.h"

#include <QHash>
#include <algorithm>
#include <cstdio>

namespace RecordStore {

using namespace Parts;

namespace {

const char* const kCantCut = "Can't cut the partial item off!";
const char* const kCantCreateCopy = "Can't create the copy!";
const char* const kCantWriteCopy = "Can't write the copy!";

// Leaves the file position just after the status byte, so a caller that reads slots in sequence
// must seek again or finish reading first.
bool markDeleted(RecordIo& io, int fd, std::int64_t offset)
{
    const char deleted = kStatusDeleted;
    return io.seek(fd, offset, SEEK_SET) && io.write(fd, &deleted, 1);
}

} // namespace

bool deleteItems(QString& error, const QString& path, QSet<QByteArray> keys, int keyLength, int itemSize,
    const KeysCheck& confirm, QList<QByteArray>* deletedKeys, int timeoutSeconds)
{
    static const char* const op = "deleteItems";
    RecordIo& io = recordIo();
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, path, true, timeoutSeconds, file, length))
            return false;
        // Called with the file already open, before any slot is touched. It may take keys out of
        // this function's own copy of the set, which is why emptiness is tested only afterwards;
        // when it returns false, its text in error stands.
        if (confirm && !confirm(keys, error))
            return false;
        if (keys.isEmpty())
            return true;
        const std::int64_t end = wholeSlotLength(length, itemSize);
        Buffer buffer(io, itemSize);
        if (!buffer)
            return fail(error, op, 5, Text::kOutOfMemory);
        for (std::int64_t offset = 0; offset < end; offset += itemSize) {
            // Needed in every round: the read below stops after the key, and marking a slot moves
            // the position as well.
            if (!io.seek(file.fd(), offset, SEEK_SET))
                return fail(error, op, 4, Text::kSetPosition);
            if (!io.read(file.fd(), buffer.data(), std::size_t(keyLength) + 1))
                return fail(error, op, 6, Text::kReadItemError);
            const QByteArray key = keyOf(buffer.data() + 1, keyLength);
            if (buffer.data()[0] == kStatusDeleted || !keys.contains(key))
                continue;
            if (!markDeleted(io, file.fd(), offset))
                return fail(error, op, 7, Text::kCantWriteItem);
            // The scan goes on after a match, so all live slots of a key are marked. A key live in
            // slots 1 and 4 loses both but is listed once.
            if (deletedKeys && !deletedKeys->contains(key))
                deletedKeys->append(key);
        }
        return true;
    } catch (...) {
        return fail(error, op, 8, Text::kUnknownError);
    }
}

bool inspectItems(QString& error, const QString& path, int itemSize, const SlotCallback& callback, FileShape& shape,
    int timeoutSeconds)
{
    static const char* const op = "inspectItems";
    RecordIo& io = recordIo();
    shape = {};
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, path, false, timeoutSeconds, file, length))
            return false;
        const std::int64_t end = wholeSlotLength(length, itemSize);
        // Set before the first callback, so the shape covers the whole file even when the callback
        // stops early. With 100-byte items, 1050 bytes give 10 slots and 50 trailing bytes.
        shape.slotCount = end / itemSize;
        shape.trailingBytes = length - end;
        Buffer buffer(io, itemSize);
        if (!buffer)
            return fail(error, op, 4, Text::kOutOfMemory);
        for (std::int64_t slot = 0; slot < shape.slotCount; ++slot) {
            if (!io.read(file.fd(), buffer.data(), std::size_t(itemSize)))
                return fail(error, op, 5, Text::kReadError);
            // Deleted slots are passed on too, so the callback has to look at the status byte. The
            // buffer is reused for the next slot, so its pointer must not be kept. Stopping early
            // still counts as success.
            if (callback && !callback(slot, buffer.data()))
                break;
        }
        return true;
    } catch (...) {
        return fail(error, op, 6, Text::kUnknownError);
    }
}

bool repairItems(QString& error, const QString& path, int keyLength, int itemSize, Repair& repair, int timeoutSeconds)
{
    static const char* const op = "repairItems";
    RecordIo& io = recordIo();
    repair = {};
    try {
        OpenFile file(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, path, true, timeoutSeconds, file, length))
            return false;
        const std::int64_t end = wholeSlotLength(length, itemSize);
        Buffer buffer(io, itemSize);
        if (!buffer)
            return fail(error, op, 5, Text::kOutOfMemory);
        // Each key's last live slot so far; an earlier one is a duplicate.
        QHash<QByteArray, std::int64_t> lastLive;
        QList<Repair::Marked> duplicates;
        // The reads follow one another without a seek, so marking waits until the scan is over.
        for (std::int64_t slot = 0; slot * itemSize < end; ++slot) {
            if (!io.read(file.fd(), buffer.data(), std::size_t(itemSize)))
                return fail(error, op, 6, Text::kReadItemError);
            if (buffer.data()[0] == kStatusDeleted)
                continue;
            const QByteArray key = keyOf(buffer.data() + 1, keyLength);
            const auto last = lastLive.find(key);
            if (last != lastLive.end()) {
                // The last live slot wins. For one key live in slots 0, 2 and 5, slot 2 makes 0 a
                // duplicate, then 5 makes 2 one, and 5 stays live.
                duplicates.append({ *last, key });
                *last = slot;
            } else {
                lastLive.insert(key, slot);
            }
        }
        // Duplicates are found in the order of their later slots. With one key in slots 3 and 9
        // and another in 1 and 10, the list is 3, 1 until sorted.
        std::sort(duplicates.begin(), duplicates.end(),
            [](const Repair::Marked& a, const Repair::Marked& b) { return a.slot < b.slot; });
        for (const Repair::Marked& duplicate : std::as_const(duplicates)) {
            if (!markDeleted(io, file.fd(), duplicate.slot * itemSize))
                return fail(error, op, 7, Text::kCantWriteItem);
            // Added only after its write succeeded, so after a failure the list still tells which
            // slots were changed.
            repair.marked.append(duplicate);
        }
        if (length != end) {
            if (!io.truncate(file.fd(), end))
                return fail(error, op, 8, kCantCut);
            repair.cutBytes = length - end;
        }
        // This process's index may still list the healed duplicates.
        if (!repair.marked.isEmpty())
            dropItemIndex(path);
        return true;
    } catch (...) {
        return fail(error, op, 9, Text::kUnknownError);
    }
}

bool copyItems(QString& error, const QString& from, const QString& to, int timeoutSeconds)
{
    static const char* const op = "copyItems";
    constexpr int kChunk = 64 * 1024;
    RecordIo& io = recordIo();
    try {
        OpenFile source(io);
        std::int64_t length = 0;
        if (!openAndMeasure(error, op, io, from, false, timeoutSeconds, source, length))
            return false;
        Buffer buffer(io, kChunk);
        if (!buffer)
            return fail(error, op, 4, Text::kOutOfMemory);
        OpenFile copy(io);
        // Opened only once the source and the buffer are there, so a failure of either creates no
        // copy.
        const int fd = io.open(qm::nativePath(to), true);
        if (fd < 0)
            return fail(error, op, 6, kCantCreateCopy);
        copy.reset(fd);
        // open keeps existing content, and a longer old file would otherwise leave its tail behind
        // the copy. The target must not be the source, which this would empty.
        if (!io.truncate(copy.fd(), 0))
            return fail(error, op, 7, kCantWriteCopy);
        // Copies the measured length, including bytes after the last whole slot. A length of
        // 150000 goes in chunks of 65536, 65536 and 18928; an empty source leaves an empty copy.
        for (std::int64_t left = length; left > 0;) {
            const std::size_t count = std::size_t(qMin<std::int64_t>(left, kChunk));
            if (!io.read(source.fd(), buffer.data(), count))
                return fail(error, op, 5, Text::kReadError);
            if (!io.write(copy.fd(), buffer.data(), count))
                return fail(error, op, 7, kCantWriteCopy);
            left -= std::int64_t(count);
        }
        return true;
    } catch (...) {
        return fail(error, op, 8, Text::kUnknownError);
    }
}

} // namespace RecordStore

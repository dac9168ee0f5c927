/*
 * Stores fixed-size items in a plain file of equal slots, each a status byte, a key field and a
 * payload. A scan builds an index from key to slot number, cached per path; writes and deletes
 * look a key up there, lock the file, check the index against what is on disk, and drop and
 * rebuild it when it is out of date. Deleting just marks a slot, so slot numbers stay valid and a
 * later write of that key reuses it. Operations return false on failure and append a bracketed
 * text to the caller's error string.
 */
#include "addressbook/RecordStore.h"

#include "addressbook/RecordIo.h"

#include <QFile>
#include <QHash>
#include <cstdio>
#include <cstring>
#include <new>

namespace RecordStore {

namespace {

// The bracketed texts an operation appends to the caller's error string.
namespace Text {
const char* const kShareError = "Database access share error!";
const char* const kOpenError = "Database open error!";
const char* const kSizeError = "Determine database size error!";
const char* const kOutOfMemory = "Out of memory!";
const char* const kReadError = "Read from database error!";
const char* const kUnknownError = "Unknown error!";
const char* const kIllegalData = "Illegal data to write!";
const char* const kLockedByOther = "Can't write to database as it is locked by another user!";
const char* const kSetPosition = "Can't set index position!";
const char* const kCantRead = "Can't read from database!";
const char* const kCantWrite = "Can't write to database!";
const char* const kCantWriteThe = "Can't write to the database!";
const char* const kCantReadNext = "Can't read next item in database!";
const char* const kCantAppend = "Can't append item to the database!";
const char* const kReadItemError = "Read item error!";
const char* const kCantWriteItem = "Can't write item to database!";
const char* const kCantCreate = "Can't create the database!";
} // namespace Text

constexpr int kPollMilliseconds = 500;
constexpr int kIndexRebuilds = 10;

bool fail(QString& error, const char* operation, int number, const char* text)
{
    // Appends, so a failure inside a nested call stays readable: a missing directory can give
    // "[createDb:1 - Can't create the database!]". The false result lets callers return this call
    // directly.
    error += QStringLiteral("[%1:%2 - %3]").arg(QLatin1String(operation)).arg(number).arg(QLatin1String(text));
    return false;
}

// Closes the descriptor on every path out of an operation, exceptions included.
class OpenFile
{
public:
    explicit OpenFile(RecordIo& io) : m_io(io) { }
    ~OpenFile() { close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }
    void reset(int fd)
    {
        // Closing the old descriptor first keeps it from leaking; the -1 set by close() makes a
        // second close harmless.
        close();
        m_fd = fd;
    }
    void close()
    {
        if (m_fd >= 0)
            m_io.close(m_fd);
        m_fd = -1;
    }

private:
    RecordIo& m_io;
    int m_fd = -1;
};

class Buffer
{
public:
    // A size of zero or less gives no memory, so callers handle it through the same check as a
    // failed allocation.
    Buffer(RecordIo& io, int size) : m_io(io), m_data(size > 0 ? io.allocate(std::size_t(size)) : nullptr) { }
    ~Buffer()
    {
        if (m_data)
            m_io.release(m_data);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    explicit operator bool() const { return m_data != nullptr; }
    char* data() const { return m_data; }

private:
    RecordIo& m_io;
    char* m_data;
};

enum class OpenOutcome { Opened, TimedOut, Failed };

// Opens and locks path, trying again while another opener holds it. On Opened, file owns the
// locked descriptor and the lock lasts until it is closed; on the other outcomes nothing stays
// open.
OpenOutcome openWithRetry(
    RecordIo& io, const QString& path, bool writable, LockMode mode, int timeoutSeconds, OpenFile& file)
{
    const QByteArray name = QFile::encodeName(path);
    const std::int64_t start = io.nowSeconds();
    for (;;) {
        const int fd = io.open(name, writable);
        if (fd < 0)
            return OpenOutcome::Failed;
        file.reset(fd);
        const LockResult locked = io.lock(fd, mode);
        if (locked == LockResult::Locked)
            return OpenOutcome::Opened;
        // Closed before the wait, so each try opens the path afresh and gets the current file if
        // it was replaced meanwhile.
        file.close();
        if (locked == LockResult::Failed)
            return OpenOutcome::Failed;
        // Whole seconds are compared: with start 100 and a timeout of 2, the first conflict seen
        // at 103 or later gives up. Even a timeout of 0 retries until the clock has moved on by a
        // second.
        if (io.nowSeconds() - start > timeoutSeconds)
            return OpenOutcome::TimedOut;
        io.sleepMs(kPollMilliseconds);
    }
}

// A trailing partial slot (an append cut short by a crash) is not an item:
// scans stop before it and the next append cuts it off.
std::int64_t wholeSlotLength(std::int64_t length, int itemSize)
{
    // With items of 512 bytes a length of 1100 gives 1024, two whole slots, and leaves 76 bytes
    // out.
    return length - length % itemSize;
}

// Brings a caller's key into the form keyOf reads from disk: ended at the first zero byte and cut
// at keyLength. An uncut longer key would never equal a stored one.
QByteArray cutKey(const QByteArray& key, int keyLength)
{
    qsizetype end = key.indexOf('\0');
    if (end < 0)
        end = key.size();
    return key.left(qMin(end, qsizetype(keyLength)));
}

using SlotIndex = QHash<QByteArray, std::int64_t>;

// ItemIndexCache: store path, exactly as passed, to its slot index.
QHash<QString, SlotIndex>& itemIndexCache()
{
    // One map for the whole process, without a lock of its own, so calls that use it must not
    // overlap between threads. Two spellings of one path get separate indexes.
    static QHash<QString, SlotIndex> cache;
    return cache;
}

} // namespace

QByteArray keyOf(const char* keyField, int keyLength)
{
    return QByteArray(keyField, qsizetype(::strnlen(keyField, std::size_t(keyLength))));
}

// A database has no header: an empty file is already a valid one, so opening with creation is all
// that is needed.
bool createDb(QString& error, const QString& path)
{
    static const char* const op = "createDb";
    RecordIo& io = recordIo();
    try {
        // Read access and no lock: this succeeds beside scans, writes and
        // deletes, as creating an existing file must.
        OpenFile file(io);
        const int fd = io.open(QFile::encodeName(path), false);
        if (fd < 0)
            return fail(error, op, 1, Text::kCantCreate);
        file.reset(fd);
        return true;
    } catch (...) {
        return fail(error, op, 2, Text::kUnknownError);
    }
}

// Reads the slots in file order under a shared lock and passes each to callback. The lock is held
// during the callbacks, so a callback must not write to or delete from the same file: that would
// wait for this scan until it times out.
bool readAllItems(QString& error, const QString& path, int itemSize, const ItemCallback& callback, void* context,
    int timeoutSeconds, bool includeDeleted)
{
    static const char* const op = "readAllItems";
    RecordIo& io = recordIo();
    try {
        OpenFile file(io);
        switch (openWithRetry(io, path, false, LockMode::Shared, timeoutSeconds, file)) {
        case OpenOutcome::TimedOut:
            return fail(error, op, 1, Text::kShareError);
        case OpenOutcome::Failed:
            return fail(error, op, 2, Text::kOpenError);
        case OpenOutcome::Opened:
            break;
        }
        std::int64_t length = 0;
        if (!io.size(file.fd(), length))
            return fail(error, op, 3, Text::kSizeError);
        if (length == 0)
            return true;
        Buffer buffer(io, itemSize);
        if (!buffer)
            return fail(error, op, 4, Text::kOutOfMemory);
        const std::int64_t end = wholeSlotLength(length, itemSize);
        for (std::int64_t position = 0; position < end;) {
            // Advanced before the read, so that the continue below for a deleted item still moves
            // on.
            position += itemSize;
            if (!io.read(file.fd(), buffer.data(), std::size_t(itemSize)))
                return fail(error, op, 5, Text::kReadError);
            if (buffer.data()[0] == kStatusDeleted && !includeDeleted)
                continue;
            // The buffer is reused for the next slot, so the callback must copy what it keeps.
            // Returning false ends the scan early, which still counts as success.
            if (callback && !callback(buffer.data(), context))
                break;
        }
        return true;
    } catch (...) {
        return fail(error, op, 6, Text::kUnknownError);
    }
}

// Looks key up in the cached index, scanning the file when the path has none yet. A missing key is
// no error: the result is true with found false and slot -1. A cached index is not compared with
// the file here; writeItem and deleteItem do that under their lock.
bool getItemIndex(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& found,
    std::int64_t& slot, std::int64_t* count)
{
    found = false;
    slot = -1;
    QHash<QString, SlotIndex>& cache = itemIndexCache();
    auto index = cache.find(path);
    if (index == cache.end()) {
        SlotIndex fresh;
        std::int64_t counter = 0;
        const auto addSlot = [&](const char* item, void*) {
            // Counting works because the scan includes deleted items: with Ann, a deleted Bob and
            // Cid, Cid gets slot 2, its true place. If a key occurs twice, the later slot wins.
            fresh.insert(keyOf(item + 1, keyLength), counter++);
            return true;
        };
        // Filled before it is registered, so a failed scan leaves no
        // half-filled index behind for later calls to trust.
        if (!readAllItems(error, path, itemSize, addSlot, nullptr, kIndexTimeoutSeconds, true))
            return false;
        try {
            index = cache.insert(path, std::move(fresh));
        } catch (const std::bad_alloc&) {
            return fail(error, "getItemIndex", 1, Text::kOutOfMemory);
        }
    }
    const auto entry = index->constFind(cutKey(key, keyLength));
    if (entry != index->constEnd()) {
        found = true;
        slot = entry.value();
    }
    // The number of distinct keys, which equals the number of slots as long as no key has two.
    // Callers use this to notice slots the index does not know.
    if (count)
        *count = index->size();
    return true;
}

// Writes item under its key in one of three ways: a live slot gets the new payload, a deleted slot
// with that key is revived, and an unknown key is appended. For the last two, the caller's item[0]
// is set to live.
bool writeItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds)
{
    static const char* const op = "writeItem";
    RecordIo& io = recordIo();
    try {
        // An item must have room for the status byte and the whole key. This also keeps payload
        // from wrapping below zero: 512 and 80 give a head of 81 and a payload of 431.
        if (!item || keyLength < 1 || itemSize <= keyLength)
            return fail(error, op, 1, Text::kIllegalData);
        const QByteArray key = keyOf(item + 1, keyLength);
        const std::size_t head = std::size_t(keyLength) + 1;
        const std::size_t payload = std::size_t(itemSize) - head;

        // Starting from 10, a stale index leads to at most eleven passes before the write gives
        // up.
        for (int rebuildsLeft = kIndexRebuilds;; --rebuildsLeft) {
            bool found = false;
            std::int64_t slot = -1;
            std::int64_t count = 0;
            // Done before the exclusive open, because a rebuild scans under its own shared lock,
            // which would conflict with one held here. The file may change in between, hence the
            // checks below.
            if (!getItemIndex(error, path, key, keyLength, itemSize, found, slot, &count))
                return false;

            OpenFile file(io);
            switch (openWithRetry(io, path, true, LockMode::Exclusive, timeoutSeconds, file)) {
            case OpenOutcome::TimedOut:
                return fail(error, op, 2, Text::kShareError);
            case OpenOutcome::Failed:
                return fail(error, op, 3, Text::kOpenError);
            case OpenOutcome::Opened:
                break;
            }
            std::int64_t length = 0;
            if (!io.size(file.fd(), length))
                return fail(error, op, 4, Text::kSizeError);
            const std::int64_t end = wholeSlotLength(length, itemSize);
            const std::int64_t slotCount = end / itemSize;

            // From here the exclusive lock keeps the file as it is, so what these checks find
            // still holds at the write.
            bool stale = false;
            if (!found) {
                // Another process appended keys this index does not know.
                stale = count != slotCount;
            } else if (slot * itemSize >= end) {
                // The index points past the end: the file was replaced.
                stale = true;
            }
            if (!stale) {
                if (!io.seek(file.fd(), found ? slot * itemSize : end, SEEK_SET))
                    return fail(error, op, 6, Text::kSetPosition);
                Buffer buffer(io, itemSize);
                if (!buffer)
                    return fail(error, op, 7, Text::kOutOfMemory);
                if (!found) {
                    // Cutting leaves the file offset alone, so the write still starts at end, as
                    // set by the seek above.
                    if (length != end && !io.truncate(file.fd(), end))
                        return fail(error, op, 13, Text::kCantAppend);
                    item[0] = kStatusLive;
                    if (!io.write(file.fd(), item, std::size_t(itemSize)))
                        return fail(error, op, 13, Text::kCantAppend);
                    // Entered after the write succeeded. count equals the old number of slots
                    // here, so it is the new item's slot: after slots 0 to 2 it is 3.
                    const auto index = itemIndexCache().find(path);
                    if (index != itemIndexCache().end())
                        index->insert(key, count);
                    return true;
                }
                // Usually ends at the first slot; going on from there also finds a key that now
                // lies further back in the file.
                for (std::int64_t position = slot * itemSize; position < end;) {
                    position += itemSize;
                    char* const slotHead = buffer.data();
                    if (!io.read(file.fd(), slotHead, head))
                        return fail(error, op, 8, Text::kCantRead);
                    if (keyOf(slotHead + 1, keyLength) != key) {
                        // Read merely to move the offset to the next slot's head.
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
                    // The offset stands after the head, so going back by its length reaches the
                    // status byte, and the whole slot can be rewritten.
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
            // Makes the next getItemIndex scan the file again. It comes before the check for the
            // last pass, so a failed write leaves no stale index either.
            dropItemIndex(path);
            if (rebuildsLeft == 0)
                return fail(error, op, 5, Text::kLockedByOther);
        }
    } catch (...) {
        return fail(error, op, 14, Text::kUnknownError);
    }
}

// Marks the live item with this key as deleted. The result reports errors alone: a key that is not
// there returns true, and deleted tells whether an item was marked.
bool deleteItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& deleted,
    int timeoutSeconds)
{
    static const char* const op = "deleteItem";
    RecordIo& io = recordIo();
    deleted = false;
    try {
        const QByteArray wanted = cutKey(key, keyLength);
        // One rebuild at most: a key that another process appended after this
        // index was built must still be found, or the delete would be lost.
        for (bool rebuilt = false;; rebuilt = true) {
            bool found = false;
            std::int64_t slot = -1;
            std::int64_t count = 0;
            if (!getItemIndex(error, path, wanted, keyLength, itemSize, found, slot, &count))
                return false;
            // The index was just rebuilt and still lacks the key, so there is nothing to delete.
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
            if (!found) {
                // As many keys as slots means the index knows the whole file, so the key is truly
                // absent; otherwise the index is rebuilt once.
                if (count == end / itemSize)
                    return true;
                file.close();
                dropItemIndex(path);
                continue;
            }
            if (end == 0)
                return true;
            if (!io.seek(file.fd(), slot * itemSize, SEEK_SET))
                return fail(error, op, 4, Text::kSetPosition);
            Buffer buffer(io, itemSize);
            if (!buffer)
                return fail(error, op, 5, Text::kOutOfMemory);
            for (std::int64_t position = slot * itemSize; position < end;) {
                position += itemSize;
                if (!io.read(file.fd(), buffer.data(), std::size_t(itemSize)))
                    return fail(error, op, 6, Text::kReadItemError);
                // A slot already marked deleted is passed over even if its key fits, and the
                // search goes on behind it.
                if (buffer.data()[0] == kStatusDeleted || keyOf(buffer.data() + 1, keyLength) != wanted)
                    continue;
                if (!io.seek(file.fd(), -std::int64_t(itemSize), SEEK_CUR))
                    return fail(error, op, 7, Text::kSetPosition);
                buffer.data()[0] = kStatusDeleted;
                // Just the status byte is written. The key stays on disk and in the index, which
                // lets writeItem find and revive the slot.
                if (!io.write(file.fd(), buffer.data(), 1))
                    return fail(error, op, 8, Text::kCantWriteItem);
                deleted = true;
                return true;
            }
            return true;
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

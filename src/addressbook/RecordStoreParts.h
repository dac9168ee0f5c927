#pragma once

#include "addressbook/RecordIo.h"
#include "addressbook/RecordStore.h"

#include <QString>
#include <algorithm>
#include <cstdint>

// The pieces every record-store operation is made of: its texts, the opened
// and locked file, the item buffer. Only the store's own sources use them.
namespace RecordStore::Parts {

// The bracketed texts an operation appends to the caller's error string.
namespace Text {
inline constexpr const char* kShareError = "Database access share error!";
inline constexpr const char* kOpenError = "Database open error!";
inline constexpr const char* kSizeError = "Determine database size error!";
inline constexpr const char* kOutOfMemory = "Out of memory!";
inline constexpr const char* kReadError = "Read from database error!";
inline constexpr const char* kUnknownError = "Unknown error!";
inline constexpr const char* kIllegalData = "Illegal data to write!";
inline constexpr const char* kLockedByOther = "Can't write to database as it is locked by another user!";
inline constexpr const char* kSetPosition = "Can't set index position!";
inline constexpr const char* kCantRead = "Can't read from database!";
inline constexpr const char* kCantWrite = "Can't write to database!";
inline constexpr const char* kCantWriteThe = "Can't write to the database!";
inline constexpr const char* kCantReadNext = "Can't read next item in database!";
inline constexpr const char* kCantAppend = "Can't append item to the database!";
inline constexpr const char* kReadItemError = "Read item error!";
inline constexpr const char* kCantWriteItem = "Can't write item to database!";
inline constexpr const char* kCantCreate = "Can't create the database!";
} // namespace Text

// One poll of the retry loop, and the longest single lock wait.
inline constexpr int kPollMilliseconds = 500;

// Appends "[operation:number - text]" to error; always false.
inline bool fail(QString& error, const char* operation, int number, const char* text)
{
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

// Opens and locks path, waiting while another process holds it (a held lock,
// locking that is unavailable for the moment, an open refused by a sharing
// conflict) until more than timeoutSeconds whole seconds have passed. batch:
// opened for a batch of writes (RecordIo::openForBatch) that its caller syncs.
OpenOutcome openWithRetry(RecordIo& io, const QString& path, bool writable, LockMode mode, int timeoutSeconds,
    OpenFile& file, bool batch = false);

// The first steps of a scan and of the maintenance operations: open and lock
// path, read its length, with texts numbered 1 (share error), 2 (open error)
// and 3 (size error) under op.
bool openAndMeasure(QString& error, const char* op, RecordIo& io, const QString& path, bool exclusive,
    int timeoutSeconds, OpenFile& file, std::int64_t& length);

// writeItem's open step, for one item or a batch: path opened for writing
// under its exclusive lock, with texts numbered 2 (share error) and 3 (open
// error) under "writeItem".
bool openForWriteItem(
    QString& error, RecordIo& io, const QString& path, int timeoutSeconds, OpenFile& file, bool batch = false);

// A trailing partial slot (an append cut short by a crash) is not an item:
// scans stop before it and the next append cuts it off.
inline std::int64_t wholeSlotLength(std::int64_t length, int itemSize)
{
    return length - length % itemSize;
}

enum class SlotScan { Done, Stopped, NoMemory, ReadFailed };

// Reads the whole slots of fd, from the current position up to end, in
// reads of at most kScanChunkBytes, and calls perSlot(item) for each slot in
// order until it returns false (Stopped). One buffer serves the whole scan;
// its first allocation is the scan's only one.
template<typename PerSlot> SlotScan scanSlots(RecordIo& io, int fd, std::int64_t end, int itemSize, PerSlot perSlot)
{
    const std::int64_t slotsPerRead = std::max<std::int64_t>(1, kScanChunkBytes / itemSize);
    const std::int64_t chunk = std::min(end, slotsPerRead * itemSize);
    Buffer buffer(io, int(std::max<std::int64_t>(chunk, itemSize)));
    if (!buffer)
        return SlotScan::NoMemory;
    for (std::int64_t position = 0; position < end;) {
        const std::int64_t count = std::min(chunk, end - position);
        if (!io.read(fd, buffer.data(), std::size_t(count)))
            return SlotScan::ReadFailed;
        position += count;
        for (const char* item = buffer.data(); item < buffer.data() + count; item += itemSize) {
            if (!perSlot(item))
                return SlotScan::Stopped;
        }
    }
    return SlotScan::Done;
}

} // namespace RecordStore::Parts

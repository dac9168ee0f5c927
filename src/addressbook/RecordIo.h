#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Every file access of the record store passes through one RecordIo, so that
// tests can make any single step fail and count what was left open.
namespace RecordStore {

enum class LockMode {
    Shared, // scans: beside other scans only
    Exclusive, // writes and deletes: alone
};

enum class LockResult {
    Locked,
    Conflict, // another opener holds the file, or locking is unavailable for now: worth retrying
    Failed,
};

// What open() returns instead of a descriptor.
inline constexpr int kOpenFailed = -1;
inline constexpr int kOpenConflict = -2; // another opener does not share the file: worth retrying

class RecordIo
{
public:
    virtual ~RecordIo() = default;

    // Opens path, creating an empty file when it is missing; writable opens
    // are write-through. Returns the descriptor, kOpenConflict or kOpenFailed.
    virtual int open(const QByteArray& path, bool writable) = 0;
    // Never waits for another opener.
    virtual LockResult lock(int fd, LockMode mode) = 0;
    // Waits up to milliseconds for another opener to let go, then locks. This
    // default polls: it sleeps and leaves the next attempt to the caller.
    virtual LockResult waitForLock(int /*fd*/, LockMode /*mode*/, int milliseconds)
    {
        sleepMs(milliseconds);
        return LockResult::Conflict;
    }
    // Whether fd, opened from path before a wait, is still the file that
    // path names: another user may have deleted or replaced it meanwhile.
    virtual bool isCurrent(int /*fd*/, const QByteArray& /*path*/) { return true; }
    virtual bool size(int fd, std::int64_t& length) = 0;
    // whence is SEEK_SET, SEEK_CUR or SEEK_END.
    virtual bool seek(int fd, std::int64_t offset, int whence) = 0;
    // Both move exactly count bytes or fail.
    virtual bool read(int fd, char* buffer, std::size_t count) = 0;
    virtual bool write(int fd, const char* buffer, std::size_t count) = 0;
    virtual bool truncate(int fd, std::int64_t length) = 0;

    // A batch of writes: opened without write-through, written at offsets,
    // made durable by one syncData before the lock is let go. The defaults
    // stand on the steps above, whose opens are write-through already.
    virtual int openForBatch(const QByteArray& path) { return open(path, true); }
    virtual bool readAt(int fd, std::int64_t offset, char* buffer, std::size_t count)
    {
        return seek(fd, offset, SEEK_SET) && read(fd, buffer, count);
    }
    virtual bool writeAt(int fd, std::int64_t offset, const char* buffer, std::size_t count)
    {
        return seek(fd, offset, SEEK_SET) && write(fd, buffer, count);
    }
    virtual bool syncData(int /*fd*/) { return true; }
    virtual void close(int fd) = 0;
    // Null when the memory cannot be had.
    virtual char* allocate(std::size_t count) = 0;
    virtual void release(char* buffer) = 0;
    virtual void sleepMs(int milliseconds) = 0;
    // Wall-clock time in whole seconds.
    virtual std::int64_t nowSeconds() = 0;
};

// POSIX files with open file description locks and O_DSYNC; lock waits
// queue in the kernel, so that a waiting reader is let in between writers.
RecordIo& posixRecordIo();

// The layer the store uses now (posixRecordIo() unless replaced).
RecordIo& recordIo();
// Replaces the layer; null restores the POSIX one. Returns the previous one.
RecordIo* setRecordIo(RecordIo* io);

} // namespace RecordStore

/*
 * Carries out the store's file steps with POSIX calls and holds the pointer that decides which
 * RecordIo the store uses. Descriptors travel as plain ints: open or openForBatch hands one out,
 * the other methods work on it, and the caller must close it. The class keeps no state per file,
 * so one static instance serves all callers. seek, read and write go by the descriptor's file
 * position, while readAt and writeAt take an offset and leave that position alone.
 */
#include "addressbook/RecordIo.h"

#include "base/PosixFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace RecordStore {

namespace {

class PosixRecordIo final : public RecordIo
{
public:
    int open(const QByteArray& path, bool writable) override
    {
        // O_CREAT is set for reading too, so a missing file opens as an empty one instead of
        // failing. There is no O_TRUNC: existing content stays until the caller truncates.
        const int flags = writable ? (O_RDWR | O_CREAT | O_DSYNC | O_CLOEXEC) : (O_RDONLY | O_CREAT | O_CLOEXEC);
        int fd;
        do {
            fd = ::open(path.constData(), flags, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return qm::posix::isSharingConflict(errno) ? kOpenConflict : kOpenFailed;
        return fd;
    }

    LockResult lock(int fd, LockMode mode) override
    {
        return resultOf(qm::posix::lockWholeFile(fd, mode == LockMode::Exclusive));
    }

    LockResult waitForLock(int fd, LockMode mode, int milliseconds) override
    {
        return resultOf(qm::posix::waitLockWholeFile(fd, mode == LockMode::Exclusive, milliseconds));
    }

    bool isCurrent(int fd, const QByteArray& path) override
    {
        struct stat opened;
        struct stat named;
        // Device and inode together identify a file. A path that was deleted makes stat fail, and
        // one replaced by a rename has another inode; both give false.
        return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
            && opened.st_ino == named.st_ino;
    }

    bool size(int fd, std::int64_t& length) override
    {
        // The size alone: a stat that reads the file times makes the next
        // write stamp a fine-grained time, which costs a second synchronous
        // write (of the inode) on every O_DSYNC write.
        struct statx info;
        // The empty path with AT_EMPTY_PATH asks about fd itself. The mask is checked because
        // statx can succeed without filling in a field.
        if (::statx(fd, "", AT_EMPTY_PATH, STATX_SIZE, &info) != 0 || !(info.stx_mask & STATX_SIZE))
            return false;
        length = std::int64_t(info.stx_size);
        return true;
    }

    bool seek(int fd, std::int64_t offset, int whence) override { return ::lseek(fd, offset, whence) >= 0; }

    bool read(int fd, char* buffer, std::size_t count) override { return qm::posix::readAll(fd, buffer, count); }

    bool write(int fd, const char* buffer, std::size_t count) override
    {
        return qm::posix::writeAll(fd, buffer, count);
    }

    bool truncate(int fd, std::int64_t length) override { return ::ftruncate(fd, length) == 0; }

    int openForBatch(const QByteArray& path) override
    {
        int fd;
        do {
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return qm::posix::isSharingConflict(errno) ? kOpenConflict : kOpenFailed;
        return fd;
    }

    bool readAt(int fd, std::int64_t offset, char* buffer, std::size_t count) override
    {
        while (count > 0) {
            const ssize_t got = ::pread(fd, buffer, count, off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            // Zero means the end of the file. Asking for 100 bytes at offset 50 of a 120-byte file
            // gets 70, then 0, and fails with the buffer partly filled.
            if (got <= 0)
                return false;
            buffer += got;
            offset += got;
            count -= std::size_t(got);
        }
        return true;
    }

    bool writeAt(int fd, std::int64_t offset, const char* buffer, std::size_t count) override
    {
        while (count > 0) {
            const ssize_t put = ::pwrite(fd, buffer, count, off_t(offset));
            if (put < 0 && errno == EINTR)
                continue;
            // Earlier rounds may already have written part of the data, so false does not mean the
            // file is unchanged.
            if (put <= 0)
                return false;
            buffer += put;
            offset += put;
            count -= std::size_t(put);
        }
        return true;
    }

    bool syncData(int fd) override
    {
        int result;
        do {
            // fdatasync also flushes a changed file length, without which appended data could not
            // be read back.
            result = ::fdatasync(fd);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    void close(int fd) override { ::close(fd); }

    char* allocate(std::size_t count) override { return new (std::nothrow) char[count]; }

    void release(char* buffer) override { delete[] buffer; }

    void sleepMs(int milliseconds) override { qm::posix::sleepMs(milliseconds); }

    std::int64_t nowSeconds() override { return std::int64_t(::time(nullptr)); }

private:
    static LockResult resultOf(qm::posix::LockOutcome outcome)
    {
        switch (outcome) {
        case qm::posix::LockOutcome::Locked:
            return LockResult::Locked;
        case qm::posix::LockOutcome::Conflict:
            return LockResult::Conflict;
        case qm::posix::LockOutcome::Failed:
            break;
        }
        // Reached by Failed and by a value outside the enum, neither of which is worth a retry.
        return LockResult::Failed;
    }
};

RecordIo* g_io = nullptr;

} // namespace

RecordIo& posixRecordIo()
{
    static PosixRecordIo io;
    return io;
}

RecordIo& recordIo()
{
    return g_io ? *g_io : posixRecordIo();
}

// The layer is not owned and must outlive its use. The result is never null: with no replacement
// set it is the POSIX layer, and passing that back later has the same effect as null.
RecordIo* setRecordIo(RecordIo* io)
{
    RecordIo* previous = &recordIo();
    g_io = io;
    return previous;
}

} // namespace RecordStore

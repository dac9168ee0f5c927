#pragma once

#include "addressbook/RecordIo.h"

#include <algorithm>
#include <array>
#include <new>

// Wraps the POSIX layer: counts every step, makes the Nth call of one step
// fail (or throw), can report every lock as held by someone else, and can
// replace the clock so that waiting costs no time.
class FaultIo : public RecordStore::RecordIo
{
public:
    enum Step { Open, Lock, Size, Seek, Read, Write, Truncate, Allocate, Sync, StepCount };

    FaultIo() : m_real(RecordStore::posixRecordIo()) { }

    void failAt(Step step, int nth, bool throwInstead = false)
    {
        m_failStep = step;
        m_failNth = nth;
        m_throw = throwInstead;
    }
    void setLockConflict(bool conflict) { m_conflict = conflict; }
    // The next count opens are refused as a sharing conflict.
    void setOpenConflicts(int count) { m_openConflicts = count; }
    void useFakeClock(std::int64_t start)
    {
        m_fakeClock = true;
        m_nowMs = start * 1000;
    }

    int calls(Step step) const { return m_calls[step]; }
    int openFiles() const { return m_open; }
    int sleeps() const { return m_sleeps; }

    int open(const QByteArray& path, bool writable) override
    {
        if (shouldFail(Open))
            return RecordStore::kOpenFailed;
        if (m_openConflicts > 0) {
            --m_openConflicts;
            return RecordStore::kOpenConflict;
        }
        const int fd = m_real.open(path, writable);
        if (fd >= 0)
            ++m_open;
        return fd;
    }
    RecordStore::LockResult lock(int fd, RecordStore::LockMode mode) override
    {
        if (shouldFail(Lock))
            return RecordStore::LockResult::Failed;
        if (m_conflict)
            return RecordStore::LockResult::Conflict;
        return m_real.lock(fd, mode);
    }
    bool size(int fd, std::int64_t& length) override { return !shouldFail(Size) && m_real.size(fd, length); }
    bool seek(int fd, std::int64_t offset, int whence) override
    {
        return !shouldFail(Seek) && m_real.seek(fd, offset, whence);
    }
    bool read(int fd, char* buffer, std::size_t count) override
    {
        return !shouldFail(Read) && m_real.read(fd, buffer, count);
    }
    bool write(int fd, const char* buffer, std::size_t count) override
    {
        if (m_partialWrite > 0 && m_calls[Write] + 1 == m_failNth && m_failStep == Write) {
            // A write cut short: some bytes reach the file, then it fails.
            m_real.write(fd, buffer, std::min(count, m_partialWrite));
        }
        return !shouldFail(Write) && m_real.write(fd, buffer, count);
    }
    bool truncate(int fd, std::int64_t length) override { return !shouldFail(Truncate) && m_real.truncate(fd, length); }
    // A batch opens, reads and writes through the counted steps above.
    bool syncData(int fd) override { return !shouldFail(Sync) && m_real.syncData(fd); }
    void close(int fd) override
    {
        --m_open;
        m_real.close(fd);
    }
    char* allocate(std::size_t count) override { return shouldFail(Allocate) ? nullptr : m_real.allocate(count); }
    void release(char* buffer) override { m_real.release(buffer); }
    void sleepMs(int milliseconds) override
    {
        ++m_sleeps;
        if (m_fakeClock)
            m_nowMs += milliseconds;
        else
            m_real.sleepMs(milliseconds);
    }
    std::int64_t nowSeconds() override { return m_fakeClock ? m_nowMs / 1000 : m_real.nowSeconds(); }

    // With failAt(Write, n): the failing write first puts bytes on disk.
    void setPartialWrite(std::size_t bytes) { m_partialWrite = bytes; }

private:
    bool shouldFail(Step step)
    {
        // The increment stands left of && so that calls of other steps are counted as well.
        const bool fail = ++m_calls[step] == m_failNth && step == m_failStep;
        if (fail && m_throw)
            throw std::bad_alloc();
        return fail;
    }

    RecordStore::RecordIo& m_real;
    std::array<int, StepCount> m_calls {};
    Step m_failStep = StepCount;
    int m_failNth = 0;
    bool m_throw = false;
    bool m_conflict = false;
    int m_openConflicts = 0;
    bool m_fakeClock = false;
    std::int64_t m_nowMs = 0;
    int m_open = 0;
    int m_sleeps = 0;
    std::size_t m_partialWrite = 0;
};

// Installs an I/O layer for one scope.
class ScopedRecordIo
{
public:
    // The layer passed in must outlive this object, which keeps the previous one to put back.
    // Nested scopes therefore unwind in the right order.
    explicit ScopedRecordIo(RecordStore::RecordIo& io) : m_previous(RecordStore::setRecordIo(&io)) { }
    ~ScopedRecordIo() { RecordStore::setRecordIo(m_previous); }
    ScopedRecordIo(const ScopedRecordIo&) = delete;
    ScopedRecordIo& operator=(const ScopedRecordIo&) = delete;

private:
    RecordStore::RecordIo* m_previous;
};

/*
 * Retries opening and locking a store file until it is held, fails or runs out of time, and turns
 * the outcome into numbered error texts. Both wrappers go through the same retry loop and differ
 * in lock mode and numbering. The caller's OpenFile owns the descriptor, so the file stays open
 * after success until the caller closes or destroys it.
 */
#include "addressbook/RecordStoreParts.h"

#include "base/FileSystem.h"

namespace RecordStore::Parts {

OpenOutcome openWithRetry(
    RecordIo& io, const QString& path, bool writable, LockMode mode, int timeoutSeconds, OpenFile& file, bool batch)
{
    const QByteArray name = qm::nativePath(path);
    const std::int64_t start = io.nowSeconds();
    for (;;) {
        const int fd = batch ? io.openForBatch(name) : io.open(name, writable);
        if (fd < 0 && fd != kOpenConflict)
            return OpenOutcome::Failed;
        if (fd >= 0) {
            file.reset(fd);
            const LockResult locked = io.lock(fd, mode);
            if (locked == LockResult::Locked)
                return OpenOutcome::Opened;
            if (locked == LockResult::Failed) {
                file.close();
                return OpenOutcome::Failed;
            }
        }
        // Strictly greater, in whole seconds: with a timeout of 30 the loop gives up once the
        // difference reads 31, and a timeout of 0 still gets a wait.
        if (io.nowSeconds() - start > timeoutSeconds) {
            file.close();
            return OpenOutcome::TimedOut;
        }
        // Only a sharing conflict gets here without a descriptor; there is no lock to wait on, so
        // sleep and open again.
        if (fd < 0) {
            io.sleepMs(kPollMilliseconds);
            continue;
        }
        const LockResult waited = io.waitForLock(fd, mode, kPollMilliseconds);
        // A file deleted or replaced during the wait is no longer the store.
        if (waited == LockResult::Locked && io.isCurrent(fd, name))
            return OpenOutcome::Opened;
        // Reopening by name on the next pass picks up a replacement file.
        file.close();
        if (waited == LockResult::Failed)
            return OpenOutcome::Failed;
    }
}

bool openAndMeasure(QString& error, const char* op, RecordIo& io, const QString& path, bool exclusive,
    int timeoutSeconds, OpenFile& file, std::int64_t& length)
{
    switch (
        openWithRetry(io, path, exclusive, exclusive ? LockMode::Exclusive : LockMode::Shared, timeoutSeconds, file)) {
    case OpenOutcome::TimedOut:
        return fail(error, op, 1, Text::kShareError);
    case OpenOutcome::Failed:
        return fail(error, op, 2, Text::kOpenError);
    case OpenOutcome::Opened:
        break;
    }
    return io.size(file.fd(), length) || fail(error, op, 3, Text::kSizeError);
}

bool openForWriteItem(QString& error, RecordIo& io, const QString& path, int timeoutSeconds, OpenFile& file, bool batch)
{
    // Numbers start at 2 because writeItem uses 1 for illegal data.
    switch (openWithRetry(io, path, true, LockMode::Exclusive, timeoutSeconds, file, batch)) {
    case OpenOutcome::TimedOut:
        return fail(error, "writeItem", 2, Text::kShareError);
    case OpenOutcome::Failed:
        return fail(error, "writeItem", 3, Text::kOpenError);
    case OpenOutcome::Opened:
        break;
    }
    return true;
}

} // namespace RecordStore::Parts

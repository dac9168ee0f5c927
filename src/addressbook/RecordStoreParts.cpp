#include "addressbook/RecordStoreParts.h"

#include "base/FileSystem.h"

namespace RecordStore::Parts {

OpenOutcome openWithRetry(
    RecordIo& io, const QString& path, bool writable, LockMode mode, int timeoutSeconds, OpenFile& file)
{
    const QByteArray name = qm::nativePath(path);
    const std::int64_t start = io.nowSeconds();
    for (;;) {
        const int fd = io.open(name, writable);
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
        if (io.nowSeconds() - start > timeoutSeconds) {
            file.close();
            return OpenOutcome::TimedOut;
        }
        if (fd < 0) {
            io.sleepMs(kPollMilliseconds);
            continue;
        }
        const LockResult waited = io.waitForLock(fd, mode, kPollMilliseconds);
        // A file deleted or replaced during the wait is no longer the store.
        if (waited == LockResult::Locked && io.isCurrent(fd, name))
            return OpenOutcome::Opened;
        file.close();
        if (waited == LockResult::Failed)
            return OpenOutcome::Failed;
    }
}

} // namespace RecordStore::Parts

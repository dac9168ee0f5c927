#include "base/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qm::posix {

bool readAll(int fd, char* buffer, std::size_t count)
{
    while (count > 0) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got;
        count -= std::size_t(got);
    }
    return true;
}

bool writeAll(int fd, const char* buffer, std::size_t count)
{
    while (count > 0) {
        const ssize_t put = ::write(fd, buffer, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        buffer += put;
        count -= std::size_t(put);
    }
    return true;
}

LockOutcome lockWholeFile(int fd, bool exclusive)
{
    struct flock range = {};
    range.l_type = exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    range.l_pid = 0; // required for open file description locks
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLK, &range);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0)
        return LockOutcome::Locked;
    return (errno == EAGAIN || errno == EACCES) ? LockOutcome::Conflict : LockOutcome::Failed;
}

} // namespace qm::posix

#include "base/PosixFile.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace qm::posix {

namespace {

struct flock wholeFile(bool exclusive)
{
    struct flock range = {};
    range.l_type = exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    range.l_pid = 0; // required for open file description locks
    return range;
}

// The signal that ends a lock wait whose time is up. Its handler does
// nothing and is installed without SA_RESTART, so the wait returns EINTR.
int waitEndSignal()
{
    return SIGRTMIN + 6;
}

void onWaitEnd(int) { }

bool haveWaitEndSignal()
{
    static const bool installed = [] {
        struct sigaction current = {};
        if (::sigaction(waitEndSignal(), nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            return false; // someone else's signal: poll instead
        struct sigaction action = {};
        action.sa_handler = onWaitEnd;
        sigemptyset(&action.sa_mask);
        return ::sigaction(waitEndSignal(), &action, nullptr) == 0;
    }();
    return installed;
}

// A timer that sends the wait-end signal to this thread after milliseconds
// and then every few milliseconds, so that a signal that comes just before
// the wait begins cannot leave the wait without an end.
class WaitTimer
{
public:
    explicit WaitTimer(int milliseconds)
    {
        struct sigevent event = {};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = waitEndSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &m_timer) != 0)
            return;
        m_created = true;
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, waitEndSignal());
        m_unblocked = ::pthread_sigmask(SIG_UNBLOCK, &signals, &m_mask) == 0;
        struct itimerspec when = {};
        when.it_value.tv_sec = milliseconds / 1000;
        when.it_value.tv_nsec = long(milliseconds % 1000) * 1000000L;
        when.it_interval.tv_nsec = kRepeatNs;
        m_armed = m_unblocked && ::timer_settime(m_timer, 0, &when, nullptr) == 0;
    }
    ~WaitTimer()
    {
        if (m_created)
            ::timer_delete(m_timer);
        if (m_unblocked)
            ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }
    WaitTimer(const WaitTimer&) = delete;
    WaitTimer& operator=(const WaitTimer&) = delete;

    bool armed() const { return m_armed; }

private:
    static constexpr long kRepeatNs = 20L * 1000000L;
    timer_t m_timer {};
    sigset_t m_mask {};
    bool m_created = false;
    bool m_unblocked = false;
    bool m_armed = false;
};

} // namespace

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

LockOutcome lockOutcomeOf(int error)
{
    switch (error) {
    case EAGAIN:
    case EACCES:
    case ENOLCK:
        return LockOutcome::Conflict;
    default:
        return LockOutcome::Failed;
    }
}

bool isSharingConflict(int error)
{
    // EWOULDBLOCK is EAGAIN here: an open that breaks another opener's lease.
    return error == EBUSY || error == ETXTBSY || error == EAGAIN;
}

LockOutcome lockWholeFile(int fd, bool exclusive)
{
    struct flock range = wholeFile(exclusive);
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLK, &range);
    } while (rc < 0 && errno == EINTR);
    return rc == 0 ? LockOutcome::Locked : lockOutcomeOf(errno);
}

LockOutcome waitLockWholeFile(int fd, bool exclusive, int milliseconds)
{
    if (milliseconds <= 0)
        return lockWholeFile(fd, exclusive);
    if (haveWaitEndSignal()) {
        const WaitTimer timer(milliseconds);
        if (timer.armed()) {
            struct flock range = wholeFile(exclusive);
            if (::fcntl(fd, F_OFD_SETLKW, &range) == 0)
                return LockOutcome::Locked;
            const int error = errno;
            if (error == EINTR)
                return LockOutcome::Conflict;
            if (error != ENOLCK)
                return lockOutcomeOf(error);
            // Locking is unavailable for now: a wait would return at once.
        }
    }
    sleepMs(milliseconds);
    return lockWholeFile(fd, exclusive);
}

void sleepMs(int milliseconds)
{
    struct timespec wait = { milliseconds / 1000, long(milliseconds % 1000) * 1000000L };
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) { }
}

} // namespace qm::posix

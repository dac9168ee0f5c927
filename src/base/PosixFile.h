#pragma once

#include <cstddef>

// Small POSIX file steps shared by the stores that keep their own locks.
namespace qm::posix {

// Reads or writes exactly count bytes, retrying after signals; false on an
// error or an early end of file.
bool readAll(int fd, char* buffer, std::size_t count);
bool writeAll(int fd, const char* buffer, std::size_t count);

// Outcome of an open file description lock.
enum class LockOutcome { Locked, Conflict, Failed };

// What the errno of a refused lock means. Another opener's lock (EAGAIN,
// EACCES) and locking that is unavailable for the moment (ENOLCK: a network
// folder whose lock service is busy or restarting) are both worth waiting for.
LockOutcome lockOutcomeOf(int error);

// True when the errno of a failed open means that another opener does not
// share the file (a sharing violation on an SMB share comes as EBUSY), which
// is worth waiting for like a held lock.
bool isSharingConflict(int error);

// Locks the whole file, however long it grows: shared for readers,
// exclusive for a writer. Never waits.
LockOutcome lockWholeFile(int fd, bool exclusive);

// The same, waiting up to milliseconds in the kernel's queue of waiters, so
// that the lock goes to whoever has waited longest when its holder lets go
// instead of to whoever polls at the right moment. Conflict when the time ran
// out (or a signal came): the caller may try again.
LockOutcome waitLockWholeFile(int fd, bool exclusive, int milliseconds);

// Sleeps milliseconds, resuming after signals.
void sleepMs(int milliseconds);

} // namespace qm::posix

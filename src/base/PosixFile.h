#pragma once

#include <cstddef>

// Small POSIX file steps shared by the stores that keep their own locks.
namespace qm::posix {

// Reads or writes exactly count bytes, retrying after signals; false on an
// error or an early end of file.
bool readAll(int fd, char* buffer, std::size_t count);
bool writeAll(int fd, const char* buffer, std::size_t count);

// Outcome of an open file description lock, which never waits.
enum class LockOutcome { Locked, Conflict, Failed };

// Locks the whole file, however long it grows: shared for readers,
// exclusive for a writer.
LockOutcome lockWholeFile(int fd, bool exclusive);

} // namespace qm::posix

#pragma once

#include <QString>

// What every command of quillmoor-cli shares: exit status, UTF-8 output,
// and the one-line hint on bad usage.
namespace cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

void printOut(const QString& line);
void printError(const QString& line);
// Bad usage: the problem and a one-line hint, not the whole help.
int usage(const QString& problem);

} // namespace cli

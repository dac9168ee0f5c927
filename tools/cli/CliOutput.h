#pragma once

#include "base/Notice.h"

#include <QString>

class QJsonArray;
class QJsonObject;

// What every command of quillmoor-cli shares: exit status, UTF-8 output,
// and the one-line hint on bad usage. Only data goes to stdout; every line on
// stderr starts with "quillmoor-cli: ".
namespace cli {

enum ExitCode { kSuccess = 0, kFailure = 1, kUsage = 2 };

// --quiet: errors only; --verbose: successes too.
enum class Verbosity { Quiet, Normal, Verbose };
void setVerbosity(Verbosity verbosity);

void printOut(const QString& line);
// An error or a refusal: always shown.
void printError(const QString& text);
// A warning or what was changed on the way: shown unless --quiet.
void printWarning(const QString& text);
// A success: shown only with --verbose.
void printSuccess(const QString& text);
// By the kind of the notice, or the icon of a message box's style.
void printNotice(const qm::Notice& notice);
void printMessage(const QString& text, unsigned style);
// A listing's --json: the array or object, indented, on stdout.
void printJson(const QJsonArray& array);
void printJson(const QJsonObject& object);

// The folder a command that only reads reads from: false after the error
// when it is not there, which it never makes.
bool contactsFolderExists(const QString& folder);

// Bad usage: the problem and a one-line hint, not the whole help.
int usage(const QString& problem);

} // namespace cli

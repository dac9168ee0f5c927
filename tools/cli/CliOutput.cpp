/*
 * Writes each line as UTF-8 whatever the locale, by passing the encoded bytes straight to the C
 * streams; usage() returns its status so that callers can report and return in one statement.
 */
#include "CliOutput.h"

#include <QByteArray>
#include <cstdio>

namespace cli {

void printOut(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void printError(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

int usage(const QString& problem)
{
    printError(QStringLiteral("quillmoor-cli: ") + problem);
    printError(QStringLiteral("Try 'quillmoor-cli --help' for more information."));
    return kUsage;
}

} // namespace cli

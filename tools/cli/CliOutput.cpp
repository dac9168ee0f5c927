#include "CliOutput.h"

#include "app/ProgramOptions.h"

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
    const QByteArray bytes = qm::usageText(QStringLiteral("quillmoor-cli"), problem).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return kUsage;
}

} // namespace cli

#include "CliOutput.h"

#include "addressbook/FileNames.h"
#include "app/ProgramOptions.h"
#include "base/MessageBox.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>

namespace cli {
namespace {

Verbosity g_verbosity = Verbosity::Normal;

// Every line of text with the program's name before it; the message boxes'
// "\r\n" and the empty lines between their paragraphs stay behind.
void printLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    if (lines.isEmpty())
        lines << QString();
    QByteArray bytes;
    for (const QString& line : std::as_const(lines))
        bytes += "quillmoor-cli: " + line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

} // namespace

void setVerbosity(Verbosity verbosity)
{
    g_verbosity = verbosity;
}

void printOut(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void printError(const QString& text)
{
    printLines(text);
}

void printWarning(const QString& text)
{
    if (g_verbosity != Verbosity::Quiet)
        printLines(text);
}

void printSuccess(const QString& text)
{
    if (g_verbosity == Verbosity::Verbose)
        printLines(text);
}

void printNotice(const qm::Notice& notice)
{
    switch (notice.kind) {
    case qm::Notice::Kind::Error:
    case qm::Notice::Kind::Plain:
        printError(notice.text);
        break;
    case qm::Notice::Kind::Warning:
        printWarning(notice.text);
        break;
    case qm::Notice::Kind::Information:
        printSuccess(notice.text);
        break;
    }
}

void printMessage(const QString& text, unsigned style)
{
    switch (style & qm::MB_ICONMASK) {
    case qm::MB_ICONINFORMATION:
        printSuccess(text);
        break;
    case qm::MB_ICONEXCLAMATION:
    case qm::MB_ICONQUESTION:
        printWarning(text);
        break;
    default:
        printError(text);
        break;
    }
}

void printJson(const QJsonArray& array)
{
    std::fputs(QJsonDocument(array).toJson(QJsonDocument::Indented).constData(), stdout);
}

void printJson(const QJsonObject& object)
{
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Indented).constData(), stdout);
}

bool contactsFolderExists(const QString& folder)
{
    const QString normal = normalizeFolder(folder);
    if (QFileInfo(normal).isDir())
        return true;
    printError(QCoreApplication::translate("quillmoor-cli", "There is no contacts folder %1.").arg(normal));
    return false;
}

int usage(const QString& problem)
{
    const QByteArray bytes = qm::usageText(QStringLiteral("quillmoor-cli"), problem).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    return kUsage;
}

} // namespace cli

#include "base/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
void makeOneFolder(const QString& path)
{
    if (!path.isEmpty())
        ::mkdir(QFile::encodeName(path).constData(), 0777);
}
} // namespace

void makeFolderPath(const QString& path)
{
    const QString copy = path.trimmed();
    // Index 0 would be the root itself.
    for (qsizetype at = copy.indexOf(QLatin1Char('/'), 1); at > 0; at = copy.indexOf(QLatin1Char('/'), at + 1))
        makeOneFolder(copy.left(at));
    // Spaces around a typed path would otherwise leave its last folder out.
    makeOneFolder(copy);
    makeOneFolder(path);
}

QString executablePath(int* error)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (error)
        *error = length > 0 ? 0 : errno;
    if (length <= 0)
        return {};
    return QFile::decodeName(QByteArray(buffer, length));
}

QString executableFolder(int* error)
{
    const QString file = executablePath(error);
    if (file.isEmpty())
        return {};
    const qsizetype slash = file.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? file.left(slash) : QStringLiteral("/");
}

bool isWritableFolder(const QString& folder)
{
    return !folder.isEmpty() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

bool isSystemFolder(const QString& folder)
{
    static const QStringList prefixes = { QStringLiteral("/usr/"), QStringLiteral("/bin/"), QStringLiteral("/sbin/"),
        QStringLiteral("/opt/"), QStringLiteral("/snap/") };
    const QString withSlash = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& prefix : prefixes) {
        if (withSlash.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace qm

#include "base/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {
void makeOneFolder(const QString& path)
{
    if (!path.isEmpty())
        ::mkdir(QFile::encodeName(path).constData(), 0777);
}

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(const QString& text, qsizetype at)
{
    const char16_t ch = text[at].unicode();
    return ch >= kEscapeBase + 0x80 && ch <= kEscapeBase + 0xFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

// The length of the valid UTF-8 sequence at bytes[at], or 0.
int utf8SequenceAt(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned lowest = 0;
    unsigned code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

QByteArray nativePath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscapedByte(path, i))
            continue;
        bytes += QStringView(path).mid(run, i - run).toUtf8();
        bytes += char(path[i].unicode() - kEscapeBase);
        run = i + 1;
    }
    bytes += QStringView(path).mid(run).toUtf8();
    return bytes;
}

QString pathFromNative(const QByteArray& bytes)
{
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    QString path;
    qsizetype run = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = utf8SequenceAt(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        path += QString::fromUtf8(bytes.mid(run, i - run));
        path += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
        run = ++i;
    }
    path += QString::fromUtf8(bytes.mid(run));
    return path;
}

bool isValidUtf8(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = utf8SequenceAt(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

QList<QByteArray> fileNamesIn(const QString& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(nativePath(folder).constData());
    if (!dir)
        return names;
    while (const struct dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            isFile = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (isFile)
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

bool pathExists(const QString& path)
{
    struct stat info;
    return ::stat(nativePath(path).constData(), &info) == 0;
}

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

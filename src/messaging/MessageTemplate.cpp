#include "messaging/MessageTemplate.h"

#include "addressbook/FileNames.h"
#include "app/CodePage.h"
#include "app/FileSystem.h"
#include "messaging/MessagingText.h"
#include "messaging/TextSplit.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor closed on every path.
class FileHandle
{
public:
    explicit FileHandle(int fd) : m_fd(fd) { }
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Readers share the file; a writer has it alone. Never waits.
bool lockWhole(int fd, short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLK, &range);
    } while (rc < 0 && errno == EINTR);
    return rc == 0;
}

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

} // namespace

bool readFileText(const QString& path, QString& text)
{
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0 || !lockWhole(file.fd(), F_RDLCK))
        return false;
    struct stat info = {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return false;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    if (!readAll(file.fd(), bytes.data(), std::size_t(bytes.size())))
        return false;
    text = qm::codepage::decode(bytes);
    return true;
}

bool writeFileText(const QString& path, const QString& text)
{
    bool encoded = true;
    const QByteArray bytes = qm::codepage::encode(text, &encoded);
    if (!encoded)
        return false;
    // Truncated only once the lock is held, so a reader never sees half a file.
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (file.fd() < 0 || !lockWhole(file.fd(), F_WRLCK) || ::ftruncate(file.fd(), 0) != 0)
        return false;
    if (bytes.isEmpty())
        return false;
    return writeAll(file.fd(), bytes.constData(), std::size_t(bytes.size()));
}

QString MessageTemplate::filePath(const QString& folder, const QString& name)
{
    return normalizeFolder(folder) + encodeFileName(name, MessagingText::kTemplateExtension);
}

QStringList MessageTemplate::list(const QString& folder)
{
    const QDir dir(folder);
    QStringList names;
    const QStringList files = dir.entryList(
        { QStringLiteral("*") + MessagingText::kTemplateExtension }, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& file : files)
        names.append(decodeFileName(file, MessagingText::kTemplateExtension));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString MessageTemplate::content(const QString& contacts, const QString& message)
{
    return contacts + MessagingText::kTemplateSeparator + message;
}

bool MessageTemplate::parse(const QString& content, QString& contacts, QString& message)
{
    const QStringList parts = TokenizeTrimmed(content, MessagingText::kTemplateSeparator);
    if (parts.size() != 2)
        return false;
    contacts = parts[0];
    message = parts[1];
    return true;
}

bool MessageTemplate::save(const QString& folder) const
{
    qm::makeFolderPath(folder);
    return writeFileText(filePath(folder, name), content(contacts, message));
}

bool MessageTemplate::load(const QString& folder, const QString& templateName)
{
    QString text;
    QString readContacts;
    QString readMessage;
    if (!readFileText(filePath(folder, templateName), text) || !parse(text, readContacts, readMessage))
        return false;
    name = templateName;
    contacts = readContacts;
    message = readMessage;
    return true;
}

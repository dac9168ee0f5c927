#include "messaging/MessageTemplate.h"

#include "addressbook/FileNames.h"
#include "base/CodePage.h"
#include "base/FileSystem.h"
#include "base/PosixFile.h"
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
    // A copy would close the same descriptor twice.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool readFileText(const QString& path, QString& text)
{
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0 || qm::posix::lockWholeFile(file.fd(), false) != qm::posix::LockOutcome::Locked)
        return false;
    // Taken after the lock, so the size is not that of a file another writer has just truncated.
    // Folders and devices are refused here, as is an empty file.
    struct stat info = {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
        return false;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    if (!qm::posix::readAll(file.fd(), bytes.data(), std::size_t(bytes.size())))
        return false;
    text = qm::codepage::decode(bytes);
    return true;
}

bool writeFileText(const QString& path, const QString& text)
{
    bool encoded = true;
    // Encoding comes before the file is opened, so a text that cannot be encoded leaves an
    // existing file untouched.
    const QByteArray bytes = qm::codepage::encode(text, &encoded);
    if (!encoded)
        return false;
    // Truncated only once the lock is held, so a reader never sees half a file.
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (file.fd() < 0 || qm::posix::lockWholeFile(file.fd(), true) != qm::posix::LockOutcome::Locked
        || ::ftruncate(file.fd(), 0) != 0)
        return false;
    if (bytes.isEmpty())
        return false;
    return qm::posix::writeAll(file.fd(), bytes.constData(), std::size_t(bytes.size()));
}

QString MessageTemplate::filePath(const QString& folder, const QString& name)
{
    // The name is joined on directly, so normalizeFolder has to supply the separator at the end of
    // the folder.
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
    // Ignores case first and uses the exact comparison just to break ties, so the order is fixed:
    // "alpha" comes before "Beta", and "SMS" before "sms".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

// Never empty, even with both parts empty, because the separator is there. writeFileText's refusal
// of empty text therefore does not affect save.
QString MessageTemplate::content(const QString& contacts, const QString& message)
{
    return contacts + MessagingText::kTemplateSeparator + message;
}

bool MessageTemplate::parse(const QString& content, QString& contacts, QString& message)
{
    const QStringList parts = TokenizeTrimmed(content, MessagingText::kTemplateSeparator);
    // Checked before the outputs are set, so they keep their values on failure.
    if (parts.size() != 2)
        return false;
    contacts = parts[0];
    message = parts[1];
    return true;
}

bool MessageTemplate::save(const QString& folder) const
{
    // The result is not needed here: if the folder is missing, opening the file fails and save
    // returns false.
    qm::makeFolderPath(folder);
    return writeFileText(filePath(folder, name), content(contacts, message));
}

bool MessageTemplate::load(const QString& folder, const QString& templateName)
{
    // Reads into locals first, so a failed load leaves the object as it was.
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

/*
 * Turns records into the bytes of Status.xml and back, puts damaged files aside, and gives writers
 * a stamp and a lock to work with. Writing escapes each text into a buffer sized beforehand;
 * reading passes the parsed texts through readBack(), which undoes the replacement of control
 * characters. Reading takes no lock and moves nothing: it reports what it met, and the caller
 * decides. A writer has to hold a WriteLock from its read until its own write is done, or records
 * written in between could be lost.
 */
#include "status/StatusFile.h"

#include "base/PosixFile.h"
#include "status/StatusText.h"
#include "status/XmlDocument.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace qm::StatusFile {

namespace {

// The layout of Status.xml.
constexpr std::string_view kRootOpen = "<Status>\n";
constexpr std::string_view kRootClose = "</Status>";
constexpr std::string_view kMessageElement = "Message";
constexpr std::string_view kDateAttribute = "Date";
constexpr std::string_view kTypeAttribute = "Type";
constexpr std::string_view kPhoneAttribute = "Phone";
constexpr std::string_view kStatusAttribute = "Status";
// The most bytes one UTF-16 unit becomes, "&quot;".
constexpr qsizetype kMostBytesPerUnit = 6;
const QString kLockSuffix = QStringLiteral(".lock");
const QString kDamagedSuffix = QStringLiteral(".damaged-");

// The Control Pictures block names every C0 control; a text of the code page
// never holds one of these signs, so they can stand for the controls.
constexpr char16_t kControlPictures = 0x2400;

// These three are written as numeric references, which the parser resolves, so their picture signs
// never stand for a control.
bool keptAsReference(char16_t ch)
{
    return ch == u'\t' || ch == u'\n' || ch == u'\r';
}

QString attributeValue(const XmlNode& node, std::string_view name)
{
    const XmlAttribute* attribute = node.attribute(QString::fromLatin1(name.data(), qsizetype(name.size())));
    return attribute ? readBack(attribute->value) : QString();
}

// UTF-8 into a buffer sized for the worst case, so that no write checks room.
class DocumentWriter
{
public:
    explicit DocumentWriter(qsizetype bound)
    {
        // The write position points into this buffer, so the buffer must not grow or move until
        // finish().
        m_bytes.resize(bound);
        m_at = m_bytes.data();
    }

    void raw(std::string_view text)
    {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }

    void attribute(std::string_view name, const QString& value)
    {
        raw(" ");
        raw(name);
        raw("=\"");
        escaped(value);
        raw("\"");
    }

    // Tab, line feed and carriage return are written as references: a parser
    // would otherwise turn them into blanks (attributes) or "\n" (text).
    void escaped(const QString& value)
    {
        const char16_t* const text = reinterpret_cast<const char16_t*>(value.constData());
        const qsizetype size = value.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t ch = text[i];
            switch (ch) {
            case u'&':
                raw("&amp;");
                continue;
            case u'<':
                raw("&lt;");
                continue;
            case u'>':
                raw("&gt;");
                continue;
            case u'"':
                raw("&quot;");
                continue;
            case u'\t':
                raw("&#9;");
                continue;
            case u'\n':
                raw("&#10;");
                continue;
            case u'\r':
                raw("&#13;");
                continue;
            default:
                break;
            }
            if (ch >= 0x20 && ch < 0x80)
                *m_at++ = char(ch);
            else if (ch < 0x20)
                code(char32_t(kControlPictures + ch));
            else if (QChar::isHighSurrogate(ch) && i + 1 < size && QChar::isLowSurrogate(text[i + 1]))
                code(QChar::surrogateToUcs4(ch, text[++i]));
            else if (QChar::isSurrogate(ch) || ch >= 0xFFFE)
                code(QChar::ReplacementCharacter);
            else
                code(ch);
        }
    }

    // Cuts off the unused part of the bound and moves the buffer out, so it has to be the last
    // call on a writer.
    QByteArray finish()
    {
        m_bytes.truncate(m_at - m_bytes.data());
        return std::move(m_bytes);
    }

private:
    // Writes a code point from 0x80 up as UTF-8: the branches write the lead and middle bytes, the
    // shared last line the final six bits. U+00E9 gives C3 (0xC0 | 3) and A9 (0x80 | 0x29).
    void code(char32_t c)
    {
        if (c < 0x800) {
            *m_at++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *m_at++ = char(0xE0 | (c >> 12));
            *m_at++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *m_at++ = char(0xF0 | (c >> 18));
            *m_at++ = char(0x80 | ((c >> 12) & 0x3F));
            *m_at++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *m_at++ = char(0x80 | (c & 0x3F));
    }

    QByteArray m_bytes;
    char* m_at = nullptr;
};

} // namespace

QString readBack(const QString& stored)
{
    QString text = stored;
    for (QChar& ch : text) {
        const char16_t code = ch.unicode();
        // The signs for tab, line feed and carriage return stay as they are, since the writer
        // makes none: U+2401 becomes code 1, U+2409 is left alone.
        if (code >= kControlPictures && code < kControlPictures + 0x20 && !keptAsReference(code - kControlPictures))
            ch = QChar(char16_t(code - kControlPictures));
    }
    return text;
}

QByteArray documentBytes(const std::vector<const StatusRecord*>& records)
{
    constexpr std::string_view kFixed = "<Message Date=\"\" Type=\"\" Phone=\"\" Status=\"\"></Message>\n";
    // The worst case is summed first: kFixed holds the markup of one message with its line end,
    // and each UTF-16 unit counts as six bytes, so a ten-unit receipt reserves 60. If the layout
    // written below gains a character, kFixed must gain it too, or raw() could write past the
    // buffer.
    qsizetype bound = qsizetype(kRootOpen.size() + kRootClose.size());
    for (const StatusRecord* record : records) {
        bound += qsizetype(kFixed.size())
            + kMostBytesPerUnit
                * (record->Date.size() + record->Type.size() + record->Phone.size() + record->Status.size()
                    + record->Receipt.size());
    }
    DocumentWriter out(bound);
    out.raw(kRootOpen);
    for (const StatusRecord* record : records) {
        out.raw("<");
        out.raw(kMessageElement);
        out.attribute(kDateAttribute, record->Date);
        out.attribute(kTypeAttribute, record->Type);
        out.attribute(kPhoneAttribute, record->Phone);
        out.attribute(kStatusAttribute, record->Status);
        out.raw(">");
        out.escaped(record->Receipt);
        out.raw("</");
        out.raw(kMessageElement);
        out.raw(">\n");
    }
    out.raw(kRootClose);
    return out.finish();
}

std::unique_ptr<StatusRecord> recordFromElement(const XmlNode& message)
{
    // The element's own text is the receipt, the rest are attributes. All five arguments are
    // texts, so a swapped order would still compile.
    return std::make_unique<StatusRecord>(attributeValue(message, kPhoneAttribute), readBack(message.text()),
        attributeValue(message, kStatusAttribute), attributeValue(message, kTypeAttribute),
        attributeValue(message, kDateAttribute));
}

ReadResult read(const QString& path, int maxChildren)
{
    ReadResult result;
    if (!QFileInfo::exists(path)) {
        result.kind = ReadResult::Missing;
        return result;
    }
    XmlDocument document;
    const int loaded = document.load(path);
    if (loaded != XmlDocument::Loaded) {
        result.kind = loaded == XmlDocument::OpenFailed ? ReadResult::Unreadable : ReadResult::Damaged;
        result.errorString = document.errorString();
        return result;
    }
    result.kind = ReadResult::Read;
    const XmlNode* root = document.root();
    // With 5 children and maxChildren 3, three are examined and complete is false, even if the two
    // left over are no messages.
    const int examined = std::min(root->childCount(), maxChildren);
    result.complete = examined == root->childCount();
    result.records.reserve(std::size_t(examined));
    for (int i = 0; i < examined; ++i) {
        const XmlNode* child = root->child(i);
        if (child->name() == QLatin1String(kMessageElement.data(), qsizetype(kMessageElement.size())))
            result.records.push_back(recordFromElement(*child));
    }
    return result;
}

QString damagedName(const QString& path, const QDateTime& now)
{
    const QString base = path + kDamagedSuffix + now.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    QString name = base;
    // exists() follows links and says no for a dangling one, hence the second test.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

QString putAside(const QString& path, const QDateTime& now, QString* error)
{
    const QString target = damagedName(path, now);
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(target);
    // Never over a name that appeared meanwhile, where the file system can tell.
    int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    // Where the flag is not supported the plain rename is used; it replaces a target that appeared
    // after damagedName() looked.
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS))
        rc = ::rename(from.constData(), to.constData());
    if (rc != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    return target;
}

Stamp stamp(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    Stamp s;
    s.device = info.st_dev;
    s.inode = info.st_ino;
    s.size = info.st_size;
    s.modifiedNs = (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    // The change time moves even when a program sets the modification time back after writing, so
    // such an edit still changes the stamp.
    s.changedNs = (long long)info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
    return s;
}

// The lock sits on a file of its own, as the data file may be renamed or replaced while the lock
// is held. Failure and timeout throw nothing: the caller must ask locked() before writing. The
// lock file is left in place afterwards.
WriteLock::WriteLock(const QString& path, int timeoutMs)
{
    const QByteArray lockPath = QFile::encodeName(path + kLockSuffix);
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which would hold
    // the lock after this object is gone.
    m_fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        switch (qm::posix::lockWholeFile(m_fd, true)) {
        case qm::posix::LockOutcome::Locked:
            m_locked = true;
            return;
        case qm::posix::LockOutcome::Failed:
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        case qm::posix::LockOutcome::Conflict:
            break;
        }
        // Checked after an attempt, so even a timeout of 0 tries once; until then the thread
        // blocks, trying again about every 10 ms.
        if (waited.elapsed() >= timeoutMs) {
            m_error = StatusText::kStatusFileBusy;
            return;
        }
        QThread::msleep(10);
    }
}

WriteLock::~WriteLock()
{
    // Closing the descriptor gives up the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace qm::StatusFile

#include "import/ImportJournal.h"

#include "addressbook/AddressBook.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "base/FileSystem.h"
#include "base/PosixFile.h"
#include "import/ImportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

namespace qm::import {

namespace {

constexpr int kJournalFormat = 1;

// One store file as the import found it, and as it left it.
struct StoreFile
{
    QString name; // in the contacts folder
    int itemSize = 0;
    qint64 length = -1; // -1: the file was not there
    std::vector<std::pair<qint64, QByteArray>> saved; // offset, original bytes
    qint64 lengthAfter = -1;
    QByteArray hashAfter;
    // Not in the journal: what the import writes, and a checksum of every
    // slot as it was, to tell another program's writes from ours.
    QSet<QByteArray> keys;
    std::vector<std::size_t> slotHashes;
};

struct Journal
{
    bool finished = false;
    // Another program wrote to the files while the import ran: undo would
    // take its changes back too, so it is refused.
    bool othersWrote = false;
    QString group;
    std::vector<StoreFile> files;
    QStringList added;
    std::vector<ContactRecord> updated; // as they were before
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray keyOf(const QString& name)
{
    ContactRecord record;
    record.Name = name;
    return record.key();
}

QJsonObject contactJson(const ContactRecord& c)
{
    QJsonObject object { { "Name", c.Name }, { "Phone", c.Phone }, { "SMS", c.SMS }, { "Media", c.Media },
        { "Fax", c.Fax }, { "Email", c.Email } };
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        object.insert(QStringLiteral("Extra%1").arg(n), c.getExtra(n));
    return object;
}

ContactRecord contactFromJson(const QJsonObject& object)
{
    ContactRecord c;
    c.Name = object.value(QLatin1String("Name")).toString();
    c.Phone = object.value(QLatin1String("Phone")).toString();
    c.SMS = object.value(QLatin1String("SMS")).toString();
    c.Media = object.value(QLatin1String("Media")).toString();
    c.Fax = object.value(QLatin1String("Fax")).toString();
    c.Email = object.value(QLatin1String("Email")).toString();
    for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
        c.setExtra(n, object.value(QStringLiteral("Extra%1").arg(n)).toString());
    return c;
}

QByteArray journalBytes(const Journal& journal)
{
    QJsonArray files;
    for (const StoreFile& file : journal.files) {
        QJsonArray saved;
        for (const auto& [offset, bytes] : file.saved)
            saved.append(
                QJsonObject { { "offset", double(offset) }, { "bytes", QString::fromLatin1(bytes.toBase64()) } });
        files.append(QJsonObject { { "name", file.name }, { "itemSize", file.itemSize },
            { "length", double(file.length) }, { "saved", saved }, { "lengthAfter", double(file.lengthAfter) },
            { "sha256After", QString::fromLatin1(file.hashAfter.toHex()) } });
    }
    QJsonArray updated;
    for (const ContactRecord& c : journal.updated)
        updated.append(contactJson(c));
    const QJsonObject root { { "format", kJournalFormat }, { "finished", journal.finished },
        { "othersWrote", journal.othersWrote }, { "group", journal.group }, { "files", files },
        { "added", QJsonArray::fromStringList(journal.added) }, { "updated", updated } };
    return QJsonDocument(root).toJson();
}

bool parseJournal(const QByteArray& bytes, Journal* journal)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parsed);
    const QJsonObject root = document.object();
    if (parsed.error != QJsonParseError::NoError || root.value(QLatin1String("format")).toInt() != kJournalFormat)
        return false;
    journal->finished = root.value(QLatin1String("finished")).toBool();
    journal->othersWrote = root.value(QLatin1String("othersWrote")).toBool();
    journal->group = root.value(QLatin1String("group")).toString();
    for (const QJsonValue& value : root.value(QLatin1String("files")).toArray()) {
        const QJsonObject object = value.toObject();
        StoreFile file;
        file.name = object.value(QLatin1String("name")).toString();
        file.itemSize = object.value(QLatin1String("itemSize")).toInt();
        file.length = qint64(object.value(QLatin1String("length")).toDouble(-1));
        file.lengthAfter = qint64(object.value(QLatin1String("lengthAfter")).toDouble(-1));
        file.hashAfter = QByteArray::fromHex(object.value(QLatin1String("sha256After")).toString().toLatin1());
        for (const QJsonValue& slot : object.value(QLatin1String("saved")).toArray()) {
            const QJsonObject s = slot.toObject();
            file.saved.emplace_back(qint64(s.value(QLatin1String("offset")).toDouble(-1)),
                QByteArray::fromBase64(s.value(QLatin1String("bytes")).toString().toLatin1()));
        }
        // Only names of store files in the folder itself: the journal says
        // which files to cut, and must not be able to name any other.
        if (file.name.isEmpty() || file.name.contains(u'/') || file.name == QLatin1String("..")
            || file.name == QLatin1String(".") || file.itemSize <= 0)
            return false;
        for (const auto& [offset, saved] : file.saved) {
            if (offset < 0 || file.length < 0 || offset + saved.size() > file.length)
                return false;
        }
        journal->files.push_back(std::move(file));
    }
    for (const QJsonValue& value : root.value(QLatin1String("added")).toArray())
        journal->added.append(value.toString());
    for (const QJsonValue& value : root.value(QLatin1String("updated")).toArray())
        journal->updated.push_back(contactFromJson(value.toObject()));
    return true;
}

// Written whole or not at all, and on the disk before the import goes on.
bool writeJournal(const QString& path, const Journal& journal, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = journalBytes(journal);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0 || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

// Calls visit with every slot of the file, deleted ones too, in file order.
template<typename Visit> bool scanSlots(const QString& path, int itemSize, Visit visit, QString* error)
{
    struct Scan
    {
        Visit* visit;
        qint64 slot = 0;
    } scan { &visit };
    QString storeError;
    const bool read = RecordStore::readAllItems(
        storeError, path, itemSize,
        [](const char* item, void* context) {
            auto* s = static_cast<Scan*>(context);
            (*s->visit)(s->slot++, item);
            return true;
        },
        &scan, RecordStore::kDefaultTimeoutSeconds, true);
    if (!read)
        *error = storeError;
    return read;
}

std::size_t slotHash(const char* item, int itemSize)
{
    return qHashBits(item, std::size_t(itemSize));
}

// The length of the file, the original bytes of every slot whose key the
// import will write, and a checksum of every other slot.
bool saveSlots(const QString& folder, StoreFile& file, QString* error)
{
    const QString path = folder + file.name;
    const QFileInfo info(path);
    if (!info.exists()) {
        file.length = -1;
        return true;
    }
    file.length = info.size();
    return scanSlots(
        path, file.itemSize,
        [&](qint64 slot, const char* item) {
            const qint64 offset = slot * file.itemSize;
            if (offset + file.itemSize > file.length)
                return;
            file.slotHashes.push_back(slotHash(item, file.itemSize));
            if (file.keys.contains(RecordStore::keyOf(item + 1, ContactRecord::kKeyLength)))
                file.saved.emplace_back(offset, QByteArray(item, file.itemSize));
        },
        error);
}

// SHA-256 in OpenSSL: several times faster than QCryptographicHash's on
// processors with SHA instructions, and a large import hashes every byte of
// its files.
class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new())
    {
        m_ok = m_context && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) == 1;
    }
    ~Sha256() { EVP_MD_CTX_free(m_context); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(const char* bytes, std::size_t count) { m_ok = m_ok && EVP_DigestUpdate(m_context, bytes, count) == 1; }
    // Empty when hashing failed.
    QByteArray result()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context, digest, &length) != 1)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(digest), int(length));
    }

private:
    EVP_MD_CTX* m_context;
    bool m_ok = false;
};

// Reads the whole file from its start in pieces of pieceSize bytes (the last
// one shorter); visit sees each piece.
template<typename Visit> bool readPieces(int fd, std::size_t pieceSize, Visit visit)
{
    QByteArray piece(qsizetype(pieceSize), Qt::Uninitialized);
    for (qint64 offset = 0;;) {
        std::size_t filled = 0;
        while (filled < pieceSize) {
            const ssize_t got = ::pread(fd, piece.data() + filled, pieceSize - filled, off_t(offset) + off_t(filled));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return false;
            if (got == 0)
                break;
            filled += std::size_t(got);
        }
        if (filled > 0)
            visit(offset, piece.constData(), filled);
        if (filled < pieceSize)
            return true;
        offset += qint64(filled);
    }
}

QByteArray sha256(int fd)
{
    Sha256 hash;
    if (!readPieces(
            fd, std::size_t(1) << 20, [&](qint64, const char* bytes, std::size_t count) { hash.add(bytes, count); }))
        return QByteArray();
    return hash.result();
}

// Takes an open file description lock, waiting as long as the address book
// would for another program to finish.
bool lockWaiting(int fd, bool exclusive)
{
    for (int waited = 0;; waited += 500) {
        const posix::LockOutcome outcome = posix::lockWholeFile(fd, exclusive);
        if (outcome != posix::LockOutcome::Conflict)
            return outcome == posix::LockOutcome::Locked;
        if (waited >= RecordStore::kDefaultTimeoutSeconds * 1000)
            return false;
        QThread::msleep(500);
    }
}

// One pass over the file under its shared lock: its length and checksum as
// the import leaves it, and whether every slot that changed since saveSlots
// is one the import wrote (false also when the file cannot be read).
bool recordAfter(const QString& folder, StoreFile& file)
{
    const QString path = folder + file.name;
    // Made when missing, as a scan of the store would.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ours = false;
    if (lockWaiting(fd, false)) {
        const std::size_t size = std::size_t(file.itemSize);
        Sha256 hash;
        ours = true;
        qint64 length = 0;
        // Whole slots only, as a scan reads them; the pieces hold whole slots.
        const bool read = readPieces(fd, size * 2048, [&](qint64 offset, const char* bytes, std::size_t count) {
            hash.add(bytes, count);
            length = offset + qint64(count);
            for (std::size_t at = 0; at + size <= count; at += size) {
                const char* const item = bytes + at;
                if (file.keys.contains(RecordStore::keyOf(item + 1, ContactRecord::kKeyLength)))
                    continue;
                const std::size_t slot = std::size_t(offset) / size + at / size;
                ours = ours && slot < file.slotHashes.size() && file.slotHashes[slot] == slotHash(item, file.itemSize);
            }
        });
        if (read) {
            file.lengthAfter = length;
            file.hashAfter = hash.result();
        }
        ours = ours && read;
    }
    ::close(fd);
    return ours;
}

// Rows per batch when the caller leaves it open: about twenty batches, of
// 500 to 5 000 rows. Each batch costs one lock and one sync per file, and is
// what a stop or a crash can lose.
std::size_t batchRowsFor(std::size_t total)
{
    return std::clamp<std::size_t>(total / 20, 500, 5000);
}

// The rows themselves: the one place where an import changes the address
// book. Batch by batch: the contacts of the batch into the all-contacts file,
// then the new ones into the group's file (a member is never written before
// its contact), then progress hears of the batch.
void writeRows(const ImportPlan& plan, const QString& folder, AllContacts& contacts, ContactGroup& group,
    ImportResult* result, const WriteProgress& progress, int batchRows)
{
    std::vector<const PlannedRow*> writing;
    for (const PlannedRow& row : plan.rows) {
        if (ImportPlan::writes(row))
            writing.push_back(&row);
    }
    const int total = int(writing.size());
    const std::size_t batch = batchRows > 0 ? std::size_t(batchRows) : batchRowsFor(writing.size());
    for (std::size_t start = 0; start < writing.size() && !result->stopped; start += batch) {
        const std::size_t stop = qMin(start + batch, writing.size());
        std::vector<const ContactRecord*> written;
        std::vector<ContactRecord*> members;
        int added = 0;
        int updated = 0;
        for (std::size_t i = start; i < stop; ++i) {
            const PlannedRow& row = *writing[i];
            if (row.action == RowAction::Add) {
                // A contact of that name that came in since the plan takes the fields.
                if (ContactRecord* held = contacts.put(std::make_unique<ContactRecord>(newContact(row.entry)))) {
                    written.push_back(held);
                    members.push_back(held);
                }
                ++added;
            } else if (ContactRecord* existing = contacts.find(row.entry.Name)) {
                applyUpdate(*existing, row.update);
                written.push_back(existing);
                ++updated;
            }
        }
        // Members whose contacts did not land would be members of nobody;
        // the batch's failure is its notice, and its rows are not imported.
        if (writeContacts(folder, written, result->notices)) {
            group.addContacts(members, folder, result->notices);
            result->added += added;
            result->updated += updated;
        }
        if (progress && !progress(int(stop), total))
            result->stopped = true;
    }
}

// Both store files locked for writing, without waiting longer than the
// address book would.
class LockedFiles
{
public:
    ~LockedFiles()
    {
        for (int fd : m_fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    bool lock(const QString& folder, const std::vector<StoreFile>& files, QString* error)
    {
        for (int attempt = 0;; ++attempt) {
            bool conflict = false;
            for (const StoreFile& file : files) {
                const int fd = ::open(QFile::encodeName(folder + file.name).constData(), O_RDWR | O_CLOEXEC);
                if (fd < 0 && errno != ENOENT) {
                    *error = systemError();
                    return false;
                }
                m_fds.push_back(fd);
                if (fd < 0)
                    continue;
                const posix::LockOutcome outcome = posix::lockWholeFile(fd, true);
                if (outcome == posix::LockOutcome::Failed) {
                    *error = systemError();
                    return false;
                }
                conflict = conflict || outcome == posix::LockOutcome::Conflict;
            }
            if (!conflict)
                return true;
            for (int fd : m_fds) {
                if (fd >= 0)
                    ::close(fd);
            }
            m_fds.clear();
            if (attempt * 500 >= RecordStore::kDefaultTimeoutSeconds * 1000) {
                *error = importtext::kUndoLocked;
                return false;
            }
            QThread::msleep(500);
        }
    }

    int fd(std::size_t i) const { return m_fds[i]; }

private:
    std::vector<int> m_fds;
};

bool restore(int fd, const StoreFile& file)
{
    for (const auto& [offset, bytes] : file.saved) {
        if (::lseek(fd, offset, SEEK_SET) != offset
            || !posix::writeAll(fd, bytes.constData(), std::size_t(bytes.size())))
            return false;
    }
    return ::ftruncate(fd, file.length) == 0 && ::fdatasync(fd) == 0;
}

} // namespace

QString journalPath(const QString& contactsFolder)
{
    return QDir(contactsFolder).filePath(kJournalFileName);
}

bool writeImport(const ImportPlan& plan, const QString& contactsFolder, AllContacts& contacts, AllGroups& groups,
    ImportResult* result, QString* error, const WriteProgress& progress, int batchRows)
{
    *result = ImportResult();
    const PlanCounts counts = plan.counts();
    result->refused = counts.refused;
    result->skipped = counts.skip;
    ContactGroup* group = groups.find(plan.groupName);
    if (!group) {
        *error = importtext::kNoSuchGroup.arg(plan.groupName);
        return false;
    }
    // Nothing to write leaves the last import as the one to undo.
    if (counts.add + counts.update == 0)
        return true;
    // The store's paths exactly as the address book spells them, so that
    // undo drops the right slot indexes.
    const QString folder = normalizeFolder(contactsFolder);
    // Once for the whole import; the batches take it as made.
    makeFolderPath(folder);

    Journal journal;
    journal.group = plan.groupName;
    QSet<QByteArray> contactKeys;
    QSet<QByteArray> memberKeys;
    contactKeys.reserve(counts.add + counts.update);
    memberKeys.reserve(counts.add);
    for (const PlannedRow& row : plan.rows) {
        if (!ImportPlan::writes(row))
            continue;
        contactKeys.insert(keyOf(row.entry.Name));
        if (row.action == RowAction::Add) {
            memberKeys.insert(keyOf(row.entry.Name));
            journal.added.append(row.entry.Name);
        } else if (const ContactRecord* existing = contacts.find(row.entry.Name)) {
            journal.updated.push_back(*existing);
        }
    }
    journal.files.resize(2);
    journal.files[0].name = QFileInfo(allContactsFilePath(folder)).fileName();
    journal.files[0].itemSize = ContactRecord::kItemSize;
    journal.files[0].keys = contactKeys;
    journal.files[1].name = QFileInfo(group->filePath(folder)).fileName();
    journal.files[1].itemSize = ContactGroup::kItemSize;
    journal.files[1].keys = memberKeys;
    QString failure;
    if (!saveSlots(folder, journal.files[0], &failure) || !saveSlots(folder, journal.files[1], &failure)
        || !writeJournal(journalPath(contactsFolder), journal, &failure)) {
        *error = importtext::kJournalFailed.arg(failure);
        return false;
    }

    writeRows(plan, contactsFolder, contacts, *group, result, progress, batchRows);
    result->skipped = int(plan.rows.size()) - result->refused - result->added - result->updated;

    for (StoreFile& file : journal.files)
        journal.othersWrote = !recordAfter(folder, file) || journal.othersWrote;
    journal.finished = true;
    if (!writeJournal(journalPath(contactsFolder), journal, &failure))
        QFile::remove(journalPath(contactsFolder)); // an unfinished journal would only refuse
    return true;
}

bool hasUndoableImport(const QString& contactsFolder)
{
    QFile file(journalPath(contactsFolder));
    Journal journal;
    return file.open(QIODevice::ReadOnly) && parseJournal(file.readAll(), &journal) && journal.finished
        && !journal.othersWrote;
}

bool undoLastImport(
    const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, UndoResult* result, QString* error)
{
    *result = UndoResult();
    const QString path = journalPath(contactsFolder);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = importtext::kNothingToUndo;
        return false;
    }
    Journal journal;
    if (!parseJournal(file.readAll(), &journal) || journal.files.empty()) {
        *error = importtext::kUndoUnreadable;
        return false;
    }
    file.close();
    if (!journal.finished) {
        *error = importtext::kUndoUnfinished;
        return false;
    }
    if (journal.othersWrote) {
        *error = importtext::kUndoChanged;
        return false;
    }
    const QString folder = normalizeFolder(contactsFolder);
    LockedFiles locked;
    QString failure;
    if (!locked.lock(folder, journal.files, &failure)) {
        *error = importtext::kUndoFailed.arg(failure);
        return false;
    }
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        const StoreFile& f = journal.files[i];
        const int fd = locked.fd(i);
        const bool same = fd >= 0 && ::lseek(fd, 0, SEEK_END) == f.lengthAfter && sha256(fd) == f.hashAfter;
        if (!same) {
            *error = importtext::kUndoChanged;
            return false;
        }
    }
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        const StoreFile& f = journal.files[i];
        const bool done
            = f.length < 0 ? ::unlink(QFile::encodeName(folder + f.name).constData()) == 0 : restore(locked.fd(i), f);
        if (!done) {
            *error = importtext::kUndoFailed.arg(systemError());
            return false;
        }
        RecordStore::dropItemIndex(folder + f.name);
    }
    QFile::remove(path);

    // The files are as they were; memory follows them.
    for (const QString& name : std::as_const(journal.added)) {
        if (contacts.contains(name)) {
            for (ContactGroup* group : groups.items())
                group->members.remove(name);
            contacts.take(name);
            ++result->removed;
        }
    }
    for (const ContactRecord& before : journal.updated) {
        if (ContactRecord* contact = contacts.find(before.Name)) {
            contact->copyFieldsFrom(before);
            ++result->restored;
        }
    }
    return true;
}

} // namespace qm::import

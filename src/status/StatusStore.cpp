/*
 * Keeps the status records in memory by receipt and brings them together with Status.xml, which
 * other processes may write too. Loading reads the file and remembers its stamp; adding or
 * changing a record marks its receipt unsaved. Saving takes the lock, merges what the disk holds
 * if the stamp no longer matches, writes the newest records up to the limit, and only then clears
 * the marks. The marks decide who wins in a merge, so changes have to go through addStatus() or
 * setStatus(). The date functions supply the order by which old records are dropped.
 */
#include "status/StatusStore.h"

#include "status/StatusText.h"
#include "status/XmlDocument.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

qm::Notice warning(const QString& text)
{
    return { qm::Notice::Kind::Warning, text };
}

// The status a record is created with says only that the gateway took the
// message; any answer of the gateway since is newer.
bool isCreationStatus(const QString& status)
{
    return status == StatusText::kDeliveredToGateway;
}

void copyFields(StatusRecord& to, const StatusRecord& from)
{
    to.Phone = from.Phone;
    to.Status = from.Status;
    to.Type = from.Type;
    to.Date = from.Date;
}

QString droppedText(int dropped)
{
    return dropped == 1 ? StatusText::kOneOlderRecordDropped.arg(StatusStore::kMaxRecords)
                        : StatusText::kOlderRecordsDropped.arg(StatusStore::kMaxRecords).arg(dropped);
}

} // namespace

namespace StatusDate {

QString format(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

namespace {

struct Fields
{
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

// day/month/year hour:minute:second, each field decimal digits (a leading
// zero included) followed by its separator.
bool readFields(const QString& date, Fields& out)
{
    static constexpr char16_t kSeparators[] = { u'/', u'/', u' ', u':', u':', 0 };
    const QStringView text = QStringView(date).trimmed();
    int fields[6] = {};
    qsizetype at = 0;
    for (int field = 0; field < 6; ++field) {
        const qsizetype begin = at;
        // At most four digits are taken, so a fifth one meets the separator check and fails; this
        // also keeps the number far below overflow. "1/2/2026 5:07:09" reads as well as the padded
        // form.
        while (at < text.size() && at - begin < 4 && text[at] >= u'0' && text[at] <= u'9')
            fields[field] = fields[field] * 10 + (text[at++].unicode() - u'0');
        if (at == begin)
            return false;
        if (kSeparators[field] != 0 && (at >= text.size() || text[at++] != kSeparators[field]))
            return false;
    }
    out = { fields[0], fields[1], fields[2], fields[3], fields[4], fields[5] };
    return at == text.size() && QDate::isValid(out.year, out.month, out.day)
        && QTime::isValid(out.hour, out.minute, out.second);
}

} // namespace

QDateTime parse(const QString& date)
{
    Fields f;
    if (!readFields(date, f))
        return {};
    return QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second), Qt::UTC);
}

qint64 sortKey(const QString& date)
{
    Fields f;
    if (!readFields(date, f))
        return -1;
    // Each field after the year gets two decimal places: 18/12/2026 17:20:00 gives 20261218172000,
    // which needs 64 bits.
    return ((((qint64(f.year) * 100 + f.month) * 100 + f.day) * 100 + f.hour) * 100 + f.minute) * 100 + f.second;
}

} // namespace StatusDate

QDateTime StatusStore::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

qm::Notices StatusStore::loadStatus(const QString& path, int pathError)
{
    if (path.isEmpty())
        return { qm::errorNotice(StatusText::kModuleNameFailed.arg(pathError)) };
    // Kept even when the read below fails, so that a later save knows where to write.
    m_path = path;

    // Stamped before reading, so that a file replaced meanwhile is read again
    // by the next save.
    qm::StatusFile::Stamp before = qm::StatusFile::stamp(path);
    qm::StatusFile::ReadResult file = qm::StatusFile::read(path, kMaxRecords);
    if (file.kind == qm::StatusFile::ReadResult::Damaged) {
        // A writer may be replacing it right now; look again while they wait.
        qm::StatusFile::WriteLock lock(path);
        if (!lock.locked())
            return { warning(StatusText::kStatusFileDamagedNotMoved.arg(path, lock.errorString())) };
        before = qm::StatusFile::stamp(path);
        file = qm::StatusFile::read(path, kMaxRecords);
        if (file.kind == qm::StatusFile::ReadResult::Damaged) {
            QString error;
            const QString copy = qm::StatusFile::putAside(path, now(), &error);
            if (copy.isEmpty())
                return { warning(StatusText::kStatusFileDamagedNotMoved.arg(path, error)) };
            return { warning(StatusText::kStatusFileDamaged.arg(path, copy)) };
        }
    }

    switch (file.kind) {
    case qm::StatusFile::ReadResult::Missing:
        return { warning(StatusText::kStatusFileMissing) };
    case qm::StatusFile::ReadResult::Unreadable:
        return { warning(StatusText::kStatusFileUnreadable.arg(path, file.errorString)) };
    case qm::StatusFile::ReadResult::Damaged:
    case qm::StatusFile::ReadResult::Read:
        break;
    }
    for (std::unique_ptr<StatusRecord>& record : file.records) {
        const QString receipt = record->Receipt;
        m_records[receipt] = std::move(record);
    }
    // Children left unread must be taken in by the next save.
    m_diskStamp = file.complete ? before : qm::StatusFile::Stamp();
    return {};
}

std::unique_ptr<StatusRecord> StatusStore::recordFromElement(const XmlNode& message)
{
    return qm::StatusFile::recordFromElement(message);
}

// Takes ownership. A record already held under the same receipt is destroyed, and pointers to it
// from find() dangle.
void StatusStore::addStatus(std::unique_ptr<StatusRecord> record)
{
    if (!record)
        return;
    const QString receipt = record->Receipt;
    m_records[receipt] = std::move(record);
    m_unsaved.insert(receipt);
    m_changed = true;
}

void StatusStore::setStatus(StatusRecord& record, const QString& status)
{
    record.Status = status;
    m_unsaved.insert(record.Receipt);
    m_changed = true;
}

// Clearing the flag also forgets which receipts are unsaved, so the next merge lets the disk win
// for them. Setting it marks no receipt.
void StatusStore::setChanged(bool changed)
{
    m_changed = changed;
    if (!changed)
        m_unsaved.clear();
}

void StatusStore::releaseStatus()
{
    m_records.clear();
    m_unsaved.clear();
    // Without this, the next save could find the file unchanged, skip the merge and write the
    // emptied store over it.
    m_diskStamp = {};
}

// The store keeps ownership: the pointer holds until the record is replaced, released or dropped
// by a save.
StatusRecord* StatusStore::find(const QString& receipt) const
{
    const auto it = m_records.find(receipt);
    return it == m_records.end() ? nullptr : it->second.get();
}

// Unknown records are added, and known ones take the disk's fields unless they have unsaved
// changes. An unsaved record gives way only in its status, and only while it still has the
// creation status and the disk has another. Records the disk lacks stay.
void StatusStore::merge(std::vector<std::unique_ptr<StatusRecord>> fromDisk)
{
    // Duplicates are settled first, the last one winning; merged one by one, an earlier status
    // could fill an unsaved record and keep the later one out.
    RecordMap disk;
    for (std::unique_ptr<StatusRecord>& record : fromDisk) {
        const QString receipt = record->Receipt;
        disk[receipt] = std::move(record);
    }
    for (auto& [receipt, theirs] : disk) {
        const auto it = m_records.find(receipt);
        if (it == m_records.end() || !it->second) {
            m_records[receipt] = std::move(theirs);
            continue;
        }
        StatusRecord& mine = *it->second;
        // The fields are copied and the object stays, so that pointers from find() remain good.
        if (!m_unsaved.contains(receipt))
            copyFields(mine, *theirs);
        else if (isCreationStatus(mine.Status) && !isCreationStatus(theirs->Status))
            mine.Status = theirs->Status;
    }
}

std::vector<const StatusRecord*> StatusStore::written() const
{
    std::vector<const StatusRecord*> written;
    written.reserve(m_records.size());
    for (const auto& [receipt, record] : m_records) {
        if (record)
            written.push_back(record.get());
    }
    if (written.size() <= std::size_t(kMaxRecords))
        return written;

    // Keep the newest by Date, the map's order among equals; a Date that
    // cannot be read counts as oldest.
    std::vector<std::pair<qint64, std::size_t>> byDate;
    byDate.reserve(written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        byDate.emplace_back(StatusDate::sortKey(written[i]->Date), i);
    const auto newer
        = [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; };
    // This only splits the kept from the rest, unsorted, which is enough here. With a limit of 2
    // and keys 5, 9, 7, entries 1 and 2 are kept and come out in map order, which saveStatus()
    // relies on when it drops the others.
    std::nth_element(byDate.begin(), byDate.begin() + kMaxRecords, byDate.end(), newer);
    std::vector<bool> kept(written.size(), false);
    for (int i = 0; i < kMaxRecords; ++i)
        kept[byDate[std::size_t(i)].second] = true;
    std::vector<const StatusRecord*> newest;
    newest.reserve(std::size_t(kMaxRecords));
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (kept[i])
            newest.push_back(written[i]);
    }
    return newest;
}

QString StatusStore::documentText() const
{
    return QString::fromUtf8(qm::StatusFile::documentBytes(written()));
}

// Runs under the lock, before the write. False means the save must stop, because the file could
// not be read or moved away and writing would replace it.
bool StatusStore::takeInDisk(SaveOutcome& outcome)
{
    const qm::StatusFile::Stamp onDisk = qm::StatusFile::stamp(m_path);
    // What this store last read or wrote, untouched by anyone since.
    if (onDisk.valid() && onDisk == m_diskStamp)
        return true;

    // No limit here, so that written() picks the newest from all records, not from the first ones
    // in the file.
    qm::StatusFile::ReadResult file = qm::StatusFile::read(m_path, INT_MAX);
    switch (file.kind) {
    case qm::StatusFile::ReadResult::Missing:
        return true;
    case qm::StatusFile::ReadResult::Read:
        merge(std::move(file.records));
        return true;
    case qm::StatusFile::ReadResult::Unreadable:
        outcome.notices.append(warning(StatusText::kStatusFileNotSaved.arg(m_path, file.errorString)));
        return false;
    case qm::StatusFile::ReadResult::Damaged:
        break;
    }
    QString error;
    outcome.damagedCopy = qm::StatusFile::putAside(m_path, now(), &error);
    if (outcome.damagedCopy.isEmpty()) {
        outcome.notices.append(warning(StatusText::kStatusFileNotSaved.arg(m_path, error)));
        return false;
    }
    outcome.notices.append(warning(StatusText::kStatusFileDamagedOnSave.arg(m_path, outcome.damagedCopy)));
    return true;
}

StatusStore::SaveOutcome StatusStore::saveStatus()
{
    SaveOutcome outcome;
    QString error;
    if (m_path.isEmpty()) {
        // Nothing to lock or merge with; the writer names the failure.
        if (!XmlDocument::writeBytes(qm::StatusFile::documentBytes(written()), m_path, &error))
            outcome.notices.append(warning(error));
        return outcome;
    }

    qm::StatusFile::WriteLock lock(m_path);
    if (!lock.locked()) {
        outcome.notices.append(warning(StatusText::kStatusFileNotSaved.arg(m_path, lock.errorString())));
        return outcome;
    }
    if (!takeInDisk(outcome))
        return outcome;

    // Every text is escaped, so the document needs no parse before it is written.
    const std::vector<const StatusRecord*> kept = written();
    if (!XmlDocument::writeBytes(qm::StatusFile::documentBytes(kept), m_path, &error)) {
        outcome.notices.append(warning(error));
        return outcome;
    }
    // Taken while the lock is held, so the stamp belongs to this write; the next save then skips
    // the merge if nobody has touched the file.
    m_diskStamp = qm::StatusFile::stamp(m_path);
    outcome.saved = true;
    outcome.dropped = count() - int(kept.size());
    if (outcome.dropped > 0) {
        // Both in the map's order.
        auto next = kept.begin();
        // One pass with one cursor, comparing pointers: with records A, B, C and kept holding A
        // and C, those two each move the cursor on and B is erased.
        std::erase_if(m_records, [&](const auto& entry) {
            if (next != kept.end() && *next == entry.second.get()) {
                ++next;
                return false;
            }
            return true;
        });
        outcome.notices.append(warning(droppedText(outcome.dropped)));
    }
    // Reached only after a successful write; the early returns leave the marks, so that the next
    // save tries again.
    m_unsaved.clear();
    m_changed = false;
    return outcome;
}

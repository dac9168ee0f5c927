#pragma once

#include "base/Notice.h"
#include "status/StatusFile.h"
#include "status/StatusRecord.h"

#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class XmlNode;

// The history of sent messages: one record per receipt, read from Status.xml
// at start-up and written back merged with what other writers (the command
// line, another user of the installation) put there meanwhile.
class StatusStore
{
public:
    using RecordMap = std::map<QString, std::unique_ptr<StatusRecord>>;

    // At most this many records are read from the file and written to it.
    static constexpr int kMaxRecords = 1000;

    struct SaveOutcome
    {
        bool saved = false;
        // Records over kMaxRecords, the oldest by Date, removed from the
        // history by this save.
        int dropped = 0;
        // Where a damaged file found on disk was put aside; empty when none.
        QString damagedCopy;
        qm::Notices notices;
    };

    StatusStore() = default;
    StatusStore(const StatusStore&) = delete;
    StatusStore& operator=(const StatusStore&) = delete;

    // Start-up: keeps path for the save and reads the file there. An empty
    // path means the executable's path could not be found (pathError is the
    // system's error number for the message). A damaged file is put aside
    // beside it, the history then starts empty. Returns what to tell the user.
    qm::Notices loadStatus(const QString& path, int pathError = 0);

    // Takes the record; replaces one of the same Receipt; sets the changed flag.
    void addStatus(std::unique_ptr<StatusRecord> record);

    // The Status tab's update of one record; sets the changed flag.
    void setStatus(StatusRecord& record, const QString& status);

    // Writes the history merged with the file on disk: records only there are
    // taken in, and for a receipt held on both sides the newer status wins
    // (see merge()). Keeps the newest kMaxRecords by Date and removes the rest
    // from memory too. A failure leaves the file as it was and the changes
    // pending; the records held in memory stay valid either way except the
    // dropped ones.
    SaveOutcome saveStatus();

    // Destroys every record (after the save).
    void releaseStatus();

    const RecordMap& records() const { return m_records; }
    // Null when no record has that receipt.
    StatusRecord* find(const QString& receipt) const;
    int count() const { return int(m_records.size()); }

    bool changed() const { return m_changed; }
    void setChanged(bool changed);
    const QString& path() const { return m_path; }

    // The document that saveStatus writes for the records held now.
    QString documentText() const;

    // The record a Message element describes.
    static std::unique_ptr<StatusRecord> recordFromElement(const XmlNode& message);

    // For tests: the local time that names a damaged file.
    void setClockForTesting(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    QDateTime now() const;
    // Takes in the records read from disk: new receipts join; a receipt this
    // store has not changed since it last read or wrote the file takes the
    // disk's fields (another writer refreshed it); a changed one keeps its own
    // unless it still has the status a record is created with and the disk
    // has a later answer of the gateway. Records stay at their addresses.
    void merge(std::vector<std::unique_ptr<StatusRecord>> fromDisk);
    // The records to write: all, or the newest kMaxRecords by Date.
    std::vector<const StatusRecord*> written() const;
    // Reads the file for a save; false when the save must not go on.
    bool takeInDisk(SaveOutcome& outcome);

    RecordMap m_records;
    QString m_path;
    bool m_changed = false;
    // Receipts added or updated since the file was last read or written.
    QSet<QString> m_unsaved;
    // The file as this store last read or wrote it, for skipping a reread.
    qm::StatusFile::Stamp m_diskStamp;
    std::function<QDateTime()> m_clock;
};

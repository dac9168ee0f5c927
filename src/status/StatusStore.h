#pragma once

#include "status/StatusRecord.h"

#include <QString>
#include <map>
#include <memory>

class XmlNode;

// The history of sent messages: one record per receipt, read from Status.xml
// at start-up and written back at shutdown when something changed.
class StatusStore
{
public:
    using RecordMap = std::map<QString, std::unique_ptr<StatusRecord>>;

    // At most this many records are read from the file and written to it.
    static constexpr int kMaxRecords = 1000;

    StatusStore() = default;
    StatusStore(const StatusStore&) = delete;
    StatusStore& operator=(const StatusStore&) = delete;

    // Start-up: keeps path for the save and reads the file there. An empty
    // path means the executable's path could not be found (pathError is the
    // system's error number for the message). Failures are shown to the user
    // or, for an unreadable or malformed file, leave the store empty.
    void loadStatus(const QString& path, int pathError = 0);

    // Takes the record; replaces one of the same Receipt; sets the changed flag.
    void addStatus(std::unique_ptr<StatusRecord> record);

    // The Status tab's update of one record; sets the changed flag.
    void setStatus(StatusRecord& record, const QString& status);

    // Shutdown, when changed(): writes at most kMaxRecords records (the newest
    // by Date when more are held). A failure is shown to the user, the file
    // keeps its previous content and the result is false.
    bool saveStatus();

    // Destroys every record (after the save).
    void releaseStatus() { m_records.clear(); }

    const RecordMap& records() const { return m_records; }
    // Null when no record has that receipt.
    StatusRecord* find(const QString& receipt) const;
    int count() const { return int(m_records.size()); }

    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    const QString& path() const { return m_path; }

    // The document that saveStatus writes.
    QString documentText() const;

    // The record a Message element describes.
    static std::unique_ptr<StatusRecord> recordFromElement(const XmlNode& message);

private:
    RecordMap m_records;
    QString m_path;
    bool m_changed = false;
};

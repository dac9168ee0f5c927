#pragma once

#include "status/StatusRecord.h"

#include <QString>
#include <memory>
#include <sys/types.h>
#include <vector>

class XmlNode;

// The bytes of Status.xml: the layout, the escaping of texts, reading it into
// records, and the lock that writers of the file share.
namespace qm::StatusFile {

// The whole document in UTF-8, the records in the order given, every text
// escaped. Characters XML 1.0 cannot hold would make the whole file
// unreadable: each C0 control but tab, line feed and carriage return becomes
// its Control Pictures sign (U+2400 + code), which readBack() turns into the
// control again; a lone surrogate, U+FFFE and U+FFFF become U+FFFD.
QByteArray documentBytes(const std::vector<const StatusRecord*>& records);
// A text as stored, with the controls that documentBytes() replaced.
QString readBack(const QString& stored);

// The record a Message element describes.
std::unique_ptr<StatusRecord> recordFromElement(const XmlNode& message);

struct ReadResult
{
    enum Kind {
        Read,
        Missing,
        Damaged, // not well-formed: truncated, garbage, empty, badly encoded
        Unreadable, // there, but it cannot be opened
    };
    Kind kind = Missing;
    // In document order; of two with one receipt the later counts.
    std::vector<std::unique_ptr<StatusRecord>> records;
    // False when children past maxChildren were left unread.
    bool complete = true;
    QString errorString;
};

// Reads the Message children among the first maxChildren element children of
// the root (children of any name count toward it).
ReadResult read(const QString& path, int maxChildren);

// Where a damaged file is put aside: "<path>.damaged-2026-12-18T17-20-00",
// with "-2", "-3", ... when that name is taken.
QString damagedName(const QString& path, const QDateTime& now);

// Renames the file at path to damagedName(); the new path, or empty with
// *error set.
QString putAside(const QString& path, const QDateTime& now, QString* error);

// What a file on disk is; equal stamps mean the same content unseen by others.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modifiedNs = 0;
    long long changedNs = 0;

    bool valid() const { return size >= 0; }
    bool operator==(const Stamp&) const = default;
};
Stamp stamp(const QString& path);

// Exclusive among every process that writes the file, through an open file
// description lock on "<path>.lock", which the kernel drops when a holder dies.
class WriteLock
{
public:
    explicit WriteLock(const QString& path, int timeoutMs = 10000);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool locked() const { return m_locked; }
    const QString& errorString() const { return m_error; }

private:
    int m_fd = -1;
    bool m_locked = false;
    QString m_error;
};

} // namespace qm::StatusFile

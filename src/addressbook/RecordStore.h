#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

// The shared-file store of fixed-size keyed items. Every call opens the file,
// does its work and closes it again; the only state kept between calls is the
// per-process slot index of each path (ItemIndexCache).
//
// On failure an operation appends one bracketed text such as
// "[writeItem:5 - ...]" to the caller's error string and returns false; it
// never clears the string.
namespace RecordStore {

// Called once per slot with a buffer of itemSize bytes that is valid only
// during the call. Return false to end the scan early (still a success).
using ItemCallback = std::function<bool(const char* item, void* context)>;

// How long the address book waits for a file that another process holds, and
// how long the scan that builds an index waits.
inline constexpr int kDefaultTimeoutSeconds = 60;
inline constexpr int kIndexTimeoutSeconds = 30;

inline constexpr int kStatusLive = 1;
inline constexpr int kStatusDeleted = 0;

bool createDb(QString& error, const QString& path);

// A scan reads the file front to back in reads of at most this many bytes
// (whole slots): most files in one read, and a bounded buffer for the largest.
inline constexpr std::int64_t kScanChunkBytes = std::int64_t(1) << 20;

bool readAllItems(QString& error, const QString& path, int itemSize, const ItemCallback& callback, void* context,
    int timeoutSeconds, bool includeDeleted);

// readAllItems of the live items that also builds path's slot index from the
// same read, as getItemIndex would, and keeps it for the writes to come. A
// scan that fails or that the callback ends early keeps no index.
bool readAllItemsIndexed(QString& error, const QString& path, int keyLength, int itemSize, const ItemCallback& callback,
    void* context, int timeoutSeconds);

// item holds itemSize bytes with the key in bytes 1 to keyLength; its status
// byte is set to 1 when the whole item is written.
bool writeItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds);

// The batch form of writeItem for one file: items holds count items of
// itemSize bytes, one after the other, and the file ends as count writeItem
// calls in that order would leave it (same slots, same bytes, same texts
// under "writeItem"). Under one exclusive lock the new keys are appended
// together, the others rewritten in their slots, and all of it is made
// durable before the lock is let go, so that a scan sees none of the batch
// or all of it. Status bytes of the items written whole are set to 1.
bool writeItems(QString& error, const QString& path, int keyLength, int itemSize, char* items, std::size_t count,
    int timeoutSeconds);

bool deleteItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& deleted,
    int timeoutSeconds);

// slot is -1 when the key is absent; count, when given, receives the number
// of distinct keys in the index.
bool getItemIndex(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, bool& found,
    std::int64_t& slot, std::int64_t* count = nullptr);

void dropItemIndex(const QString& path);
void dropAllItemIndexes();

// For tests: whether this process holds an index for path.
bool hasItemIndex(const QString& path);

// The key of a key field: its bytes up to the first zero, at most keyLength.
QByteArray keyOf(const char* keyField, int keyLength);

// --- Maintenance: the clean-up of group members, and the check and repair
// of a contacts folder. Each works on one file under its lock and appends
// "[operation:n - text]" texts like the operations above.

// Under path's exclusive lock, confirm first runs and may take keys out of
// the set; then every live slot of each key left is marked deleted, one
// status byte each, and deletedKeys receives those keys. confirm may read
// other store files, never path itself (this process holds its lock); a
// confirm that returns false fails the call with its own text in error.
using KeysCheck = std::function<bool(QSet<QByteArray>& keys, QString& error)>;
bool deleteItems(QString& error, const QString& path, QSet<QByteArray> keys, int keyLength, int itemSize,
    const KeysCheck& confirm, QList<QByteArray>* deletedKeys, int timeoutSeconds);

// What a scan found besides the items.
struct FileShape
{
    std::int64_t slotCount = 0;
    std::int64_t trailingBytes = 0; // a partial slot at the end
};
// Like readAllItems with includeDeleted, giving each slot's number.
using SlotCallback = std::function<bool(std::int64_t slot, const char* item)>;
bool inspectItems(QString& error, const QString& path, int itemSize, const SlotCallback& callback, FileShape& shape,
    int timeoutSeconds);

// Under path's exclusive lock: cuts a trailing partial slot off and marks
// deleted every live slot whose key a later live slot also holds (the later
// one is the key's, as scans read it), one status byte each.
struct Repair
{
    struct Marked
    {
        std::int64_t slot;
        QByteArray key;
    };
    std::int64_t cutBytes = 0;
    QList<Marked> marked;
};
bool repairItems(QString& error, const QString& path, int keyLength, int itemSize, Repair& repair, int timeoutSeconds);

// Copies the bytes of from, read under its shared lock, into the file to,
// written through.
bool copyItems(QString& error, const QString& from, const QString& to, int timeoutSeconds);

} // namespace RecordStore

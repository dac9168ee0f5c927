#pragma once

#include <QByteArray>
#include <QString>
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

bool readAllItems(QString& error, const QString& path, int itemSize, const ItemCallback& callback, void* context,
    int timeoutSeconds, bool includeDeleted);

// item holds itemSize bytes with the key in bytes 1 to keyLength; its status
// byte is set to 1 when the whole item is written.
bool writeItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds);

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

} // namespace RecordStore

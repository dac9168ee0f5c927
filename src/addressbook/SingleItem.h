#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// One key of a store file, for a process that changes one item and ends:
// each call finds the key by one scan of the file under its lock instead of
// building the slot index, which costs more than the scan for one item. The
// slot rules and the texts are those of writeItem and deleteItem: a key
// keeps its slot, a deleted slot is revived in place, the later of two live
// slots is the key's and the earlier is marked deleted, a partial slot at
// the end is cut off before an append. Opening, locking and reading the
// file fail with the texts of readAllItems, as a process's first writeItem
// or deleteItem does in the scan that builds its index.
namespace RecordStore {

// The slots of one key, in file order.
struct KeySlots
{
    QList<std::int64_t> live;
    QList<std::int64_t> deleted;
};

// Under a shared lock: the key's slots, and into item (itemSize bytes) the
// item of its last live slot when it has one. Texts as readAllItems's.
bool findItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize, char* item,
    KeySlots& where, int timeoutSeconds);

// writeItem without the index.
bool writeSingleItem(QString& error, const QString& path, int keyLength, int itemSize, char* item, int timeoutSeconds);

// deleteItem without the index: every live slot of the key is marked deleted.
bool deleteSingleItem(QString& error, const QString& path, const QByteArray& key, int keyLength, int itemSize,
    bool& deleted, int timeoutSeconds);

} // namespace RecordStore

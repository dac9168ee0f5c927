#pragma once

#include "addressbook/RecordIo.h"
#include "addressbook/RecordStoreParts.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

// The per-process slot index of a store file (ItemIndexCache) and the heal
// of duplicate slots, shared by the single-item and the batch writes. Only
// the store's own sources use them.
namespace RecordStore::Parts {

// How often a write rebuilds an index that the file has outgrown before it
// gives up with its ":5" text.
inline constexpr int kIndexRebuilds = 10;

// The slot index of one file. Slots are counted apart from keys: a file that
// another client left with two slots of one key has more slots than keys.
struct SlotIndex
{
    struct Entry
    {
        std::int64_t slot;
        bool live; // as the building scan saw it
    };
    struct Duplicate
    {
        std::int64_t slot;
        QByteArray key;
    };

    QHash<QByteArray, Entry> entries;
    std::int64_t slotCount = 0;
    // Earlier live slots of keys that a later live slot also holds; the next
    // write or delete marks them deleted.
    QList<Duplicate> duplicates;

    // The later live slot is the key's, as a scan that loads items sees it.
    void addScannedSlot(const QByteArray& key, bool live)
    {
        const std::int64_t slot = slotCount++;
        const auto held = entries.find(key);
        if (held == entries.end()) {
            entries.insert(key, { slot, live });
        } else if (live) {
            if (held->live)
                duplicates.append({ held->slot, key });
            *held = { slot, true };
        } else if (!held->live) {
            held->slot = slot;
        }
    }
};

using SharedIndex = std::shared_ptr<SlotIndex>;

// The path's index, built by a scan when the process has none; null when the
// scan failed (its text is in error).
SharedIndex indexFor(QString& error, const QString& path, int keyLength, int itemSize);

// Where an operation reports the steps of the heal: the numbers and texts
// of its own matching steps.
struct HealTexts
{
    const char* op;
    int seek;
    const char* seekText;
    int memory;
    int read;
    const char* readText;
    int write;
    const char* writeText;
};

enum class Heal { Done, Stale, Failed };

// Under the exclusive lock: marks the index's duplicate slots deleted, one
// status byte each. Stale when a slot no longer holds its key, so the index
// does not describe this file.
Heal markDuplicatesDeleted(QString& error, const HealTexts& texts, RecordIo& io, int fd, SlotIndex& index,
    std::int64_t end, int keyLength, int itemSize);

inline constexpr HealTexts kWriteHeal { "writeItem", 6, Text::kSetPosition, 7, 8, Text::kCantRead, 9,
    Text::kCantWrite };

} // namespace RecordStore::Parts

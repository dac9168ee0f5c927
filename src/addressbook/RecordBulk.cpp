#include "addressbook/RecordIndex.h"
#include "addressbook/RecordIo.h"
#include "addressbook/RecordStore.h"
#include "addressbook/RecordStoreParts.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace RecordStore {

using namespace Parts;

namespace {

// One key of a batch. A key given twice ends as two writeItem calls would
// leave it: the first item's status and key, the last one's payload.
struct BatchKey
{
    QByteArray key;
    std::size_t first;
    std::size_t last;
    std::int64_t slot = -1; // as the index has it; -1 for a new key
};

// A slot as it will be on disk, built in the staging buffer.
struct SlotImage
{
    std::int64_t slot;
    std::size_t key; // into the batch's keys
    bool live; // on disk before the batch: only the payload is written
};

} // namespace

bool writeItems(QString& error, const QString& path, int keyLength, int itemSize, char* items, std::size_t count,
    int timeoutSeconds)
{
    static const char* const op = "writeItem";
    RecordIo& io = recordIo();
    try {
        if ((!items && count > 0) || keyLength < 1 || itemSize <= keyLength)
            return fail(error, op, 1, Text::kIllegalData);
        if (count == 0)
            return true;
        const std::size_t size = std::size_t(itemSize);
        const std::size_t head = std::size_t(keyLength) + 1;
        const std::size_t payload = size - head;

        std::vector<BatchKey> keys;
        QHash<QByteArray, std::size_t> seen;
        keys.reserve(count);
        seen.reserve(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i) {
            QByteArray key = keyOf(items + i * size + 1, keyLength);
            const auto held = seen.constFind(key);
            if (held != seen.constEnd()) {
                keys[*held].last = i;
                continue;
            }
            seen.insert(key, keys.size());
            keys.push_back({ std::move(key), i, i });
        }

        for (int rebuildsLeft = kIndexRebuilds;; --rebuildsLeft) {
            const SharedIndex index = indexFor(error, path, keyLength, itemSize);
            if (!index)
                return false;
            std::vector<SlotImage> rewrites;
            std::vector<std::size_t> appends;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const auto entry = index->entries.constFind(keys[k].key);
                keys[k].slot = entry == index->entries.constEnd() ? -1 : entry->slot;
                if (keys[k].slot < 0)
                    appends.push_back(k);
                else
                    rewrites.push_back({ keys[k].slot, k, true });
            }
            std::sort(rewrites.begin(), rewrites.end(),
                [](const SlotImage& a, const SlotImage& b) { return a.slot < b.slot; });

            OpenFile file(io);
            if (!openForWriteItem(error, io, path, timeoutSeconds, file, true))
                return false;
            const int fd = file.fd();
            // Whatever reached the file stays there, durable, on every way out.
            const auto failSynced = [&](int number, const char* text) {
                io.syncData(fd);
                return fail(error, op, number, text);
            };
            std::int64_t length = 0;
            if (!io.size(fd, length))
                return fail(error, op, 4, Text::kSizeError);
            const std::int64_t end = wholeSlotLength(length, itemSize);
            const std::int64_t slotCount = end / itemSize;

            // New keys: another process may have appended them. Indexed past
            // the end: the file was replaced.
            bool stale = !appends.empty() && index->slotCount != slotCount;
            stale = stale || (!rewrites.empty() && rewrites.back().slot >= slotCount);
            if (!stale) {
                const Heal heal = markDuplicatesDeleted(error, kWriteHeal, io, fd, *index, end, keyLength, itemSize);
                if (heal == Heal::Failed) {
                    io.syncData(fd);
                    return false;
                }
                stale = heal == Heal::Stale;
            }
            const std::size_t images = rewrites.size() + appends.size();
            Buffer staging(io, int(qMin<std::size_t>(images * size, std::size_t(INT_MAX))));
            if (!stale && (!staging || images * size > std::size_t(INT_MAX)))
                return failSynced(7, Text::kOutOfMemory);
            // Each rewritten slot must still hold its key where the index
            // puts it; one that does not means the index is out of date.
            for (std::size_t r = 0; !stale && r < rewrites.size(); ++r) {
                char* const image = staging.data() + r * size;
                if (!io.readAt(fd, rewrites[r].slot * itemSize, image, head))
                    return failSynced(8, Text::kCantRead);
                stale = keyOf(image + 1, keyLength) != keys[rewrites[r].key].key;
                rewrites[r].live = image[0] != kStatusDeleted;
            }
            if (stale) {
                file.close();
                dropItemIndex(path);
                if (rebuildsLeft == 0)
                    return fail(error, op, 5, Text::kLockedByOther);
                continue;
            }

            // A slot written whole (revived or appended) takes the first
            // item's status and key; every slot takes the last payload.
            const auto compose = [&](char* image, const BatchKey& k, bool live) {
                if (!live) {
                    items[k.first * size] = kStatusLive;
                    std::memcpy(image, items + k.first * size, head);
                }
                std::memcpy(image + head, items + k.last * size + head, payload);
            };
            for (std::size_t r = 0; r < rewrites.size(); ++r)
                compose(staging.data() + r * size, keys[rewrites[r].key], rewrites[r].live);
            char* const appended = staging.data() + rewrites.size() * size;
            for (std::size_t a = 0; a < appends.size(); ++a)
                compose(appended + a * size, keys[appends[a]], false);

            // Neighbouring slots go in one write; a live slot's status and
            // key are written back as they were read.
            for (std::size_t r = 0; r < rewrites.size();) {
                std::size_t next = r + 1;
                while (next < rewrites.size() && rewrites[next].slot == rewrites[next - 1].slot + 1)
                    ++next;
                const std::size_t skip = rewrites[r].live ? head : 0;
                const char* const from = staging.data() + r * size + skip;
                if (!io.writeAt(fd, rewrites[r].slot * itemSize + std::int64_t(skip), from, (next - r) * size - skip))
                    return rewrites[r].live ? failSynced(9, Text::kCantWrite) : failSynced(11, Text::kCantWriteThe);
                r = next;
            }
            if (!appends.empty()) {
                if (length != end && !io.truncate(fd, end))
                    return failSynced(13, Text::kCantAppend);
                if (!io.writeAt(fd, end, appended, appends.size() * size))
                    return failSynced(13, Text::kCantAppend);
            }
            if (!io.syncData(fd)) {
                // What the file holds now is not what the index would say.
                file.close();
                dropItemIndex(path);
                return appends.empty() ? fail(error, op, 9, Text::kCantWrite) : fail(error, op, 13, Text::kCantAppend);
            }
            for (std::size_t a = 0; a < appends.size(); ++a)
                index->entries.insert(keys[appends[a]].key, { slotCount + std::int64_t(a), true });
            index->slotCount = slotCount + std::int64_t(appends.size());
            return true;
        }
    } catch (...) {
        return fail(error, op, 14, Text::kUnknownError);
    }
}

} // namespace RecordStore

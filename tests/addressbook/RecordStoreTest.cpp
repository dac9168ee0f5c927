/*
 * Checks a store that keeps records as fixed-size slots in one file, by comparing exact bytes,
 * slot numbers and error texts. Expected files are put together slot by slot and compared with
 * what the store's reads, writes and deletes leave on disk. The store also keeps a per-path index
 * from key to slot in process-wide memory, so tests first choose whether an index exists, then
 * change the file and call the store. Failures, lock conflicts and time come from a replaceable
 * I/O object that is installed for the length of a scope, and a separate worker process plays the
 * other user of the file. Later tests cover duplicate keys, indexes older than the file, and
 * maintenance calls.
 */
#include "addressbook/RecordStore.h"

#include "FaultIo.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "WorkerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace RecordStore;

namespace {

// Size of one slot on disk: the status byte at offset 0, the key in bytes 1 to 80 and the payload
// in the 175 bytes from 81 to 255. Slot n starts at n * 256, so slot 2 starts at byte 512.
constexpr int kItem = 256;
// Width of the key field. A key of exactly this length leaves no room for a terminator, so code
// that reads a key from a slot must be bounded by this number.
constexpr int kKey = 80;

// Fixture for the store tests: a store path in a temporary folder of its own, plus short wrappers
// around the store's calls. The path names no file until a test or the store creates one.
class RecordStoreTest : public ::testing::Test
{
protected:
    // Indexes belong to the process and not to the fixture, so one that outlived its test could
    // answer for a file it was not built from. Dropping them on both sides makes a test start
    // without any.
    void SetUp() override { dropAllItemIndexes(); }
    void TearDown() override { dropAllItemIndexes(); }

    // Builds the item with status 0 on purpose: a status of 1 found on disk afterwards must have
    // come from the store and not from the caller's buffer.
    bool write(const QByteArray& key, const QByteArray& payload, QString* errorOut = nullptr)
    {
        QByteArray item = slotBytes(key, payload, 0);
        QString error;
        // The buffer is passed as writable memory because the store sets the status byte in it
        // when it writes a whole item.
        const bool ok = writeItem(error, path, kKey, kItem, item.data(), kDefaultTimeoutSeconds);
        // Replaces the caller's text, while the store itself appends to the string it is given. A
        // test that checks the appending has to call the store directly.
        if (errorOut)
            *errorOut = error;
        return ok;
    }
    // The return value says whether the call worked, and deleted says whether a live item was
    // found. For an absent key the result is true with deleted set to false.
    bool remove(const QByteArray& key, bool& deleted, QString* errorOut = nullptr)
    {
        QString error;
        const bool ok = deleteItem(error, path, key, kKey, kItem, deleted, kDefaultTimeoutSeconds);
        if (errorOut)
            *errorOut = error;
        return ok;
    }
    // Every slot, deleted ones included, as (status, key, payload text).
    QList<QByteArray> scan(bool includeDeleted = true)
    {
        // Turns the file into comparable text, so a live slot with key a and payload pa becomes
        // "1:a:pa". The status is printed as a number, which lets a value such as 7 show up as it
        // is on disk.
        QList<QByteArray> seen;
        QString error;
        // A payload may fill its 175 bytes without a terminator, so its length is bounded by the
        // end of the slot. Without the bound the read could run on into the next slot.
        const auto collect = [&](const char* item, void*) {
            seen.append(QByteArray::number(item[0]) + ":" + keyOf(item + 1, kKey) + ":"
                + QByteArray(item + 1 + kKey, qsizetype(::strnlen(item + 1 + kKey, kItem - kKey - 1))));
            return true;
        };
        // A non-fatal check, because the fatal ASSERT macros of GoogleTest work only in functions
        // that return void. After a failure the slots gathered so far are still returned.
        EXPECT_TRUE(readAllItems(error, path, kItem, collect, nullptr, kDefaultTimeoutSeconds, includeDeleted))
            << error.toStdString();
        return seen;
    }
    // Looks up a key's slot and gives -1 for a key the index does not hold. The lookup builds the
    // index when there is none, and several tests call this for that effect alone and ignore the
    // result.
    std::int64_t slotOf(const QByteArray& key)
    {
        bool found = false;
        // Neither a slot number nor the -1 of an absent key, so a lookup that forgets to set its
        // result shows up in the comparison.
        std::int64_t slot = -2;
        QString error;
        EXPECT_TRUE(getItemIndex(error, path, key, kKey, kItem, found, slot));
        return slot;
    }

    // Must stay declared before path: members are initialised in declaration order, and path is
    // computed from this folder.
    TempProfile dir;
    QString path = dir.filePath(QStringLiteral("store.grp"));
};

// A first scan of a path without a file counts as reading an empty store. It leaves a file of 0
// bytes behind, so later calls find something to open.
TEST_F(RecordStoreTest, ScanOfMissingFileCreatesItEmptyWithoutCallback)
{
    int calls = 0;
    QString error;
    EXPECT_TRUE(readAllItems(
        error, path, kItem, [&](const char*, void*) { return ++calls, true; }, nullptr, 1, false));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(RecordStoreTest, ScanShowsDeletedSlotsOnlyWhenAskedWithOldKeyAndPayload)
{
    // Slot c has status 7 to show that deletion means exactly status 0. A scan that looked for
    // status 1 would lose it.
    setFileBytes(path, slotBytes("a", "pa") + slotBytes("b", "pb", 0) + slotBytes("c", "pc", 7));
    EXPECT_EQ(scan(false), (QList<QByteArray> { "1:a:pa", "7:c:pc" }));
    EXPECT_EQ(scan(true), (QList<QByteArray> { "1:a:pa", "0:b:pb", "7:c:pc" }));
}

TEST_F(RecordStoreTest, CallbackReturningFalseEndsScanAsSuccess)
{
    // The callback returns ++calls < 2, so it gives true for slot a and false for slot b, and slot
    // c is not visited. The limit arrives through the context pointer, which proves that the store
    // hands it on unchanged.
    setFileBytes(path, slotBytes("a", "") + slotBytes("b", "") + slotBytes("c", ""));
    int calls = 0;
    int stopAt = 2;
    QString error;
    EXPECT_TRUE(readAllItems(
        error, path, kItem, [&](const char*, void* context) { return ++calls < *static_cast<int*>(context); }, &stopAt,
        1, false));
    EXPECT_EQ(calls, 2);
}

TEST_F(RecordStoreTest, NewKeysAppendWholeSlotsInOrder)
{
    // The first write finds no file and no index and has to end with alice in slot 0. The second
    // must place bob at byte 256 without touching the first slot.
    ASSERT_TRUE(write("alice", "one"));
    EXPECT_EQ(fileBytes(path), slotBytes("alice", "one"));
    ASSERT_TRUE(write("bob", "two"));
    EXPECT_EQ(fileBytes(path), slotBytes("alice", "one") + slotBytes("bob", "two"));
    EXPECT_EQ(slotOf("bob"), 1);
}

TEST_F(RecordStoreTest, CallerItemGetsStatusOneWhenWholeItemWritten)
{
    // Starts with status 0, so the 1 seen afterwards was put there by the store. A caller that
    // reuses its buffer has to expect this change.
    QByteArray item = slotBytes("k", "p", 0);
    QString error;
    ASSERT_TRUE(writeItem(error, path, kKey, kItem, item.data(), 5));
    EXPECT_EQ(item[0], 1);
}

TEST_F(RecordStoreTest, WritingLiveKeyRewritesOnlyItsPayload)
{
    // A status byte of 7 counts as live and must stay as it is on disk.
    setFileBytes(path, slotBytes("a", "old-a", 7) + slotBytes("b", "old-b"));
    // The buffer passed in carries status 0, yet 7 must survive on disk. Overwriting a live key
    // therefore may not copy the caller's status byte into the file.
    ASSERT_TRUE(write("a", "new"));
    EXPECT_EQ(fileBytes(path), slotBytes("a", "new", 7) + slotBytes("b", "old-b"));
}

TEST_F(RecordStoreTest, DeleteThenWriteRevivesTheOldSlot)
{
    ASSERT_TRUE(write("a", "1"));
    ASSERT_TRUE(write("b", "2"));
    bool deleted = false;
    // The deleted key stays in the index with its slot. That lets the next write of the key reuse
    // slot 0 instead of appending a third slot.
    ASSERT_TRUE(remove("a", deleted));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(slotOf("a"), 0) << "a delete keeps the key's slot in the index";
    // The file must still be two slots long, with a back in front of b: reviving sets the status
    // to 1 again and replaces the payload in place.
    ASSERT_TRUE(write("a", "3"));
    EXPECT_EQ(fileBytes(path), slotBytes("a", "3") + slotBytes("b", "2"));
}

TEST_F(RecordStoreTest, DeleteOfAbsentKeySucceedsAndLeavesBytes)
{
    ASSERT_TRUE(write("a", "1"));
    const QByteArray before = fileBytes(path);
    // Starts as true so that the check below proves the call resets it, even when nothing is
    // deleted.
    bool deleted = true;
    QString error;
    EXPECT_TRUE(remove("zzz", deleted, &error));
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(RecordStoreTest, DeleteChangesExactlyOneByte)
{
    // Three slots, so that the deleted one has a neighbour on both sides whose bytes must stay the
    // same.
    for (const char* key : { "a", "b", "c" })
        ASSERT_TRUE(write(key, QByteArray("payload-") + key));
    const QByteArray before = fileBytes(path);
    bool deleted = false;
    ASSERT_TRUE(remove("b", deleted));
    ASSERT_TRUE(deleted);
    const QByteArray after = fileBytes(path);
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    // Adds 1 for each differing position. The equal sizes were asserted just before, which keeps
    // the index inside both arrays.
    for (qsizetype i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    EXPECT_EQ(changed, 1);
    // Offset 256 is the status byte of slot 1, where b lives. Its key and payload stay readable,
    // and a scan that includes deleted slots relies on that.
    EXPECT_EQ(after[kItem], 0);
    // Deleting it again finds no live item.
    ASSERT_TRUE(remove("b", deleted));
    EXPECT_FALSE(deleted);
}

TEST_F(RecordStoreTest, KeyFillingAllEightyBytesHasNoTerminatorAndIsFoundAgain)
{
    // Eighty bytes fill the key field exactly, the longest key that fits without being cut.
    const QByteArray full(kKey, 'K');
    ASSERT_TRUE(write(full, "first"));
    ASSERT_TRUE(write("other", "x"));
    const QByteArray bytes = fileBytes(path);
    EXPECT_EQ(bytes.mid(1, kKey), full);
    EXPECT_NE(bytes[1 + kKey], '\0') << "the payload follows the key directly";
    // Forces the lookup below to rebuild the index from the file. It then has to read the
    // unterminated key correctly and must not take payload bytes into it.
    dropAllItemIndexes();
    EXPECT_EQ(slotOf(full), 0);
    // Has to update slot 0. Had the rebuilt index held a key with payload bytes attached, this
    // write would append and the file would grow to 768 bytes instead of staying at 512.
    ASSERT_TRUE(write(full, "second"));
    EXPECT_EQ(fileBytes(path).size(), 2 * kItem);
    // A longer key names the same field: its first 80 bytes.
    bool deleted = false;
    ASSERT_TRUE(remove(full + "tail", deleted));
    EXPECT_TRUE(deleted);
}

TEST_F(RecordStoreTest, FailingCallsAppendTheirTextsInOrder)
{
    // A text is already there when the first call fails, because the store adds its own text
    // behind what the string holds. Callers can thus collect the reasons of several failed calls.
    QString error = QStringLiteral("kept:");
    // Null data is refused with the first error number, and the file does not exist yet at this
    // point.
    EXPECT_FALSE(writeItem(error, path, kKey, kItem, nullptr, 1));
    // The parent folders do not exist and a scan does not make them, so this is an open error. It
    // is also not waited for as a lock conflict would be, which has a text of its own.
    EXPECT_FALSE(
        readAllItems(error, dir.filePath(QStringLiteral("no/such/folder/x.grp")), kItem, nullptr, nullptr, 1, false));
    EXPECT_EQ(
        error, QStringLiteral("kept:[writeItem:1 - Illegal data to write!][readAllItems:2 - Database open error!]"));
}

TEST_F(RecordStoreTest, CreateDbMakesEmptyFileAndKeepsExistingOne)
{
    QString error;
    ASSERT_TRUE(createDb(error, path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    ASSERT_TRUE(write("a", "1"));
    const QByteArray before = fileBytes(path);
    // Creating over an existing store counts as success and must not empty it.
    ASSERT_TRUE(createDb(error, path));
    EXPECT_EQ(fileBytes(path), before);
    // Creates the file but not its folder, so a missing parent is a failure. The two successful
    // calls before it added nothing to the text.
    EXPECT_FALSE(createDb(error, dir.filePath(QStringLiteral("missing/x.grp"))));
    EXPECT_EQ(error, QStringLiteral("[createDb:1 - Can't create the database!]"));
}

TEST_F(RecordStoreTest, TrailingPartialSlotIsIgnoredByScansAndCutOffByTheNextAppend)
{
    const QByteArray whole = slotBytes("a", "1") + slotBytes("b", "2");
    // Two whole slots and 100 stray bytes, 612 bytes in all, as an interrupted append could leave
    // them.
    setFileBytes(path, whole + QByteArray(100, 'x'));
    EXPECT_EQ(scan(), (QList<QByteArray> { "1:a:1", "1:b:2" }));
    ASSERT_TRUE(write("a", "updated"));
    EXPECT_EQ(fileBytes(path).size(), 2 * kItem + 100) << "an update leaves the tail alone";
    // Slot 2 has to start at byte 512, where the stray bytes are. They are cut off first, so the
    // file ends at exactly 768 bytes and holds no remains behind the new slot.
    ASSERT_TRUE(write("c", "3"));
    EXPECT_EQ(fileBytes(path), slotBytes("a", "updated") + slotBytes("b", "2") + slotBytes("c", "3"));
    bool deleted = false;
    ASSERT_TRUE(remove("c", deleted));
    EXPECT_TRUE(deleted);
}

// An index built from part of a file would report existing keys as absent, and the next write
// would append them a second time. A failed scan must therefore leave no index at all.
TEST_F(RecordStoreTest, FailedIndexScanRegistersNoIndex)
{
    // "b" lies in the scan's second read.
    QByteArray before = slotBytes("a", "1");
    // Starts at 1 because a already takes slot 0. The filler makes before exactly one read long,
    // which puts b first in the second read.
    for (std::int64_t i = 1; i < kScanChunkBytes / kItem; ++i)
        before += slotBytes("f" + QByteArray::number(i), "");
    setFileBytes(path, before + slotBytes("b", "2"));
    FaultIo io;
    io.failAt(FaultIo::Read, 2);
    {
        ScopedRecordIo scoped(io);
        // Both results start with values that would mean "found in slot 0", so the checks below
        // prove that a failed lookup resets them to false and -1.
        bool found = true;
        std::int64_t slot = 0;
        QString error;
        EXPECT_FALSE(getItemIndex(error, path, "b", kKey, kItem, found, slot));
        EXPECT_EQ(error, QStringLiteral("[readAllItems:5 - Read from database error!]"));
        EXPECT_FALSE(found);
        EXPECT_EQ(slot, -1);
    }
    EXPECT_FALSE(hasItemIndex(path));
    // Had the half-built index (holding only "a") stayed, "b" would get a
    // second slot here.
    ASSERT_TRUE(write("b", "again"));
    EXPECT_EQ(fileBytes(path), before + slotBytes("b", "again"));
}

TEST_F(RecordStoreTest, IndexCountsDistinctKeysWithDeletedOnesAndPathsAreCaseSensitive)
{
    // The deleted b counts as a key too: its slot is 1 and the count is 3. Leaving it out would
    // make the index disagree with the number of slots in the file.
    setFileBytes(path, slotBytes("a", "") + slotBytes("b", "", 0) + slotBytes("c", ""));
    bool found = false;
    std::int64_t slot = 0;
    std::int64_t count = 0;
    QString error;
    ASSERT_TRUE(getItemIndex(error, path, "b", kKey, kItem, found, slot, &count));
    EXPECT_TRUE(found);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(slotOf("B"), -1) << "keys are case-sensitive";
    // The upper-case path is another store as far as the index is concerned. On a case-sensitive
    // file system the two paths can name two different files.
    EXPECT_FALSE(hasItemIndex(path.toUpper()));
    dropItemIndex(path);
    EXPECT_FALSE(hasItemIndex(path));
}

// Another process appends: this one must rebuild its index before it appends
// and must not give one key two slots.
TEST_F(RecordStoreTest, AppendsOfAnotherProcessAreNoticedBeforeWriting)
{
    // Builds this process's index with one slot, which the worker's two appends then make out of
    // date.
    ASSERT_TRUE(write("mine-1", "m1"));
    {
        WorkerProcess other({ QStringLiteral("append"), path, QStringLiteral("theirs-1"), QStringLiteral("theirs-2") });
        ASSERT_TRUE(other.started());
        EXPECT_EQ(other.readLine(), "done");
        EXPECT_EQ(other.exitCode(), 0);
    }
    // The index still expects the next free slot to be 1, where theirs-1 now lies. The write must
    // notice the longer file, rebuild and append at slot 3.
    ASSERT_TRUE(write("mine-2", "m2"));
    // Known to this process only through the rebuild. With the old index it would be taken for a
    // new key and get a second slot instead of an update in slot 2.
    ASSERT_TRUE(write("theirs-2", "overwritten"));
    EXPECT_EQ(fileBytes(path),
        slotBytes("mine-1", "m1") + slotBytes("theirs-1", "from-worker") + slotBytes("theirs-2", "overwritten")
            + slotBytes("mine-2", "m2"));
}

TEST_F(RecordStoreTest, DeleteFindsKeyAppendedByAnotherProcess)
{
    // Leaves an index that knows mine and nothing else, so the delete below cannot trust it when
    // it says that a key is absent.
    ASSERT_TRUE(write("mine", "m"));
    {
        WorkerProcess other({ QStringLiteral("append"), path, QStringLiteral("late") });
        ASSERT_TRUE(other.started());
        EXPECT_EQ(other.readLine(), "done");
    }
    bool deleted = false;
    ASSERT_TRUE(remove("late", deleted));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(fileBytes(path), slotBytes("mine", "m") + slotBytes("late", "from-worker", 0));
}

// A file replaced behind this process's back (a group deleted and made
// again): the index no longer matches, and writing must neither leave a hole
// nor give a key a second slot.
TEST_F(RecordStoreTest, IndexOfReplacedFileIsRebuiltInsteadOfTrusted)
{
    ASSERT_TRUE(write("a", "1"));
    ASSERT_TRUE(write("b", "2"));
    ASSERT_TRUE(write("c", "3"));
    // The file shrinks from three slots to two and the keys change places: c is now in slot 0 and
    // a in slot 1, while the index says 2 and 0.
    setFileBytes(path, slotBytes("c", "x") + slotBytes("a", "y"));
    ASSERT_TRUE(write("a", "new-a")); // indexed at slot 0, found behind it
    ASSERT_TRUE(write("c", "new-c")); // indexed at slot 2, past the end
    EXPECT_EQ(fileBytes(path), slotBytes("c", "new-c") + slotBytes("a", "new-a"));
}

// Each exclusive open first sees one more slot appended by "someone else".
class AppendingIo : public FaultIo
{
public:
    // The count says how many exclusive locks find a file that has just grown. Later ones find it
    // unchanged.
    AppendingIo(QString path, int appends) : m_path(std::move(path)), m_appendsLeft(appends) { }
    RecordStore::LockResult lock(int fd, LockMode mode) override
    {
        // Acts on exclusive locks alone. Index scans take shared locks and must see a quiet file,
        // or the mismatch would not arise between scan and write.
        if (mode == LockMode::Exclusive && m_appendsLeft > 0) {
            QFile file(m_path);
            if (file.open(QIODevice::Append))
                file.write(slotBytes("other-" + QByteArray::number(m_appendsLeft), "o"));
            // The remaining count is part of the key, so the added keys differ: other-10, other-9
            // and so on down to other-1. Equal keys would be duplicates and start a different path
            // in the store.
            --m_appendsLeft;
        }
        return FaultIo::lock(fd, mode);
    }

private:
    QString m_path;
    int m_appendsLeft;
};

// A write whose index does not fit the file rebuilds it and tries again, up to a limit. The limit
// keeps a file that never stops growing from holding the caller forever.
TEST_F(RecordStoreTest, TenIndexRebuildsAreAllowedAndTheEleventhMismatchFails)
{
    struct Case
    {
        int appends;
        bool ok;
        const char* error;
    };
    // With 10 appends the first 10 exclusive opens each find one slot more than was indexed, and
    // the 11th finds a match and writes. With 11 appends the 11th open mismatches too and the call
    // gives up.
    const Case cases[] = {
        { 10, true, "" },
        { 11, false, "[writeItem:5 - Can't write to database as it is locked by another user!]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appends);
        // Both cases need an empty start without an index, so that the first scan finds 0 slots
        // and the lock counts are comparable.
        QFile::remove(path);
        dropAllItemIndexes();
        AppendingIo io(path, c.appends);
        ScopedRecordIo scoped(io);
        QString error;
        EXPECT_EQ(write("new", "n", &error), c.ok);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(io.calls(FaultIo::Lock), 2 * 11) << "11 index scans, 11 exclusive opens";
        EXPECT_EQ(io.openFiles(), 0);
        const qsizetype slotsOnDisk = fileBytes(path).size() / kItem;
        // Both cases end with 11 slots: 10 foreign ones plus the new one, or 11 foreign ones and
        // nothing written.
        EXPECT_EQ(slotsOnDisk, c.appends + (c.ok ? 1 : 0));
    }
}

// An exception from a callback must not leave the store's function. It is turned into an ordinary
// failure, and the file is closed on that path as well.
TEST_F(RecordStoreTest, ExceptionInCallbackFailsScanAndClosesFile)
{
    setFileBytes(path, slotBytes("a", ""));
    FaultIo io;
    ScopedRecordIo scoped(io);
    QString error;
    EXPECT_FALSE(readAllItems(
        error, path, kItem, [](const char*, void*) -> bool { throw std::runtime_error("boom"); }, nullptr, 1, false));
    EXPECT_EQ(error, QStringLiteral("[readAllItems:6 - Unknown error!]"));
    EXPECT_EQ(io.openFiles(), 0);
}

// --- A scan reads each file in a few large reads. ---

// Slots as a scan must give them, read from the bytes one slot at a time:
// whole slots only, deleted ones when asked.
QList<QByteArray> slotsOf(const QByteArray& bytes, bool includeDeleted)
{
    // A second, simple way to compute what a scan should return, without reads or chunks.
    // Comparing with it shows errors at the borders between the store's reads.
    QList<QByteArray> seen;
    // The condition needs a whole slot to be left, so 612 bytes give slots at 0 and 256 and ignore
    // the last 100 bytes.
    for (qsizetype at = 0; at + kItem <= bytes.size(); at += kItem) {
        const char* item = bytes.constData() + at;
        if (item[0] == kStatusDeleted && !includeDeleted)
            continue;
        seen.append(QByteArray::number(item[0]) + ":" + keyOf(item + 1, kKey) + ":"
            + QByteArray(item + 1 + kKey, qsizetype(::strnlen(item + 1 + kKey, kItem - kKey - 1))));
    }
    return seen;
}

// A file given by its bytes together with the results expected from a scan without and with
// deleted slots.
struct LaidFile
{
    // Becomes part of the GoogleTest name, so it may hold letters and digits but no spaces.
    const char* name;
    QByteArray bytes;
    QList<QByteArray> live;
    QList<QByteArray> all;
};

// Combines the store fixture with a LaidFile as parameter, so the scan helper and the temporary
// path are available for each laid file.
class LaidFileTest : public RecordStoreTest, public ::testing::WithParamInterface<LaidFile>
{
};

TEST_P(LaidFileTest, ScanGivesEverySlotOnceInOrder)
{
    const LaidFile& laid = GetParam();
    setFileBytes(path, laid.bytes);
    FaultIo io;
    {
        ScopedRecordIo scoped(io);
        EXPECT_EQ(scan(false), laid.live);
        EXPECT_EQ(scan(true), laid.all);
    }
    EXPECT_EQ(io.openFiles(), 0);
    // Two scans run above, which allows two reads for these small files. An upper bound is used
    // because a file without bytes needs no read.
    EXPECT_LE(io.calls(FaultIo::Read), 2) << "one read per scan";
    EXPECT_EQ(fileBytes(path), laid.bytes) << "a scan writes nothing";
}

// Among the cases, duplicateKeys shows that a scan reports both live copies of ann and leaves the
// choice between them to others, and onlyAPartialSlot is one byte short of a slot and gives
// nothing.
INSTANTIATE_TEST_SUITE_P(HandLaid, LaidFileTest,
    ::testing::Values(LaidFile { "empty", QByteArray(), {}, {} },
        LaidFile { "liveDeletedRevived",
            slotBytes("ann", "p1") + slotBytes("bob", "p2", 0) + slotBytes("cid", "revived"),
            { "1:ann:p1", "1:cid:revived" }, { "1:ann:p1", "0:bob:p2", "1:cid:revived" } },
        LaidFile { "duplicateKeys", slotBytes("ann", "old") + slotBytes("ann", "new") + slotBytes("ann", "gone", 0),
            { "1:ann:old", "1:ann:new" }, { "1:ann:old", "1:ann:new", "0:ann:gone" } },
        LaidFile { "partialSlot", slotBytes("ann", "p1") + QByteArray(100, 'x'), { "1:ann:p1" }, { "1:ann:p1" } },
        LaidFile { "onlyAPartialSlot", QByteArray(kItem - 1, '\1'), {}, {} },
        LaidFile { "otherStatusCountsAsLive", slotBytes("ann", "p", 7) + slotBytes("bob", "q", 0), { "7:ann:p" },
            { "7:ann:p", "0:bob:q" } }),
    [](const ::testing::TestParamInfo<LaidFile>& info) { return std::string(info.param.name); });

// A file of several reads: every third slot deleted, a partial slot behind.
QByteArray manyReadsFile(std::int64_t slotCount)
{
    QByteArray bytes;
    // Reserves room for the slots and the 100 bytes behind them, so the loop does not have to grow
    // the array again and again.
    bytes.reserve(qsizetype(slotCount * kItem + 100));
    // Slots 1, 4, 7 and so on are deleted. The pattern runs across the borders between reads, so
    // both kinds of slot occur in every part of a long file.
    for (std::int64_t i = 0; i < slotCount; ++i)
        bytes += slotBytes("k" + QByteArray::number(i), "p" + QByteArray::number(i), i % 3 == 1 ? 0 : 1);
    return bytes + QByteArray(100, 'x');
}

TEST_F(RecordStoreTest, LargeFileReadsInFewReadsAndGivesTheSameSlots)
{
    // How many slots one read takes in. Sizes below are given in multiples of it, so the tests
    // keep their meaning if the chunk size changes.
    const std::int64_t perRead = kScanChunkBytes / kItem;
    // Three slots more than two full reads, which makes a short third read necessary.
    const QByteArray bytes = manyReadsFile(2 * perRead + 3);
    setFileBytes(path, bytes);
    FaultIo io;
    {
        ScopedRecordIo scoped(io);
        EXPECT_EQ(scan(true), slotsOf(bytes, true));
        EXPECT_EQ(io.calls(FaultIo::Read), 3);
        // One buffer serves all three reads. Memory use therefore does not grow with the file.
        EXPECT_EQ(io.calls(FaultIo::Allocate), 1);
        EXPECT_EQ(scan(false), slotsOf(bytes, false));
    }
    EXPECT_EQ(io.openFiles(), 0);
}

// Stopping must also work after the buffer has been refilled, when the slot's place in the buffer
// no longer equals its place in the file.
TEST_F(RecordStoreTest, CallbackEndsScanInItsSecondRead)
{
    const std::int64_t perRead = kScanChunkBytes / kItem;
    setFileBytes(path, manyReadsFile(2 * perRead));
    std::int64_t calls = 0;
    QByteArray last;
    QString error;
    EXPECT_TRUE(readAllItems(
        error, path, kItem,
        [&](const char* item, void*) {
            last = keyOf(item + 1, kKey);
            // Gives false at call number perRead + 2, which is slot perRead + 1 counted from 0 and
            // so the second slot of the second read. Deleted slots are included in this scan,
            // otherwise calls and slots would not match.
            return ++calls < perRead + 2;
        },
        nullptr, 1, true));
    EXPECT_EQ(calls, perRead + 2);
    EXPECT_EQ(last, "k" + QByteArray::number(perRead + 1));
}

TEST_F(RecordStoreTest, ReadFailingInTheSecondReadFailsTheScan)
{
    // One slot more than a full read, so a second read is needed and can be made to fail.
    setFileBytes(path, manyReadsFile(kScanChunkBytes / kItem + 1));
    FaultIo io;
    io.failAt(FaultIo::Read, 2);
    QString error;
    {
        ScopedRecordIo scoped(io);
        // The callback has already seen the slots of the first read when the failure comes. A
        // caller must therefore drop what it gathered if the scan returns false.
        EXPECT_FALSE(readAllItems(
            error, path, kItem, [](const char*, void*) { return true; }, nullptr, 1, false));
    }
    EXPECT_EQ(error, QStringLiteral("[readAllItems:5 - Read from database error!]"));
    EXPECT_EQ(io.openFiles(), 0);
}

// --- The load's read builds the index that a first write would scan for. ---

// Every key's slot, and the count, as getItemIndex has them now.
QList<std::int64_t> slotsOfKeys(QString& error, const QString& path, const QList<QByteArray>& keys)
{
    // Returns slot and count in turn, two numbers per key, so two index states can be compared
    // with one check. An absent key adds -1 and the count.
    QList<std::int64_t> found;
    for (const QByteArray& key : keys) {
        bool held = false;
        std::int64_t slot = -2;
        std::int64_t count = -1;
        EXPECT_TRUE(getItemIndex(error, path, key, kKey, kItem, held, slot, &count));
        found << slot << count;
    }
    return found;
}

// Reading the items for their content can fill the index on the way. That index must equal the one
// a separate scan builds, including how it treats duplicates and deleted keys.
TEST_F(RecordStoreTest, IndexedReadGivesLiveItemsAndTheIndexAScanWould)
{
    // Covers the awkward cases together: ann has two live slots, bob has two deleted ones, dan one
    // deleted slot, and 10 stray bytes lie at the end. The key eve is looked up but is not in the
    // file.
    const QByteArray bytes = slotBytes("ann", "1") + slotBytes("bob", "2", 0) + slotBytes("ann", "3")
        + slotBytes("cid", "4") + slotBytes("bob", "5", 0) + slotBytes("dan", "6", 0) + QByteArray(10, 'x');
    const QList<QByteArray> keys { "ann", "bob", "cid", "dan", "eve" };
    setFileBytes(path, bytes);
    QString error;
    const QList<std::int64_t> scanned = slotsOfKeys(error, path, keys);
    // Without this the lookups below would be answered by the index of the plain scan and prove
    // nothing about the indexed read.
    dropAllItemIndexes();

    QList<QByteArray> seen;
    FaultIo io;
    {
        ScopedRecordIo scoped(io);
        ASSERT_TRUE(readAllItemsIndexed(
            error, path, kKey, kItem,
            [&](const char* item, void*) {
                seen.append(keyOf(item + 1, kKey) + ":" + QByteArray(item + 1 + kKey));
                return true;
            },
            nullptr, 1))
            << error.toStdString();
        EXPECT_EQ(io.calls(FaultIo::Open), 1);
        // If the read had left no index, these lookups would have to open the file and scan it,
        // and the count of opens checked next would rise to 2.
        EXPECT_EQ(slotsOfKeys(error, path, keys), scanned);
        EXPECT_EQ(io.calls(FaultIo::Open), 1) << "the index came from the read";
    }
    // Both live copies of ann are passed on in file order, while the deleted bob and dan are left
    // out although the index knows them.
    EXPECT_EQ(seen, (QList<QByteArray> { "ann:1", "ann:3", "cid:4" }));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// Writes after the indexed read change the file exactly as writes after a
// scan of their own do.
TEST_F(RecordStoreTest, WritesAfterIndexedReadGiveTheSameBytes)
{
    const QByteArray bytes = slotBytes("ann", "1") + slotBytes("bob", "2", 0) + slotBytes("ann", "3")
        + slotBytes("cid", "4") + QByteArray(10, 'x');
    // The same four operations for both runs: revive bob in slot 1, update ann in slot 2, append
    // eve and delete cid in slot 3. Each needs a different kind of answer from the index.
    const auto writeAll = [&] {
        EXPECT_TRUE(write("bob", "revived"));
        EXPECT_TRUE(write("ann", "updated"));
        EXPECT_TRUE(write("eve", "new"));
        bool deleted = false;
        EXPECT_TRUE(remove("cid", deleted));
        EXPECT_TRUE(deleted);
        return fileBytes(path);
    };
    setFileBytes(path, bytes);
    const QByteArray afterScan = writeAll();
    dropAllItemIndexes();

    // Puts the starting bytes back, because the first run has changed the file. The index has to
    // be gone by now as well, or the second run would not test the indexed read.
    setFileBytes(path, bytes);
    QString error;
    // Runs without a callback: a caller that wants the index and not the items can pass null.
    ASSERT_TRUE(readAllItemsIndexed(error, path, kKey, kItem, nullptr, nullptr, 1));
    EXPECT_EQ(writeAll(), afterScan);
    // Slot 0 is marked deleted since it held the older live copy of ann, and the 10 stray bytes
    // have given way to eve in slot 4.
    EXPECT_EQ(afterScan,
        slotBytes("ann", "1", 0) + slotBytes("bob", "revived") + slotBytes("ann", "updated") + slotBytes("cid", "4", 0)
            + slotBytes("eve", "new"));
}

TEST_F(RecordStoreTest, IndexedReadKeepsNoIndexWhenEndedEarlyOrFailed)
{
    setFileBytes(path, slotBytes("ann", "1") + slotBytes("bob", "2"));
    QString error;
    // The callback stops at ann, so bob has not been passed on. An index kept from this read could
    // lack bob and lead to a second slot for it.
    ASSERT_TRUE(readAllItemsIndexed(
        error, path, kKey, kItem, [](const char*, void*) { return false; }, nullptr, 1));
    EXPECT_FALSE(hasItemIndex(path));

    FaultIo io;
    // Fails the first read. No index exists at this point, so the check below shows that the
    // failed call did not register one.
    io.failAt(FaultIo::Read, 1);
    {
        ScopedRecordIo scoped(io);
        EXPECT_FALSE(readAllItemsIndexed(error, path, kKey, kItem, nullptr, nullptr, 1));
    }
    EXPECT_EQ(error, QStringLiteral("[readAllItems:5 - Read from database error!]"));
    EXPECT_FALSE(hasItemIndex(path));
}

// --- Fault injection: every I/O step of every operation, failed in turn. ---

enum class Scenario { Scan, Overwrite, Revive, Append, AppendOverPartial, Skip, Delete, DeleteUnknown, Create };

// One row of the table: in the given scenario the nth call of one I/O step fails, and the
// operation must report exactly this text.
struct Fault
{
    Scenario scenario;
    FaultIo::Step step;
    // Counts from 1 and separately for each kind of step. Calls made by an operation's own index
    // scan count as well, so in DeleteUnknown the second Open is the delete's own.
    int nth;
    const char* error;
    // Makes the step throw instead of returning a failure, which leads into the operation's
    // handling of unexpected exceptions and its "Unknown error!" text.
    bool throwInstead = false;
};

// The texts for a time-out while another user holds the file. They differ from the open errors in
// the table below, which report a failure that is not worth waiting for.
const char* const kScanShare = "[readAllItems:1 - Database access share error!]";
const char* const kWriteShare = "[writeItem:2 - Database access share error!]";
const char* const kDeleteShare = "[deleteItem:1 - Database access share error!]";

// Holds a row for each I/O call the scenarios make, and a test below fails if one is missing. The
// rows also show the order of work: Overwrite has one Seek, while Revive has two because it
// returns to the start of the slot after reading it. A new I/O call in the store needs a new row
// here.
const Fault kFaults[] = {
    { Scenario::Scan, FaultIo::Open, 1, "[readAllItems:2 - Database open error!]" },
    { Scenario::Scan, FaultIo::Lock, 1, "[readAllItems:2 - Database open error!]" },
    { Scenario::Scan, FaultIo::Size, 1, "[readAllItems:3 - Determine database size error!]" },
    { Scenario::Scan, FaultIo::Allocate, 1, "[readAllItems:4 - Out of memory!]" },
    { Scenario::Scan, FaultIo::Read, 1, "[readAllItems:5 - Read from database error!]" },
    { Scenario::Scan, FaultIo::Read, 1, "[readAllItems:6 - Unknown error!]", true },

    { Scenario::Overwrite, FaultIo::Open, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Overwrite, FaultIo::Lock, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Overwrite, FaultIo::Size, 1, "[writeItem:4 - Determine database size error!]" },
    { Scenario::Overwrite, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
    { Scenario::Overwrite, FaultIo::Allocate, 1, "[writeItem:7 - Out of memory!]" },
    { Scenario::Overwrite, FaultIo::Read, 1, "[writeItem:8 - Can't read from database!]" },
    { Scenario::Overwrite, FaultIo::Write, 1, "[writeItem:9 - Can't write to database!]" },
    { Scenario::Overwrite, FaultIo::Read, 1, "[writeItem:14 - Unknown error!]", true },

    { Scenario::Revive, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
    { Scenario::Revive, FaultIo::Seek, 2, "[writeItem:10 - Can't set index position!]" },
    { Scenario::Revive, FaultIo::Read, 1, "[writeItem:8 - Can't read from database!]" },
    { Scenario::Revive, FaultIo::Write, 1, "[writeItem:11 - Can't write to the database!]" },
    { Scenario::Revive, FaultIo::Open, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Revive, FaultIo::Lock, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Revive, FaultIo::Size, 1, "[writeItem:4 - Determine database size error!]" },
    { Scenario::Revive, FaultIo::Allocate, 1, "[writeItem:7 - Out of memory!]" },

    { Scenario::Append, FaultIo::Open, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Append, FaultIo::Lock, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Append, FaultIo::Size, 1, "[writeItem:4 - Determine database size error!]" },
    { Scenario::Append, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
    { Scenario::Append, FaultIo::Allocate, 1, "[writeItem:7 - Out of memory!]" },
    { Scenario::Append, FaultIo::Write, 1, "[writeItem:13 - Can't append item to the database!]" },

    { Scenario::AppendOverPartial, FaultIo::Open, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::AppendOverPartial, FaultIo::Lock, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::AppendOverPartial, FaultIo::Size, 1, "[writeItem:4 - Determine database size error!]" },
    { Scenario::AppendOverPartial, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
    { Scenario::AppendOverPartial, FaultIo::Allocate, 1, "[writeItem:7 - Out of memory!]" },
    { Scenario::AppendOverPartial, FaultIo::Truncate, 1, "[writeItem:13 - Can't append item to the database!]" },
    { Scenario::AppendOverPartial, FaultIo::Write, 1, "[writeItem:13 - Can't append item to the database!]" },

    { Scenario::Skip, FaultIo::Read, 2, "[writeItem:12 - Can't read next item in database!]" },
    { Scenario::Skip, FaultIo::Read, 3, "[writeItem:8 - Can't read from database!]" },
    { Scenario::Skip, FaultIo::Read, 1, "[writeItem:8 - Can't read from database!]" },
    { Scenario::Skip, FaultIo::Write, 1, "[writeItem:9 - Can't write to database!]" },
    { Scenario::Skip, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
    { Scenario::Skip, FaultIo::Open, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Skip, FaultIo::Lock, 1, "[writeItem:3 - Database open error!]" },
    { Scenario::Skip, FaultIo::Size, 1, "[writeItem:4 - Determine database size error!]" },
    { Scenario::Skip, FaultIo::Allocate, 1, "[writeItem:7 - Out of memory!]" },

    { Scenario::Delete, FaultIo::Open, 1, "[deleteItem:2 - Database access share error!]" },
    { Scenario::Delete, FaultIo::Lock, 1, "[deleteItem:2 - Database access share error!]" },
    { Scenario::Delete, FaultIo::Size, 1, "[deleteItem:3 - Determine database size error!]" },
    { Scenario::Delete, FaultIo::Seek, 1, "[deleteItem:4 - Can't set index position!]" },
    { Scenario::Delete, FaultIo::Allocate, 1, "[deleteItem:5 - Out of memory!]" },
    { Scenario::Delete, FaultIo::Read, 1, "[deleteItem:6 - Read item error!]" },
    { Scenario::Delete, FaultIo::Seek, 2, "[deleteItem:7 - Can't set index position!]" },
    { Scenario::Delete, FaultIo::Write, 1, "[deleteItem:8 - Can't write item to database!]" },
    { Scenario::Delete, FaultIo::Write, 1, "[deleteItem:9 - Unknown error!]", true },

    // Without an index the operations' own scan fails first.
    { Scenario::DeleteUnknown, FaultIo::Open, 1, "[readAllItems:2 - Database open error!]" },
    { Scenario::DeleteUnknown, FaultIo::Lock, 1, "[readAllItems:2 - Database open error!]" },
    { Scenario::DeleteUnknown, FaultIo::Size, 1, "[readAllItems:3 - Determine database size error!]" },
    { Scenario::DeleteUnknown, FaultIo::Allocate, 1, "[readAllItems:4 - Out of memory!]" },
    { Scenario::DeleteUnknown, FaultIo::Read, 1, "[readAllItems:5 - Read from database error!]" },
    { Scenario::DeleteUnknown, FaultIo::Open, 2, "[deleteItem:2 - Database access share error!]" },
    { Scenario::DeleteUnknown, FaultIo::Size, 2, "[deleteItem:3 - Determine database size error!]" },
    { Scenario::DeleteUnknown, FaultIo::Lock, 2, "[deleteItem:2 - Database access share error!]" },
    { Scenario::DeleteUnknown, FaultIo::Seek, 1, "[deleteItem:4 - Can't set index position!]" },
    { Scenario::DeleteUnknown, FaultIo::Allocate, 2, "[deleteItem:5 - Out of memory!]" },
    { Scenario::DeleteUnknown, FaultIo::Read, 2, "[deleteItem:6 - Read item error!]" },
    { Scenario::DeleteUnknown, FaultIo::Seek, 2, "[deleteItem:7 - Can't set index position!]" },
    { Scenario::DeleteUnknown, FaultIo::Write, 1, "[deleteItem:8 - Can't write item to database!]" },

    { Scenario::Create, FaultIo::Open, 1, "[createDb:1 - Can't create the database!]" },
    { Scenario::Create, FaultIo::Open, 1, "[createDb:2 - Unknown error!]", true },
};

// Puts the file in the state a scenario starts from, with this process's
// index built where the scenario needs one.
void prepareScenario(const QString& path, Scenario scenario)
{
    // Comes first so that the index built below belongs to the new bytes and not to those of an
    // earlier scenario.
    dropAllItemIndexes();
    QByteArray bytes = slotBytes("a", "pa") + slotBytes("b", "pb") + slotBytes("c", "pc", 0);
    // Forty stray bytes behind the third slot. They make the append cut the file first, which is
    // the only scenario here with a Truncate step.
    if (scenario == Scenario::AppendOverPartial)
        bytes += QByteArray(40, 'x');
    setFileBytes(path, bytes);
    // DeleteUnknown starts without an index, so its operation has to scan first. The others get
    // theirs here, which keeps the scan's I/O out of their step counts.
    if (scenario != Scenario::DeleteUnknown) {
        bool found = false;
        std::int64_t slot = 0;
        QString error;
        getItemIndex(error, path, "a", kKey, kItem, found, slot);
    }
    // Swaps a and b after the index was built, so the index says slot 0 for a while the file has
    // it in slot 1. The number of slots stays 3, so the size gives no hint and the write has to
    // read on from slot 0 to find its key.
    if (scenario == Scenario::Skip)
        setFileBytes(path, slotBytes("b", "pb") + slotBytes("a", "pa") + slotBytes("c", "pc", 0));
}

// Makes the one call that a scenario stands for. It relies on the file and index left by
// prepareScenario, which decide the path the store takes.
bool runScenario(const QString& path, Scenario scenario, QString& error)
{
    QByteArray item;
    bool deleted = false;
    switch (scenario) {
    case Scenario::Scan:
        return readAllItems(
            error, path, kItem, [](const char*, void*) { return true; }, nullptr, 1, true);
    // Both write the same key. The difference lies in the prepared file, where a is in its indexed
    // slot for Overwrite and one slot later for Skip.
    case Scenario::Overwrite:
    case Scenario::Skip:
        item = slotBytes("a", "new");
        break;
    case Scenario::Revive:
        // The key c is in the file with status 0, so writing it brings slot 2 back to life.
        item = slotBytes("c", "new");
        break;
    case Scenario::Append:
    case Scenario::AppendOverPartial:
        // The key d is in no prepared file, so it must be appended.
        item = slotBytes("d", "new");
        break;
    case Scenario::Delete:
    case Scenario::DeleteUnknown:
        return deleteItem(error, path, "b", kKey, kItem, deleted, 1);
    case Scenario::Create:
        return createDb(error, path);
    }
    return writeItem(error, path, kKey, kItem, item.data(), 1);
}

// Cuts off a partial last slot: 808 bytes are 3 slots and 40 bytes, so the first 768 remain.
QByteArray wholeSlots(const QByteArray& bytes)
{
    return bytes.left(bytes.size() - bytes.size() % kItem);
}

class RecordStoreFaultTest : public RecordStoreTest, public ::testing::WithParamInterface<Fault>
{
};

TEST_P(RecordStoreFaultTest, StepFailsWithItsTextLeavesFileClosedAndDataIntact)
{
    const Fault& fault = GetParam();
    prepareScenario(path, fault.scenario);
    // Taken after the preparation, since Skip changes the file once more after building its index.
    const QByteArray before = fileBytes(path);
    FaultIo io;
    io.failAt(fault.step, fault.nth, fault.throwInstead);
    QString error;
    {
        // The faulty I/O ends with this block, so the second attempt at the end of the test runs
        // on the normal one.
        ScopedRecordIo scoped(io);
        EXPECT_FALSE(runScenario(path, fault.scenario, error));
    }
    EXPECT_EQ(error, QString::fromLatin1(fault.error));
    EXPECT_EQ(io.openFiles(), 0);
    // Guards the row itself. If the operation failed earlier for another reason, the injected
    // failure would not have been reached and the row would test nothing.
    EXPECT_GE(io.calls(fault.step), fault.nth) << "the step was reached";
    // Compares whole slots only, because a failed append over a partial slot may already have cut
    // the stray bytes. No complete record may change.
    EXPECT_EQ(wholeSlots(fileBytes(path)), wholeSlots(before));
    // The store still works on the same file afterwards.
    QString again;
    EXPECT_TRUE(runScenario(path, fault.scenario, again)) << again.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, RecordStoreFaultTest, ::testing::ValuesIn(kFaults));

// Every I/O call that an operation makes appears in the table above.
TEST_F(RecordStoreTest, FaultTableCoversEveryStepOfEveryScenario)
{
    for (Scenario scenario :
        { Scenario::Scan, Scenario::Overwrite, Scenario::Revive, Scenario::Append, Scenario::AppendOverPartial,
            Scenario::Skip, Scenario::Delete, Scenario::DeleteUnknown, Scenario::Create }) {
        // Runs before the counting I/O is installed, so the calls made for the preparation are not
        // taken for calls of the scenario.
        prepareScenario(path, scenario);
        FaultIo io;
        QString error;
        {
            ScopedRecordIo scoped(io);
            ASSERT_TRUE(runScenario(path, scenario, error)) << error.toStdString();
        }
        for (int step = 0; step < FaultIo::StepCount; ++step) {
            // Walks through the number of calls just counted. If an operation makes two Seek
            // calls, rows for the first and the second are both required.
            for (int nth = 1; nth <= io.calls(FaultIo::Step(step)); ++nth) {
                bool listed = false;
                // Rows that throw do not count as cover, as they test the exception path and not
                // the text of the failing step.
                for (const Fault& fault : kFaults)
                    listed
                        |= fault.scenario == scenario && fault.step == step && fault.nth == nth && !fault.throwInstead;
                EXPECT_TRUE(listed) << "scenario " << int(scenario) << " step " << step << " call " << nth;
            }
        }
    }
}

// --- Another process holds the file. ---

class HeldFileTest : public RecordStoreTest
{
protected:
    // Starts a worker that takes the lock and keeps it. A fatal failure in here ends this helper
    // but not the calling test, as GoogleTest does for helper functions.
    void hold(const char* mode)
    {
        // Rewrites the file before the worker locks it. Whatever a test had put there is replaced
        // by the single slot a.
        setFileBytes(path, slotBytes("a", "1"));
        holder = std::make_unique<WorkerProcess>(QStringList { QStringLiteral("hold"), path, QLatin1String(mode) });
        ASSERT_TRUE(holder->started());
        // Waits for the worker's message, so the lock is really held when the test goes on.
        // Without it the store could win the race and not wait at all.
        ASSERT_EQ(holder->readLine(), "locked");
    }
    std::unique_ptr<WorkerProcess> holder;
};

TEST_F(HeldFileTest, ScanPollsAndFailsWithShareErrorAfterTimeout)
{
    hold("exclusive");
    FaultIo io;
    // Lets the 60-second time-out pass without waiting a minute of real time.
    io.useFakeClock(1000);
    QString error;
    {
        ScopedRecordIo scoped(io);
        EXPECT_FALSE(readAllItems(error, path, kItem, nullptr, nullptr, 60, false));
    }
    EXPECT_EQ(error, QString::fromLatin1(kScanShare));
    // Polls every 500 ms until more than 60 whole seconds have passed.
    EXPECT_EQ(io.sleeps(), 122);
    EXPECT_EQ(io.openFiles(), 0);
}

TEST_F(HeldFileTest, ScanWithShortRealTimeoutFails)
{
    hold("exclusive");
    QString error;
    // Uses the real clock. The limit is compared in whole seconds, so even 0 allows a short wait
    // before the call gives up.
    EXPECT_FALSE(readAllItems(error, path, kItem, nullptr, nullptr, 0, false));
    EXPECT_EQ(error, QString::fromLatin1(kScanShare));
}

TEST_F(HeldFileTest, ScanRunsBesideAnotherScan)
{
    hold("shared");
    // Shared locks do not exclude each other, so the scan returns the slot without waiting for the
    // worker.
    EXPECT_EQ(scan(), (QList<QByteArray> { "1:a:1" }));
}

TEST_F(HeldFileTest, WriteAndDeleteWaitForScansAndTimeOut)
{
    hold("shared");
    // Builds the index now, which a shared lock permits. The calls below then have to wait for the
    // exclusive lock and for nothing else.
    slotOf("a");
    struct Case
    {
        std::function<bool(QString&)> call;
        const char* error;
    };
    const Case cases[] = {
        { [&](QString& e) {
             QByteArray item = slotBytes("a", "x");
             return writeItem(e, path, kKey, kItem, item.data(), 60);
         },
            kWriteShare },
        { [&](QString& e) {
             bool deleted = false;
             return deleteItem(e, path, "a", kKey, kItem, deleted, 60);
         },
            kDeleteShare },
    };
    // Each call gets an I/O object of its own, so the sleeps and open files counted belong to that
    // call.
    for (const Case& c : cases) {
        FaultIo io;
        io.useFakeClock(50);
        QString error;
        {
            ScopedRecordIo scoped(io);
            EXPECT_FALSE(c.call(error));
        }
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        // 120 sleeps of 500 ms make 60 seconds, and 121 make 60.5, which still counts as 60 whole
        // seconds. The 122nd brings the time to 61, past the limit.
        EXPECT_EQ(io.sleeps(), 122);
        EXPECT_EQ(io.openFiles(), 0);
    }
    EXPECT_EQ(fileBytes(path), slotBytes("a", "1"));
}

// A group deleted and made again while a write waits for the old file: the
// write must land in the file that the path names now.
TEST_F(HeldFileTest, WriteThatWaitedGoesIntoTheFileThePathNamesNow)
{
    setFileBytes(path, slotBytes("a", "1"));
    // Must come before the exclusive hold, because building the index reads the file and would
    // itself have to wait. The hold writes the same bytes again, so the index still fits the file.
    slotOf("a");
    hold("exclusive");
    std::thread replace([&] {
        // Gives the write in the main thread time to start waiting on the old file before that
        // file is replaced.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Removes the file and makes a new one instead of overwriting it. The waiting process may
        // still have the old file open, and a write into that would be lost.
        QFile::remove(path);
        setFileBytes(path, slotBytes("a", "new file"));
        // Comes last so that the holder lets go only after the new file is complete. The write
        // then meets the finished file when it goes on.
        holder->closeStdin();
    });
    QString error;
    EXPECT_TRUE(write("b", "2", &error)) << error.toStdString();
    // The thread uses the holder and the path, so it must end before either is used here. A
    // std::thread destroyed without a join would also end the program.
    replace.join();
    holder->wait();
    EXPECT_EQ(fileBytes(path), slotBytes("a", "new file") + slotBytes("b", "2"));
}

TEST_F(HeldFileTest, CreateDbSucceedsWhileAnotherProcessWrites)
{
    hold("exclusive");
    QString error;
    // Creating needs the file to exist and not to be free, so a lock held by a writer is no reason
    // to fail or wait.
    EXPECT_TRUE(createDb(error, path));
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(HeldFileTest, WriteGoesThroughOnceTheHolderLetsGo)
{
    hold("exclusive");
    // The holder ends after the third poll.
    int polls = 0;
    // Runs a function after each poll, so the test can change the world at an exact point of the
    // waiting instead of relying on timing.
    struct ReleasingIo : FaultIo
    {
        std::function<void()> onSleep;
        void sleepMs(int ms) override
        {
            // The base call comes first, so the sleep is counted and the clock has moved on before
            // the hook runs.
            FaultIo::sleepMs(ms);
            onSleep();
        }
    } releasing;
    releasing.useFakeClock(0);
    releasing.onSleep = [&] {
        // Waiting for the worker's end makes sure that its lock is gone before the next attempt.
        // Otherwise a fourth poll might be needed and the count below would vary.
        if (++polls == 3) {
            holder->closeStdin();
            holder->wait();
        }
    };
    ScopedRecordIo scoped(releasing);
    QString error;
    ASSERT_TRUE(write("b", "2", &error)) << error.toStdString();
    EXPECT_EQ(polls, 3);
}

// --- Two live slots of one key, as older versions or other clients leave them. ---

// The bytes at which two files differ.
QList<qsizetype> changedBytes(const QByteArray& before, const QByteArray& after)
{
    // Lists differing positions in rising order. Positions that exist in one file only count as
    // changed, so appending one slot adds 256 entries.
    QList<qsizetype> changed;
    for (qsizetype i = 0; i < qMax(before.size(), after.size()); ++i) {
        if (i >= before.size() || i >= after.size() || before[i] != after[i])
            changed.append(i);
    }
    return changed;
}

// Of several live slots of one key the last one counts, and the earlier live ones are marked
// deleted by the next write or delete, whatever key that call is for. Slots that are already
// deleted do not make a duplicate.
TEST_F(RecordStoreTest, DuplicateSlotsOfOneKeyHealOnTheNextWriteOrDelete)
{
    enum class Op { WriteNew, WriteDuplicated, DeleteDuplicated, DeleteOther, DeleteAbsent };
    struct Case
    {
        const char* name;
        QByteArray file;
        Op op;
        // The slots whose status byte the heal clears, then what the
        // operation itself does to the file.
        QList<qsizetype> healed;
        // What a scan without deleted slots returns afterwards. It shows which copy has survived:
        // in a1 + b + a2 the payload "second" stays and "first" goes.
        QList<QByteArray> liveAfter;
        bool deletedAfter = false;
    };
    const QByteArray a1 = slotBytes("a", "first");
    const QByteArray a2 = slotBytes("a", "second");
    const QByteArray b = slotBytes("b", "pb");
    const Case cases[] = {
        // A copy of slot 0 over slot 1: the index used to count fewer keys
        // than slots and refuse every new key.
        { "copy over slot 1, new key", a1 + a1, Op::WriteNew, { 0 }, { "1:a:first", "1:c:new" } },
        { "write the key", a1 + b + a2, Op::WriteDuplicated, { 0 }, { "1:b:pb", "1:a:new" } },
        { "delete the key", a1 + b + a2, Op::DeleteDuplicated, { 0 }, { "1:b:pb" }, true },
        { "delete another key", a1 + b + a2, Op::DeleteOther, { 0 }, { "1:a:second" }, true },
        { "delete an absent key", a1 + b + a2, Op::DeleteAbsent, { 0 }, { "1:b:pb", "1:a:second" } },
        { "three live copies", a1 + a1 + b + a2, Op::DeleteDuplicated, { 0, 1 }, { "1:b:pb" }, true },
        // One live slot and a later deleted one: the live one is the key's,
        // and nothing needs healing.
        { "later copy deleted, write", a1 + slotBytes("a", "old", 0), Op::WriteDuplicated, {}, { "1:a:new" } },
        { "later copy deleted, delete", a1 + slotBytes("a", "old", 0), Op::DeleteDuplicated, {}, {}, true },
        { "earlier copy deleted, delete", slotBytes("a", "old", 0) + a2, Op::DeleteDuplicated, {}, {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must build its index from its own file, because the duplicates are found
        // during that scan.
        dropAllItemIndexes();
        setFileBytes(path, c.file);
        QString error;
        bool deleted = false;
        bool ok = false;
        // The switch below runs the single operation under test. The absent key zzz is included to
        // show that a delete which finds nothing still heals the file.
        QList<qsizetype> opBytes;
        switch (c.op) {
        case Op::WriteNew:
            ok = write("c", "new", &error);
            break;
        case Op::WriteDuplicated:
            ok = write("a", "new", &error);
            break;
        case Op::DeleteDuplicated:
            ok = remove("a", deleted, &error);
            break;
        case Op::DeleteOther:
            ok = remove("b", deleted, &error);
            break;
        case Op::DeleteAbsent:
            ok = remove("zzz", deleted, &error);
            break;
        }
        EXPECT_TRUE(ok) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(deleted, c.deletedAfter);
        EXPECT_EQ(scan(false), c.liveAfter);
        // The heal changes one status byte per duplicate and nothing else.
        const QByteArray after = fileBytes(path);
        for (qsizetype slot : c.healed)
            EXPECT_EQ(after[slot * kItem], 0) << "slot " << slot;
        QList<qsizetype> outsideOp;
        // Sorts the changes into those of the heal, which are status bytes of the listed slots,
        // and those of the operation. With a1 + a1 + b + a2 the bytes 0 and 256 are the heal's and
        // byte 768 is the delete's.
        for (qsizetype at : changedBytes(c.file, after)) {
            const bool healedByte = c.healed.contains(at / kItem) && at % kItem == 0;
            if (!healedByte)
                outsideOp.append(at / kItem);
        }
        // std::unique removes equal neighbours, which is enough because the positions come in
        // rising order. An appended slot shrinks from 256 entries to one.
        outsideOp.erase(std::unique(outsideOp.begin(), outsideOp.end()), outsideOp.end());
        EXPECT_LE(outsideOp.size(), 1) << "the operation itself touches one slot";
        // Healed for good: every later operation works.
        ASSERT_TRUE(write("d", "later", &error)) << error.toStdString();
        ASSERT_TRUE(remove("d", deleted, &error)) << error.toStdString();
        EXPECT_TRUE(deleted);
    }
}

TEST_F(RecordStoreTest, HealUnderTheLockTrustsTheFileNotAStaleIndex)
{
    const QByteArray a1 = slotBytes("a", "first");
    setFileBytes(path, a1 + slotBytes("b", "pb") + slotBytes("a", "second"));
    // Builds an index in which slot 2 is the place of a and slot 0 is an earlier live copy still
    // to be healed.
    EXPECT_EQ(slotOf("a"), 2);
    // Another client rewrites the file before this process's next write: its
    // slot 0 is now another key, which the heal must leave alone.
    const QByteArray replaced = slotBytes("x", "px") + slotBytes("b", "pb") + slotBytes("a", "second");
    // The number of slots stays 3, so the size does not show that the file was rewritten. The heal
    // has to read slot 0 again under the lock and compare its key before clearing the status.
    setFileBytes(path, replaced);
    QString error;
    ASSERT_TRUE(write("c", "new", &error)) << error.toStdString();
    // All three replaced slots are intact, and x in slot 0 is still live. Clearing by the old
    // index would have deleted a foreign record.
    EXPECT_EQ(fileBytes(path), replaced + slotBytes("c", "new"));
}

// The heal's own steps fail with the texts of the operation's matching steps.
TEST_F(RecordStoreTest, FailedHealStepsReportWhatFailed)
{
    struct Case
    {
        bool deleteOp;
        FaultIo::Step step;
        int nth;
        const char* error;
    };
    // Without an index the building scan reads the file first, in one read.
    const Case cases[] = {
        { false, FaultIo::Seek, 1, "[writeItem:6 - Can't set index position!]" },
        { false, FaultIo::Read, 2, "[writeItem:8 - Can't read from database!]" },
        { false, FaultIo::Seek, 2, "[writeItem:6 - Can't set index position!]" },
        { false, FaultIo::Write, 1, "[writeItem:9 - Can't write to database!]" },
        { false, FaultIo::Allocate, 2, "[writeItem:7 - Out of memory!]" },
        { true, FaultIo::Seek, 1, "[deleteItem:4 - Can't set index position!]" },
        { true, FaultIo::Read, 2, "[deleteItem:6 - Read item error!]" },
        { true, FaultIo::Seek, 2, "[deleteItem:4 - Can't set index position!]" },
        { true, FaultIo::Write, 1, "[deleteItem:8 - Can't write item to database!]" },
        { true, FaultIo::Allocate, 2, "[deleteItem:5 - Out of memory!]" },
    };
    // Slot 0 is the copy to be healed. Neither call is about key a, so the first steps after the
    // scan belong to the heal and the later ones to the operation.
    const QByteArray file = slotBytes("a", "first") + slotBytes("b", "pb") + slotBytes("a", "second");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Without an index the scan makes the first read and the first allocation, which is why
        // the table starts at 2 for those steps.
        dropAllItemIndexes();
        setFileBytes(path, file);
        FaultIo io;
        io.failAt(c.step, c.nth);
        QString error;
        bool deleted = false;
        {
            ScopedRecordIo scoped(io);
            QByteArray item = slotBytes("c", "new");
            EXPECT_FALSE(c.deleteOp ? deleteItem(error, path, "b", kKey, kItem, deleted, 1)
                                    : writeItem(error, path, kKey, kItem, item.data(), 1));
        }
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(io.openFiles(), 0);
        // The file must be unchanged even when the heal's write is the step that failed, and the
        // operation may not go on to its own write afterwards.
        EXPECT_EQ(fileBytes(path), file);
        // The next call heals and goes through.
        ASSERT_TRUE(c.deleteOp ? remove("b", deleted) : write("c", "new"));
        // Byte 0 is the status of the older copy of a. The failed attempt must not have made the
        // store forget that it still needs healing.
        EXPECT_EQ(fileBytes(path)[0], 0);
    }
}

// --- A long-lived process whose index is older than the file. ---

// The file replaced by a copy with its slots in another order (a restore from
// backup, another client's compaction): a delete must still find its key.
TEST_F(RecordStoreTest, DeleteWithAnIndexOlderThanTheFileRebuildsOnceAndDeletes)
{
    // A replaced file, the key to delete from it, and the slot where that key really is, or -1 if
    // it is gone.
    struct Case
    {
        const char* name;
        QByteArray replacement;
        const char* key;
        qsizetype slotOnDisk;
        int exclusiveLocks; // one per attempt
    };
    const QByteArray a = slotBytes("a", "pa");
    const QByteArray b = slotBytes("b", "pb");
    const QByteArray c = slotBytes("c", "pc");
    // The index says c is in slot 2. With c + b + a a search from slot 2 onward misses it, so the
    // index is rebuilt and a second lock finds slot 0. With b + a + c the key a is met one slot
    // behind its indexed place, under the first lock. A key that the rebuilt index lacks needs no
    // second attempt.
    const Case cases[] = {
        { "key moved before its indexed slot", c + b + a, "c", 0, 2 },
        { "key moved behind its indexed slot", b + a + c, "a", 1, 1 },
        { "file shorter than the indexed slot", c + a, "c", 0, 2 },
        { "file shorter and the key gone", b + a, "c", -1, 1 },
        { "indexed slot holds another key and the key is gone", b + a + slotBytes("d", "pd"), "c", -1, 1 },
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        dropAllItemIndexes();
        setFileBytes(path, a + b + c);
        slotOf("a"); // this process's index: a 0, b 1, c 2
        setFileBytes(path, tc.replacement);
        // Counts exclusive locks, which equals the number of attempts the delete made. Shared
        // locks of the index scans are left out.
        struct CountingIo : FaultIo
        {
            int exclusive = 0;
            RecordStore::LockResult lock(int fd, LockMode mode) override
            {
                exclusive += mode == LockMode::Exclusive;
                return FaultIo::lock(fd, mode);
            }
        } io;
        bool deleted = false;
        QString error;
        {
            ScopedRecordIo scoped(io);
            EXPECT_TRUE(deleteItem(error, path, tc.key, kKey, kItem, deleted, 1)) << error.toStdString();
        }
        EXPECT_EQ(deleted, tc.slotOnDisk >= 0);
        EXPECT_EQ(io.exclusive, tc.exclusiveLocks);
        const QByteArray after = fileBytes(path);
        const QList<qsizetype> changed = changedBytes(tc.replacement, after);
        // A found key changes exactly its status byte, such as byte 256 for slot 1. If the key is
        // gone, nothing in the file may change.
        if (tc.slotOnDisk >= 0)
            EXPECT_EQ(changed, QList<qsizetype> { tc.slotOnDisk * kItem });
        else
            EXPECT_TRUE(changed.isEmpty());
    }
}

// Even a fresh index can be out of date when the file keeps changing: the
// delete then searches the whole file under its lock.
TEST_F(RecordStoreTest, DeleteSearchesTheWholeFileWhenEvenAFreshIndexIsWrong)
{
    const QByteArray a = slotBytes("a", "pa");
    const QByteArray b = slotBytes("b", "pb");
    const QByteArray c = slotBytes("c", "pc");
    setFileBytes(path, a + b + c);
    slotOf("a");
    // Before every exclusive lock the file is rewritten with c first.
    struct ReorderingIo : FaultIo
    {
        QString path;
        QByteArray bytes;
        RecordStore::LockResult lock(int fd, LockMode mode) override
        {
            // Writes before taking the lock, as another client would that finished just ahead of
            // this process.
            if (mode == LockMode::Exclusive) {
                QFile file(path);
                // Opening for reading and writing does not empty the file, so the new bytes
                // replace the old ones in place and the size stays at three slots.
                if (file.open(QIODevice::ReadWrite))
                    file.write(bytes);
                // Moves the last slot to the front for the next time: c, a, b becomes b, c, a. The
                // key c is therefore in another slot at the second attempt.
                bytes = bytes.right(kItem) + bytes.left(bytes.size() - kItem);
            }
            return FaultIo::lock(fd, mode);
        }
    } io;
    io.path = path;
    // First attempt: the index says slot 2 for c, but the file now has it in slot 0. The rebuilt
    // index says 0, and by the second lock c has moved to slot 1.
    io.bytes = c + a + b;
    bool deleted = false;
    QString error;
    {
        ScopedRecordIo scoped(io);
        EXPECT_TRUE(deleteItem(error, path, "c", kKey, kItem, deleted, 1)) << error.toStdString();
    }
    EXPECT_TRUE(deleted);
    // The file is in its second order and c is marked there, so the delete went by what it read
    // under the lock and not by the index.
    EXPECT_EQ(fileBytes(path), b + slotBytes("c", "pc", 0) + a);
    EXPECT_FALSE(hasItemIndex(path)) << "the wrong index is not kept";
}

// --- Sharing conflicts and unavailable locks are waited for like a held lock. ---

TEST_F(RecordStoreTest, SharingConflictsAndUnavailableLocksAreRetriedWithTheSameTimeoutsAndTexts)
{
    // The three operations are crossed with the two ways the system can refuse: the open itself,
    // or the lock on a file that is already open.
    enum class Call { Scan, Write, Delete };
    enum class Refusal { Open, Lock };
    struct Case
    {
        Call call;
        Refusal refusal;
        int refusals; // -1: until the time-out
        const char* error;
        // One sleep follows each refusal, so three refusals cost three sleeps. A refusal that does
        // not end gives the same 122 sleeps as a lock held by another process.
        int sleeps;
    };
    const Case cases[] = {
        { Call::Scan, Refusal::Open, 3, "", 3 },
        { Call::Write, Refusal::Open, 3, "", 3 },
        { Call::Delete, Refusal::Open, 3, "", 3 },
        { Call::Scan, Refusal::Open, -1, kScanShare, 122 },
        { Call::Write, Refusal::Open, -1, kWriteShare, 122 },
        { Call::Delete, Refusal::Open, -1, kDeleteShare, 122 },
        // ENOLCK reaches the store as a lock refused by a conflict.
        { Call::Scan, Refusal::Lock, -1, kScanShare, 122 },
        { Call::Write, Refusal::Lock, -1, kWriteShare, 122 },
        { Call::Delete, Refusal::Lock, -1, kDeleteShare, 122 },
    };
    for (const Case& c : cases) {
        // Gives the case a two-digit number, the call first and the refusal second: a delete with
        // refused locks is 21.
        SCOPED_TRACE(int(c.call) * 10 + int(c.refusal));
        dropAllItemIndexes();
        setFileBytes(path, slotBytes("a", "1"));
        // Done before the refusing I/O is installed, so write and delete have an index and meet
        // the refusals at their own exclusive open.
        slotOf("a");
        FaultIo io;
        io.useFakeClock(100);
        // A million conflicts stand for a refusal that does not end, since the time-out comes
        // after 122 sleeps. The finite count lets the fourth attempt succeed.
        if (c.refusal == Refusal::Open)
            io.setOpenConflicts(c.refusals < 0 ? 1000000 : c.refusals);
        else
            io.setLockConflict(true);
        QString error;
        bool ok = false;
        {
            ScopedRecordIo scoped(io);
            QByteArray item = slotBytes("a", "2");
            bool deleted = false;
            switch (c.call) {
            case Call::Scan:
                ok = readAllItems(error, path, kItem, nullptr, nullptr, 60, false);
                break;
            case Call::Write:
                ok = writeItem(error, path, kKey, kItem, item.data(), 60);
                break;
            case Call::Delete:
                ok = deleteItem(error, path, "a", kKey, kItem, deleted, 60);
                break;
            }
        }
        EXPECT_EQ(ok, c.refusals >= 0);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(io.sleeps(), c.sleeps);
        EXPECT_EQ(io.openFiles(), 0);
    }
}

TEST_F(RecordStoreTest, CreateDbCountsASharingConflictAsSuccess)
{
    // A sharing conflict means that somebody has the file open, so it exists and there is nothing
    // left to create. That is why no sleep is expected.
    FaultIo io;
    io.setOpenConflicts(1);
    ScopedRecordIo scoped(io);
    QString error;
    EXPECT_TRUE(createDb(error, path));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(io.sleeps(), 0);
}

// --- Maintenance: member clean-up, repair, check, copy ---

TEST_F(RecordStoreTest, DeleteItemsAsksUnderTheExclusiveLockAndMarksEveryLiveSlotOfWhatIsLeft)
{
    // Two live slots of ghost show that a bulk delete marks all live copies of a key. The key gone
    // is already deleted, and absent is in no slot.
    const QByteArray file = slotBytes("ghost", "") + slotBytes("kept", "") + slotBytes("ghost", "")
        + slotBytes("gone", "", 0) + slotBytes("other", "");
    setFileBytes(path, file);
    bool heldWhileAsked = false;
    // The callback may take keys out of the set before anything is marked. It is asked while the
    // lock is held, so its answer cannot be outdated by another writer before the marks are made.
    const KeysCheck confirm = [&](QSet<QByteArray>& keys, QString&) {
        RecordIo& io = posixRecordIo();
        const int fd = io.open(QFile::encodeName(path), false);
        // Asks for a shared lock through a second descriptor. A conflict proves that the delete
        // holds its exclusive lock at this moment.
        heldWhileAsked = io.lock(fd, LockMode::Shared) == LockResult::Conflict;
        io.close(fd);
        // Takes kept out of the set, so its slot stays live although the caller had asked for it.
        keys.remove("kept");
        return true;
    };
    QList<QByteArray> deletedKeys;
    QString error;
    ASSERT_TRUE(deleteItems(
        error, path, { "ghost", "kept", "gone", "absent" }, kKey, kItem, confirm, &deletedKeys, kDefaultTimeoutSeconds))
        << error.toStdString();
    EXPECT_TRUE(heldWhileAsked);
    // Lists ghost once although two slots were marked. Keys without a live slot are not reported
    // as deleted.
    EXPECT_EQ(deletedKeys, QList<QByteArray> { "ghost" });
    EXPECT_EQ(changedBytes(file, fileBytes(path)), (QList<qsizetype> { 0, 2 * kItem }));

    // A confirm that fails stops the call with its text; nothing is written.
    const QByteArray before = fileBytes(path);
    error.clear();
    EXPECT_FALSE(deleteItems(
        error, path, { "other" }, kKey, kItem,
        [](QSet<QByteArray>&, QString& e) { return e += QStringLiteral("[confirm]"), false; }, nullptr, 1));
    // The store adds no text of its own behind that of the callback, so the caller sees the actual
    // reason.
    EXPECT_EQ(error, QStringLiteral("[confirm]"));
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(RecordStoreTest, RepairCutsThePartialSlotAndMarksEarlierLiveCopiesDeleted)
{
    // The last live a is in slot 4, so slots 0 and 2 are to be marked. The key b has one live slot
    // and a later deleted one, which is no duplicate. Behind the five slots lie 17 stray bytes.
    const QByteArray file = slotBytes("a", "1") + slotBytes("b", "") + slotBytes("a", "2") + slotBytes("b", "", 0)
        + slotBytes("a", "3") + QByteArray(17, 'x');
    setFileBytes(path, file);
    slotOf("a"); // an index that still lists the duplicates
    Repair repair;
    QString error;
    ASSERT_TRUE(repairItems(error, path, kKey, kItem, repair, kDefaultTimeoutSeconds)) << error.toStdString();
    EXPECT_EQ(repair.cutBytes, 17);
    ASSERT_EQ(repair.marked.size(), 2);
    EXPECT_EQ(repair.marked[0].slot, 0);
    EXPECT_EQ(repair.marked[1].slot, 2);
    EXPECT_EQ(repair.marked[1].key, "a");
    // The old bytes are shortened to five slots first, as the cut tail would otherwise appear as
    // 17 more changes. What remains are the status bytes at 0 and 512.
    EXPECT_EQ(changedBytes(file.left(5 * kItem), fileBytes(path)), (QList<qsizetype> { 0, 2 * kItem }));
    EXPECT_EQ(scan(false), (QList<QByteArray> { "1:b:", "1:a:3" }));
    // The index built before the repair still described the old state, so it must be gone and be
    // built anew on the next use.
    EXPECT_FALSE(hasItemIndex(path));
    // A sound file is left alone.
    const QByteArray sound = fileBytes(path);
    // Uses the same result object again, which proves that the call resets it and does not add to
    // the earlier findings.
    ASSERT_TRUE(repairItems(error, path, kKey, kItem, repair, kDefaultTimeoutSeconds));
    EXPECT_EQ(repair.cutBytes, 0);
    EXPECT_TRUE(repair.marked.isEmpty());
    EXPECT_EQ(fileBytes(path), sound);
}

TEST_F(RecordStoreTest, InspectAndCopyShowTheFileAsItIs)
{
    // A live slot, a deleted one and three stray bytes: each must be visible to an inspection or
    // kept by a copy, since neither may tidy up the file.
    const QByteArray file = slotBytes("a", "1") + slotBytes("b", "", 0) + QByteArray(3, '\x01');
    setFileBytes(path, file);
    QList<std::int64_t> seen;
    FileShape shape;
    QString error;
    ASSERT_TRUE(inspectItems(
        error, path, kItem, [&](std::int64_t slot, const char*) { return seen.append(slot), true; }, shape, 1));
    // The deleted slot 1 is passed on too, and the partial one is not. The stray bytes appear only
    // as a number in the shape.
    EXPECT_EQ(seen, (QList<std::int64_t> { 0, 1 }));
    EXPECT_EQ(shape.slotCount, 2);
    EXPECT_EQ(shape.trailingBytes, 3);
    const QString copy = dir.filePath(QStringLiteral("copy.grp"));
    ASSERT_TRUE(copyItems(error, path, copy, 1)) << error.toStdString();
    // The copy is equal byte for byte, including the deleted slot and the partial tail, so it can
    // serve as evidence of the file's state.
    EXPECT_EQ(fileBytes(copy), file);
}

TEST_F(RecordStoreTest, MaintenanceStepsFailWithTheirTextsAndCloseTheFile)
{
    enum class Op { DeleteItems, Repair, Inspect, Copy };
    struct Case
    {
        Op op;
        FaultIo::Step step;
        int nth;
        const char* error;
    };
    // In the Copy rows the first Open is the source and the second the copy, and each side has its
    // own error text. The Repair rows run through marking first and cutting last.
    const Case cases[] = {
        { Op::DeleteItems, FaultIo::Open, 1, "[deleteItems:2 - Database open error!]" },
        { Op::DeleteItems, FaultIo::Size, 1, "[deleteItems:3 - Determine database size error!]" },
        { Op::DeleteItems, FaultIo::Seek, 1, "[deleteItems:4 - Can't set index position!]" },
        { Op::DeleteItems, FaultIo::Allocate, 1, "[deleteItems:5 - Out of memory!]" },
        { Op::DeleteItems, FaultIo::Read, 1, "[deleteItems:6 - Read item error!]" },
        { Op::DeleteItems, FaultIo::Write, 1, "[deleteItems:7 - Can't write item to database!]" },
        { Op::Repair, FaultIo::Lock, 1, "[repairItems:2 - Database open error!]" },
        { Op::Repair, FaultIo::Size, 1, "[repairItems:3 - Determine database size error!]" },
        { Op::Repair, FaultIo::Allocate, 1, "[repairItems:5 - Out of memory!]" },
        { Op::Repair, FaultIo::Read, 2, "[repairItems:6 - Read item error!]" },
        { Op::Repair, FaultIo::Seek, 1, "[repairItems:7 - Can't write item to database!]" },
        { Op::Repair, FaultIo::Write, 1, "[repairItems:7 - Can't write item to database!]" },
        { Op::Repair, FaultIo::Truncate, 1, "[repairItems:8 - Can't cut the partial item off!]" },
        { Op::Inspect, FaultIo::Open, 1, "[inspectItems:2 - Database open error!]" },
        { Op::Inspect, FaultIo::Size, 1, "[inspectItems:3 - Determine database size error!]" },
        { Op::Inspect, FaultIo::Allocate, 1, "[inspectItems:4 - Out of memory!]" },
        { Op::Inspect, FaultIo::Read, 3, "[inspectItems:5 - Read from database error!]" },
        { Op::Copy, FaultIo::Open, 1, "[copyItems:2 - Database open error!]" },
        { Op::Copy, FaultIo::Size, 1, "[copyItems:3 - Determine database size error!]" },
        { Op::Copy, FaultIo::Allocate, 1, "[copyItems:4 - Out of memory!]" },
        { Op::Copy, FaultIo::Open, 2, "[copyItems:6 - Can't create the copy!]" },
        { Op::Copy, FaultIo::Truncate, 1, "[copyItems:7 - Can't write the copy!]" },
        { Op::Copy, FaultIo::Read, 1, "[copyItems:5 - Read from database error!]" },
        { Op::Copy, FaultIo::Write, 1, "[copyItems:7 - Can't write the copy!]" },
        { Op::Copy, FaultIo::Open, 1, "[copyItems:8 - Unknown error!]" },
    };
    // Gives each operation work for its late steps: an older a to mark, 9 bytes to cut, a b to
    // delete and three slots, so that an inspection reaches a third read.
    const QByteArray file = slotBytes("a", "1") + slotBytes("b", "") + slotBytes("a", "2") + QByteArray(9, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        setFileBytes(path, file);
        FaultIo io;
        // Rows that expect the "Unknown error!" text make the step throw, and the others make it
        // return a failure.
        io.failAt(c.step, c.nth, QByteArray(c.error).contains("Unknown"));
        QString error;
        bool ok = true;
        {
            ScopedRecordIo scoped(io);
            Repair repair;
            FileShape shape;
            switch (c.op) {
            case Op::DeleteItems:
                // Passes null for the confirming callback, which means the keys are deleted
                // without asking, and null for the list of deleted keys.
                ok = deleteItems(error, path, { "b" }, kKey, kItem, nullptr, nullptr, 1);
                break;
            case Op::Repair:
                ok = repairItems(error, path, kKey, kItem, repair, 1);
                break;
            case Op::Inspect:
                ok = inspectItems(error, path, kItem, nullptr, shape, 1);
                break;
            case Op::Copy:
                ok = copyItems(error, path, dir.filePath(QStringLiteral("copy.grp")), 1);
                break;
            }
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_EQ(io.openFiles(), 0);
        EXPECT_GE(io.calls(c.step), c.nth) << "the step was reached";
    }
}

} // namespace

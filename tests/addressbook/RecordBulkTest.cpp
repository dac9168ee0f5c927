// The batch write of the record store against hand-laid files: it must leave
// exactly the bytes that one writeItem per item leaves, keep the slot index
// right, fail step by step with writeItem's texts, and show other processes
// none or all of a batch.
#include "FaultIo.h"
#include "MessageRecorder.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "WorkerProcess.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"

#include <QHash>
#include <QSet>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace RecordStore;

namespace {

// A slot is one status byte, then the key field at offset 1, then the payload at offset 81, which
// leaves 175 bytes for the payload.
constexpr int kItem = 256;
constexpr int kKey = 80;

using Items = std::vector<std::pair<QByteArray, QByteArray>>; // key, payload

// The items one after the other, status bytes 0 as callers pass them.
QByteArray batchBytes(const Items& items)
{
    // Items is a vector and not a map, so repeated keys and their order reach the store as written
    // in the case.
    QByteArray bytes;
    for (const auto& [key, payload] : items)
        bytes += slotBytes(key, payload, 0);
    return bytes;
}

// A slot whose key field holds text after its terminating zero, as another
// client may have left it.
QByteArray slotWithKeyTail(const QByteArray& key, const QByteArray& tail, const QByteArray& payload)
{
    QByteArray slot = slotBytes(key, payload);
    // The offset skips the status byte, the key and its zero: for "a" the tail starts at byte 3.
    // Replacing as many bytes as are inserted keeps the slot at its full size, provided the tail
    // fits into the key field.
    slot.replace(1 + key.size() + 1, tail.size(), tail);
    return slot;
}

struct BulkCase
{
    const char* name;
    QByteArray initial;
    Items items;
    QByteArray expected;
};

// Fills the whole key field and leaves no room for a terminating zero, so the end of the key must
// come from the field width.
const QByteArray kLongKey(kKey, 'k');

std::vector<BulkCase> bulkCases()
{
    // In the second case "b" returns to slot 1, "a" stays in slot 0 and "d" is appended as slot 3,
    // whatever the order of the batch. With a partial slot the file has 356 bytes, and an append
    // first cuts it to 256 so that the new slot starts on a multiple of 256. In the case of
    // repeated keys, "n" is appended once and its second payload ends up in that same slot.
    return {
        { "new keys into an empty file", {}, { { "a", "1" }, { "b", "2" }, { "c", "3" } },
            slotBytes("a", "1") + slotBytes("b", "2") + slotBytes("c", "3") },
        { "a deleted key comes back in its old slot, a live one keeps its slot, a new one is appended",
            slotBytes("a", "old") + slotBytes("b", "gone", 0) + slotBytes("c", "keep"),
            { { "b", "back" }, { "a", "new" }, { "d", "4" } },
            slotBytes("a", "new") + slotBytes("b", "back") + slotBytes("c", "keep") + slotBytes("d", "4") },
        { "a partial slot at the end is cut off before the append", slotBytes("a", "1") + QByteArray(100, 'x'),
            { { "b", "2" } }, slotBytes("a", "1") + slotBytes("b", "2") },
        { "a partial slot at the end stays when nothing is appended", slotBytes("a", "1") + QByteArray(100, 'x'),
            { { "a", "2" } }, slotBytes("a", "2") + QByteArray(100, 'x') },
        { "a key given twice ends with its last payload in one slot", slotBytes("z", "old", 0),
            { { "n", "first" }, { "z", "one" }, { "n", "second" }, { "z", "two" } },
            slotBytes("z", "two") + slotBytes("n", "second") },
        { "a key that fills all eighty bytes", slotBytes(kLongKey, "old"), { { kLongKey, "new" }, { "x", "1" } },
            slotBytes(kLongKey, "new") + slotBytes("x", "1") },
        { "neighbouring slots of both states are rewritten together",
            slotBytes("a", "1") + slotBytes("b", "2", 0) + slotBytes("c", "3") + slotBytes("d", "4", 0),
            { { "d", "D" }, { "c", "C" }, { "b", "B" }, { "a", "A" } },
            slotBytes("a", "A") + slotBytes("b", "B") + slotBytes("c", "C") + slotBytes("d", "D") },
        { "a live slot keeps its status and key bytes as they are on disk",
            slotWithKeyTail("a", "tail", "old") + slotBytes("b", "2"), { { "a", "new" } },
            slotWithKeyTail("a", "tail", "new") + slotBytes("b", "2") },
        { "a deleted slot takes the status and key bytes of the item",
            slotWithKeyTail("a", "tail", "old").replace(0, 1, QByteArray(1, '\0')), { { "a", "new" } },
            slotBytes("a", "new") },
    };
}

class RecordBulkTest : public ::testing::Test
{
protected:
    // The slot index outlives a single call, and tests lay down file contents behind its back, so
    // an index left from another test must not be used.
    void SetUp() override { dropAllItemIndexes(); }
    void TearDown() override { dropAllItemIndexes(); }

    // The items are passed by non-const reference because the store sets status bytes in the
    // caller's buffer, which the tests inspect afterwards.
    bool writeBatch(const QString& file, QByteArray& items, QString* errorOut = nullptr)
    {
        QString error;
        // The item count comes from the buffer length, so 768 bytes are three items. The buffer
        // must hold whole slots, as the division drops a remainder.
        const bool ok = writeItems(
            error, file, kKey, kItem, items.data(), std::size_t(items.size() / kItem), kDefaultTimeoutSeconds);
        if (errorOut)
            *errorOut = error;
        return ok;
    }
    std::int64_t slotOf(const QString& file, const QByteArray& key)
    {
        bool found = false;
        // Starts at a value that is no slot number, so a lookup that leaves it unset cannot pass
        // for slot 0.
        std::int64_t slot = -2;
        QString error;
        EXPECT_TRUE(getItemIndex(error, file, key, kKey, kItem, found, slot));
        return slot;
    }

    // Must be declared before path, whose initializer uses it; members are initialized in
    // declaration order.
    TempProfile dir;
    QString path = dir.filePath(QStringLiteral("store.grp"));
};

TEST_F(RecordBulkTest, BatchLeavesTheBytesThatOneWriteItemPerItemLeaves)
{
    for (const BulkCase& c : bulkCases()) {
        SCOPED_TRACE(c.name);
        const QString single = dir.filePath(QStringLiteral("single.grp"));
        setFileBytes(single, c.initial);
        setFileBytes(path, c.initial);
        // Both file names are reused from case to case with new contents, so what the index
        // learned from the previous case no longer fits.
        dropAllItemIndexes();

        QByteArray oneByOne = batchBytes(c.items);
        for (qsizetype at = 0; at < oneByOne.size(); at += kItem) {
            QString error;
            ASSERT_TRUE(writeItem(error, single, kKey, kItem, oneByOne.data() + at, kDefaultTimeoutSeconds))
                << error.toStdString();
        }
        // Built anew because the single writes have already changed the status bytes in oneByOne,
        // and the two buffers are compared below.
        QByteArray batch = batchBytes(c.items);
        QString error;
        ASSERT_TRUE(writeBatch(path, batch, &error)) << error.toStdString();

        // Both files are held against the hand-laid bytes as well, so an error shared by writeItem
        // and writeItems does not go unnoticed.
        EXPECT_EQ(fileBytes(single), c.expected);
        EXPECT_EQ(fileBytes(path), c.expected);
        // The status bytes of the caller's items, as writeItem sets them.
        EXPECT_EQ(batch, oneByOne);

        // The index knows every slot of the file and where the next one goes.
        const QByteArray& bytes = c.expected;
        // The bound leaves out a partial slot at the end: in a file of 356 bytes just slot 0 is
        // looked up.
        for (qsizetype at = 0; at + kItem <= bytes.size(); at += kItem)
            EXPECT_EQ(slotOf(path, keyOf(bytes.constData() + at + 1, kKey)), at / kItem);
        QByteArray tail = slotBytes("tail", "t", 0);
        ASSERT_TRUE(writeItem(error, path, kKey, kItem, tail.data(), kDefaultTimeoutSeconds));
        // The extra item shows where the next append goes after the batch. If a partial slot was
        // left, it is cut now: 356 bytes shrink to 256 before the new slot follows.
        EXPECT_EQ(fileBytes(path), bytes.left(bytes.size() - bytes.size() % kItem) + slotBytes("tail", "t"));
    }
}

TEST_F(RecordBulkTest, AnEmptyBatchTouchesNothingAndNoItemsIsIllegal)
{
    QString error;
    // With a count of zero the null pointer is accepted and the file is not even created. The same
    // pointer with a count of three is refused below.
    EXPECT_TRUE(writeItems(error, path, kKey, kItem, nullptr, 0, kDefaultTimeoutSeconds));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(writeItems(error, path, kKey, kItem, nullptr, 3, kDefaultTimeoutSeconds));
    EXPECT_EQ(error, QStringLiteral("[writeItem:1 - Illegal data to write!]"));
}

TEST_F(RecordBulkTest, EarlierLiveCopiesOfAKeyAreHealedAsBySingleWrites)
{
    // Another client left two live slots of "a"; scans take the later one.
    const QByteArray initial = slotBytes("a", "early") + slotBytes("b", "2") + slotBytes("a", "late");
    // Writing "b" also marks the early "a" in slot 0 as deleted, though "a" is not in the batch.
    // Its payload bytes stay, and the later copy in slot 2 remains the live one.
    const QByteArray expected = slotBytes("a", "early", 0) + slotBytes("b", "B") + slotBytes("a", "late");
    const QString single = dir.filePath(QStringLiteral("single.grp"));
    setFileBytes(single, initial);
    setFileBytes(path, initial);
    QByteArray item = slotBytes("b", "B", 0);
    QString error;
    ASSERT_TRUE(writeItem(error, single, kKey, kItem, item.data(), kDefaultTimeoutSeconds)) << error.toStdString();
    QByteArray batch = batchBytes({ { "b", "B" } });
    ASSERT_TRUE(writeBatch(path, batch, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(single), expected);
    EXPECT_EQ(fileBytes(path), expected);
}

// Each step of the batch failing once, on a file whose index is built: the
// text of writeItem's matching step, every file closed, and a file left
// untouched when the failure comes before the first write.
struct BulkFault
{
    const char* name;
    FaultIo::Step step;
    // Counts the calls of the step from 1, as FaultIo::failAt takes it.
    int nth;
    QByteArray initial;
    Items items;
    const char* text;
    // False for the sync faults, where the slots have already been written when the step fails.
    bool untouched;
};

TEST_F(RecordBulkTest, EveryStepFailsWithTheTextOfWriteItemAndClosesTheFile)
{
    // A live "a" and a deleted "b" let the items choose the path: "a" is a rewrite, "b" a revival,
    // and "c" an append. Each has its own error text.
    const QByteArray two = slotBytes("a", "1") + slotBytes("b", "2", 0);
    // The batch of "a" and "c" fails its first write with the text for rewrites and not the one
    // for appends, which fixes that live slots are written before new ones. The cut needs the
    // three stray bytes, as a file of whole slots has nothing to truncate.
    const std::vector<BulkFault> faults {
        { "open", FaultIo::Open, 1, two, { { "c", "3" } }, "[writeItem:3 - Database open error!]", true },
        { "size", FaultIo::Size, 1, two, { { "c", "3" } }, "[writeItem:4 - Determine database size error!]", true },
        { "memory", FaultIo::Allocate, 1, two, { { "c", "3" } }, "[writeItem:7 - Out of memory!]", true },
        { "read of a slot to rewrite", FaultIo::Read, 1, two, { { "a", "x" } },
            "[writeItem:8 - Can't read from database!]", true },
        { "rewrite of a live slot", FaultIo::Write, 1, two, { { "a", "x" }, { "c", "3" } },
            "[writeItem:9 - Can't write to database!]", true },
        { "revival of a deleted slot", FaultIo::Write, 1, two, { { "b", "x" } },
            "[writeItem:11 - Can't write to the database!]", true },
        { "append", FaultIo::Write, 1, two, { { "c", "3" } }, "[writeItem:13 - Can't append item to the database!]",
            true },
        { "cut of a partial slot", FaultIo::Truncate, 1, two + "xyz", { { "c", "3" } },
            "[writeItem:13 - Can't append item to the database!]", true },
        { "sync after an append", FaultIo::Sync, 1, two, { { "c", "3" } },
            "[writeItem:13 - Can't append item to the database!]", false },
        { "sync after rewrites only", FaultIo::Sync, 1, two, { { "a", "x" } },
            "[writeItem:9 - Can't write to database!]", false },
    };
    for (const BulkFault& f : faults) {
        SCOPED_TRACE(f.name);
        setFileBytes(path, f.initial);
        dropAllItemIndexes();
        // Looking up a key builds the index before the faulty layer goes in. Otherwise the opens
        // and reads of that scan would be counted, and the fault could strike there instead of in
        // the batch.
        EXPECT_GE(slotOf(path, "a"), 0);
        // A new object for every fault starts its counters at zero. It is declared before the
        // scope guard, so the previous layer is restored before this one is destroyed.
        FaultIo io;
        ScopedRecordIo scoped(io);
        io.failAt(f.step, f.nth);
        QByteArray batch = batchBytes(f.items);
        QString error;
        EXPECT_FALSE(writeBatch(path, batch, &error));
        EXPECT_EQ(error, QString::fromLatin1(f.text));
        // Opens minus closes, so zero means that the failing path closed what it had opened.
        EXPECT_EQ(io.openFiles(), 0);
        if (f.untouched) {
            EXPECT_EQ(fileBytes(path), f.initial);
        }
    }
}

TEST_F(RecordBulkTest, AHeldFileTimesOutWithTheShareErrorAndAThrowIsAnUnknownError)
{
    setFileBytes(path, slotBytes("a", "1"));
    EXPECT_EQ(slotOf(path, "a"), 0);
    {
        FaultIo io;
        ScopedRecordIo scoped(io);
        // Sleeping moves this clock forward, so the timeout runs out after a number of retries
        // without real waiting.
        io.useFakeClock(1000);
        io.setLockConflict(true);
        QByteArray batch = batchBytes({ { "b", "2" } });
        QString error;
        EXPECT_FALSE(writeBatch(path, batch, &error));
        EXPECT_EQ(error, QStringLiteral("[writeItem:2 - Database access share error!]"));
        // Shows that the lock was tried again after a pause and not given up at the first
        // conflict.
        EXPECT_GT(io.sleeps(), 0);
        EXPECT_EQ(io.openFiles(), 0);
    }
    {
        FaultIo io;
        ScopedRecordIo scoped(io);
        // Throws std::bad_alloc where the fault table has allocate return null. The store must
        // catch it, close the file and report text 14 instead of the out-of-memory text 7.
        io.failAt(FaultIo::Allocate, 1, true);
        QByteArray batch = batchBytes({ { "b", "2" } });
        QString error;
        EXPECT_FALSE(writeBatch(path, batch, &error));
        EXPECT_EQ(error, QStringLiteral("[writeItem:14 - Unknown error!]"));
        EXPECT_EQ(io.openFiles(), 0);
    }
    EXPECT_EQ(fileBytes(path), slotBytes("a", "1"));
}

TEST_F(RecordBulkTest, AppendsOfAnotherProcessAreNoticedAndItsKeysRewrittenInPlace)
{
    // Leaves this process with an index of one slot, which the worker then makes out of date by
    // appending two more.
    QByteArray first = batchBytes({ { "mine-1", "m1" } });
    ASSERT_TRUE(writeBatch(path, first));
    {
        WorkerProcess other({ QStringLiteral("append"), path, QStringLiteral("theirs-1"), QStringLiteral("theirs-2") });
        ASSERT_TRUE(other.started());
        // Waiting for the answer and the exit fixes the order: the other process has finished its
        // appends before the second batch starts.
        EXPECT_EQ(other.readLine(), "done");
        EXPECT_EQ(other.exitCode(), 0);
    }
    QByteArray batch = batchBytes({ { "theirs-2", "overwritten" }, { "mine-2", "m2" } });
    QString error;
    ASSERT_TRUE(writeBatch(path, batch, &error)) << error.toStdString();
    // "theirs-2" is rewritten in slot 2, where the worker put it, and "mine-2" goes to slot 3. An
    // index still ending after slot 0 would have appended a second "theirs-2" or written over the
    // worker's slots.
    EXPECT_EQ(fileBytes(path),
        slotBytes("mine-1", "m1") + slotBytes("theirs-1", "from-worker") + slotBytes("theirs-2", "overwritten")
            + slotBytes("mine-2", "m2"));
}

// The address book's batches: all in one lock per file, and a failure is one
// notice for the batch with the store's text, the records kept in memory.
TEST_F(RecordBulkTest, AFailedBatchOfContactsOrMembersIsOneNoticeAndMemoryKeepsThem)
{
    MessageRecorder messages;
    const QString folder = dir.filePath(QStringLiteral("book"));
    AllContacts contacts;
    AllGroups groups;
    qm::Notices notices;
    ASSERT_TRUE(loadAddressBook(folder, contacts, groups, notices));
    ContactGroup* group = groups.find(kPersonalGroupName);
    // Two lists of the same records, because writeContacts takes pointers to const and addContacts
    // does not.
    std::vector<const ContactRecord*> written;
    std::vector<ContactRecord*> members;
    for (const char* name : { "Ann", "Bob", "Cy" }) {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = QLatin1String(name);
        ContactRecord* held = contacts.put(std::move(contact));
        written.push_back(held);
        members.push_back(held);
    }
    {
        FaultIo io;
        ScopedRecordIo scoped(io);
        io.failAt(FaultIo::Sync, 1);
        EXPECT_FALSE(writeContacts(folder, written, notices));
        // The counters run on within one FaultIo, so the sync of the member batch is the second.
        // Asking for the first again would let it succeed.
        io.failAt(FaultIo::Sync, 2);
        EXPECT_FALSE(group->addContacts(members, folder, notices));
        EXPECT_EQ(io.openFiles(), 0);
        // Two syncs for two batches of three records show that a batch is synced once and not per
        // record.
        EXPECT_EQ(io.calls(FaultIo::Sync), 2);
    }
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text,
        QStringLiteral("There was a problem trying to save your contact to the database. "
                       "Error=[writeItem:13 - Can't append item to the database!]"));
    EXPECT_EQ(notices[1].text,
        QStringLiteral("There was a problem saving your contact to the database group. "
                       "Error=[writeItem:13 - Can't append item to the database!]"));
    // The failed write does not undo the change in memory: the group keeps its three members and
    // the collection its three contacts.
    EXPECT_EQ(group->members.size(), 3);
    EXPECT_EQ(contacts.size(), 3);
    // What reached the files before the sync failed is whole slots, in order.
    EXPECT_EQ(fileBytes(allContactsFilePath(folder)).size(), 3 * ContactRecord::kItemSize);
    releaseAddressBook(contacts, groups);
}

// Four processes write batches into one file while two others scan it: no
// scan sees part of a batch, and in the end every key has one slot.
TEST(RecordBulkProcesses, ScansSeeNoneOrAllOfABatchAndEveryKeyHasOneSlot)
{
    TempProfile dir;
    const QString path = dir.filePath(QStringLiteral("shared.grp"));
    constexpr int kWriters = 4;
    constexpr int kBatches = 15;
    // The scanners start before the writers, so that they can meet the file from its first batch
    // on.
    std::vector<std::unique_ptr<WorkerProcess>> scanners;
    for (int i = 0; i < 2; ++i) {
        scanners.push_back(std::make_unique<WorkerProcess>(QStringList { QStringLiteral("batchscanner"), path }));
        ASSERT_TRUE(scanners.back()->started());
    }
    std::vector<std::unique_ptr<WorkerProcess>> writers;
    for (int id = 0; id < kWriters; ++id) {
        writers.push_back(std::make_unique<WorkerProcess>(
            QStringList { QStringLiteral("batches"), path, QString::number(id), QString::number(kBatches) }));
        ASSERT_TRUE(writers.back()->started());
    }
    for (auto& writer : writers) {
        QByteArray line;
        // Skips the progress lines, so that the first other line is what gets checked. A writer
        // that ends in any other way than "done" fails the test.
        for (line = writer->readLine(); line.startsWith("confirmed "); line = writer->readLine()) { }
        EXPECT_EQ(line, "done");
        EXPECT_EQ(writer->exitCode(), 0);
    }
    for (auto& scanner : scanners) {
        // The input is closed after the writers have exited, and the summary line is read after
        // that.
        scanner->closeStdin();
        const QByteArray line = scanner->readLine();
        EXPECT_TRUE(line.startsWith("scans ")) << line.constData();
        EXPECT_EQ(scanner->exitCode(), 0);
    }

    const QByteArray bytes = fileBytes(path);
    // Must hold before the loop, which reads a full slot at every step and would run past the end
    // on a partial one.
    ASSERT_EQ(bytes.size() % kItem, 0);
    QSet<QByteArray> keys;
    for (qsizetype at = 0; at < bytes.size(); at += kItem) {
        const QByteArray key = keyOf(bytes.constData() + at + 1, kKey);
        EXPECT_FALSE(keys.contains(key)) << key.constData();
        keys.insert(key);
        EXPECT_EQ(bytes[at], 1);
        // The payload starts after the status byte and the key field, and the copy ends at the
        // first zero byte.
        EXPECT_EQ(QByteArray(bytes.constData() + at + 1 + kKey), QByteArray("again")) << key.constData();
    }
    // 4 writers with 15 batches of 10 keys make 600. As no key was met twice, the file also has
    // exactly 600 slots.
    EXPECT_EQ(keys.size(), kWriters * kBatches * 10);
}

} // namespace

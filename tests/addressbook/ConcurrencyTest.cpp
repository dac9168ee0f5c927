/*
 * Worker processes write to the same files as this process, and the tests check that no key gets a
 * second slot and that nothing a worker confirmed is lost. Workers report over their output in
 * single lines, such as "confirmed" followed by a name, and are steered by a line sent to them, by
 * closing their input or by killing them. Files are judged once the writers have ended, except
 * where a scan or a load beside running writers is itself the subject. Item indexes are dropped
 * before loads that must see the disk as it is.
 */
#include "MessageRecorder.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "WorkerProcess.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// An item is one flag byte, 80 bytes of key and then the payload, which leaves 256 - 80 - 1 = 175
// bytes.
constexpr int kItem = 256;
constexpr int kKey = 80;

struct SlotState
{
    // More than one means two writers each appended the same key instead of sharing a slot.
    int slotCount = 0;
    bool live = false;
    QByteArray payload;
};

// Reads the file into one state per key. Deleted slots have to be handed over too, since a deleted
// key must still hold exactly one slot. If a key has several, the last one gives the state and the
// count gives them away.
QHash<QByteArray, SlotState> slotsOnDisk(const QString& path)
{
    QHash<QByteArray, SlotState> states;
    QString error;
    const auto collect = [&](const char* item, void*) {
        SlotState& state = states[RecordStore::keyOf(item + 1, kKey)];
        ++state.slotCount;
        state.live = item[0] != 0;
        // The payload ends at its first zero byte or, if it fills its room, after 175 bytes; the
        // bound keeps the read inside the item.
        state.payload = QByteArray(item + 1 + kKey, qsizetype(::strnlen(item + 1 + kKey, kItem - kKey - 1)));
        return true;
    };
    EXPECT_TRUE(RecordStore::readAllItems(error, path, kItem, collect, nullptr, 60, true)) << error.toStdString();
    return states;
}

// Eight writers add, update and delete overlapping keys of one file while
// three scanners read it; then each writer settles the keys it owns.
TEST(ConcurrencyTest, WritersAndScannersKeepOneSlotPerKeyAndTheLastConfirmedState)
{
    TempProfile dir;
    const QString path = dir.filePath(QStringLiteral("shared.grp"));
    constexpr int kWriters = 8;
    constexpr int kKeys = 40;
    const QString keys = QString::number(kKeys);

    std::vector<std::unique_ptr<WorkerProcess>> scanners;
    for (int i = 0; i < 3; ++i) {
        // The scanners start ahead of the writers, so they are reading from the first writes on.
        scanners.push_back(std::make_unique<WorkerProcess>(QStringList { QStringLiteral("scanner"), path }));
        ASSERT_TRUE(scanners.back()->started());
    }
    std::vector<std::unique_ptr<WorkerProcess>> writers;
    for (int id = 0; id < kWriters; ++id) {
        writers.push_back(std::make_unique<WorkerProcess>(QStringList { QStringLiteral("writer"), path,
            QString::number(id), QString::number(kWriters), keys, QStringLiteral("150") }));
        ASSERT_TRUE(writers.back()->started());
    }
    // Every writer has finished its share of the free-for-all.
    for (auto& writer : writers)
        ASSERT_EQ(writer->readLine(), "phase1");
    // No writer may settle its keys until the last one has left the free-for-all. Otherwise a slow
    // writer could still change a key whose owner had already confirmed its final state.
    for (auto& writer : writers)
        writer->writeLine("go");

    QHash<QByteArray, SlotState> expected;
    for (auto& writer : writers) {
        // A line reads "confirmed", the key, the state and, for a live key, the payload. The
        // fourth word is looked at just for live keys. A later line for the same key replaces the
        // earlier one.
        for (QByteArray line = writer->readLine(); line != "done"; line = writer->readLine()) {
            ASSERT_TRUE(line.startsWith("confirmed ")) << line.constData();
            const QList<QByteArray> words = line.split(' ');
            SlotState& state = expected[words[1]];
            state.slotCount = 1;
            state.live = words[2] == "live";
            state.payload = state.live ? words[3] : QByteArray();
        }
        EXPECT_EQ(writer->exitCode(), 0);
    }
    for (auto& scanner : scanners) {
        // Closing its input tells a scanner to stop and report, which it does once the writers are
        // through.
        scanner->closeStdin();
        EXPECT_TRUE(scanner->readLine().startsWith("scans ")) << "a scanner saw a damaged file";
        EXPECT_EQ(scanner->exitCode(), 0);
    }

    // The confirmed lines of the eight writers together have to cover the forty keys, or the
    // comparison below would miss some.
    ASSERT_EQ(expected.size(), kKeys);
    EXPECT_EQ(fileBytes(path).size() % kItem, 0);
    const QHash<QByteArray, SlotState> onDisk = slotsOnDisk(path);
    ASSERT_EQ(onDisk.size(), kKeys);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        SCOPED_TRACE(it.key().constData());
        // A key that is not on disk yields a default state with a slotCount of 0, so it fails the
        // next check.
        const SlotState& disk = onDisk.value(it.key());
        EXPECT_EQ(disk.slotCount, 1);
        EXPECT_EQ(disk.live, it->live);
        // What a deleted slot still holds in its payload is left open.
        if (it->live) {
            EXPECT_EQ(disk.payload, it->payload);
        }
    }
}

// A writer killed in the middle of its work loses nothing it confirmed.
TEST(ConcurrencyTest, KilledWriterLosesNothingItConfirmed)
{
    TempProfile dir;
    const QString folder = dir.filePath(QStringLiteral("contacts"));
    QStringList confirmed;
    {
        WorkerProcess writer({ QStringLiteral("contacts"), folder });
        ASSERT_TRUE(writer.started());
        // Stopping after 25 confirmations leaves the writer in full flow, so the kill can hit it
        // at any point of a later write.
        while (confirmed.size() < 25) {
            const QByteArray line = writer.readLine();
            ASSERT_TRUE(line.startsWith("confirmed ")) << line.constData();
            // The word "confirmed" and the blank after it take ten characters; the rest of the
            // line is the name.
            confirmed << QString::fromUtf8(line.mid(10));
        }
        writer.kill();
        // The load below must not start while the writer might still hold a lock or finish a
        // write.
        writer.wait();
    }
    MessageRecorder messages;
    RecordStore::dropAllItemIndexes();
    AllContacts contacts;
    AllGroups groups;
    qm::Notices notices;
    ASSERT_TRUE(loadAddressBook(folder, contacts, groups, notices));
    const ContactGroup* team = groups.find(QStringLiteral("Team"));
    ASSERT_TRUE(team);
    for (const QString& name : std::as_const(confirmed)) {
        ASSERT_TRUE(contacts.contains(name)) << name.toStdString();
        // The name alone would not prove enough: a later field shows that the record's contents
        // arrived with it.
        EXPECT_EQ(contacts.find(name)->Extra1, QStringLiteral("round 1"));
        // A confirmation covers both files, the contact and its place in the group.
        EXPECT_TRUE(team->members.contains(name)) << name.toStdString();
    }
    // Whatever the kill cut short, the next writes stay slot-aligned.
    auto fields = std::make_unique<ContactRecord>();
    fields->Name = QStringLiteral("After the crash");
    ContactRecord* next = saveContact(folder, contacts, std::move(fields), notices);
    groups.find(QStringLiteral("Team"))->addContact(next, folder, notices);
    // A write cut short could leave part of an item at the end. Appending behind it would shift
    // every later item, and the size would no longer divide evenly.
    EXPECT_EQ(fileBytes(allContactsFilePath(folder)).size() % ContactRecord::kItemSize, 0);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/Team.grp")).size() % ContactGroup::kItemSize, 0);
    EXPECT_EQ(notices.size(), 0);
    EXPECT_EQ(messages.count(), 0);
    releaseAddressBook(contacts, groups);
    RecordStore::dropAllItemIndexes();
}

// Writers that never pause: a waiting scan must get its turn when a writer
// lets go, not only when a poll happens to find the file free.
TEST(ConcurrencyTest, ScanGetsItsTurnUnderContinuousWriters)
{
    TempProfile dir;
    const QString path = dir.filePath(QStringLiteral("busy.grp"));
    constexpr int kWriters = 8;
    std::vector<std::unique_ptr<WorkerProcess>> writers;
    for (int id = 0; id < kWriters; ++id) {
        writers.push_back(
            std::make_unique<WorkerProcess>(QStringList { QStringLiteral("hammer"), path, QString::number(id) }));
        ASSERT_TRUE(writers.back()->started());
    }
    // Timing starts once the eight writers are at work, so no scan gets an easy turn on an idle
    // file.
    for (auto& writer : writers)
        ASSERT_EQ(writer->readLine(), "started");

    std::chrono::milliseconds longest { 0 };
    for (int scan = 0; scan < 20; ++scan) {
        // The pause spreads the scans out, so they meet the writers at different moments.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        QString error;
        int items = 0;
        // The callback counts the item and then returns true by way of the comma operator.
        EXPECT_TRUE(RecordStore::readAllItems(
            error, path, kItem, [&](const char*, void*) { return ++items, true; }, nullptr, 60, false))
            << error.toStdString();
        const auto took
            = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        longest = std::max(longest, took);
        // The limit applies to each scan by itself, so one that starves cannot hide behind
        // nineteen quick ones.
        EXPECT_LT(took, std::chrono::seconds(5)) << "scan " << scan;
        EXPECT_GT(items, 0);
    }
    std::printf("longest of 20 scans under %d writers: %lld ms\n", kWriters, static_cast<long long>(longest.count()));
    for (auto& writer : writers) {
        writer->closeStdin();
        const QByteArray line = writer->readLine();
        EXPECT_TRUE(line.startsWith("writes ")) << line.constData();
        // The count follows "writes " at position 7. Without it, writers that had stalled would
        // make the scans look fast.
        EXPECT_GT(line.mid(7).toInt(), 1) << "the writers kept writing meanwhile";
        EXPECT_EQ(writer->exitCode(), 0);
    }
}

} // namespace

// Live slots per key, read from the file's bytes one slot at a time.
static QHash<QByteArray, int> liveSlotsPerKey(const QByteArray& bytes, int itemSize)
{
    QHash<QByteArray, int> live;
    // Only whole slots are looked at; a remainder shorter than an item at the end is passed over.
    for (qsizetype at = 0; at + itemSize <= bytes.size(); at += itemSize) {
        // Deleted slots are not counted, so a key with one deleted and one live slot still gives
        // 1.
        if (bytes[at] != 0)
            ++live[RecordStore::keyOf(bytes.constData() + at + 1, ContactRecord::kKeyLength)];
    }
    return live;
}

// Loads that read the all-contacts file in a few large reads, beside two
// writers that are killed mid-stream, see every contact that was there and
// every contact a writer confirmed; the index the last load kept puts this
// process's writes where they belong.
TEST(ConcurrencyTest, LoadsBesideKilledWritersSeeEveryConfirmedContact)
{
    TempProfile dir;
    const QString folder = dir.filePath(QStringLiteral("contacts"));
    QDir().mkpath(folder);
    const QString allPath = allContactsFilePath(folder);
    // More than one read's worth of contacts laid by hand.
    const int laid = int(RecordStore::kScanChunkBytes / ContactRecord::kItemSize) + 50;
    QByteArray bytes;
    for (int i = 0; i < laid; ++i) {
        QByteArray item(ContactRecord::kItemSize, '\0');
        // Slots 4, 9, 14 and so on are laid as deleted, so a load has to leave them out and a save
        // can revive one.
        item[0] = char(i % 5 == 4 ? 0 : 1);
        const QByteArray name = "Laid " + QByteArray::number(i);
        // The name replaces as many zero bytes as it has letters, so the item keeps its size.
        item.replace(ContactRecord::kNameOffset, name.size(), name);
        bytes += item;
    }
    setFileBytes(allPath, bytes);
    // One slot in each full five is deleted. With 12 laid, slots 4 and 9 are, and 12 - 12 / 5 = 10
    // stay live.
    const int laidLive = laid - laid / 5;

    MessageRecorder messages;
    QStringList confirmed;
    {
        WorkerProcess first({ QStringLiteral("contacts"), folder, QStringLiteral("North"), QStringLiteral("N") });
        WorkerProcess second({ QStringLiteral("contacts"), folder, QStringLiteral("South"), QStringLiteral("S") });
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(second.started());
        qsizetype seen = 0;
        for (int round = 0; round < 20; ++round) {
            // One line is taken from each writer per round, so both have confirmed equally many
            // contacts when a load is made.
            for (WorkerProcess* writer : { &first, &second }) {
                const QByteArray line = writer->readLine();
                ASSERT_TRUE(line.startsWith("confirmed ")) << line.constData();
                confirmed << QString::fromUtf8(line.mid(10));
            }
            // Loads happen in rounds 0, 5, 10 and 15, while both writers go on.
            if (round % 5 != 0)
                continue;
            RecordStore::dropAllItemIndexes();
            AllContacts contacts;
            AllGroups groups;
            qm::Notices notices;
            ASSERT_TRUE(loadAddressBook(folder, contacts, groups, notices, LoadMode::TidyForWrites));
            // A writer may be ahead of the lines read so far, so the load can find more contacts
            // than confirmed but not fewer. After round 0 that means at least the laid ones plus
            // two.
            EXPECT_GE(contacts.size(), laidLive + confirmed.size()) << "round " << round;
            EXPECT_GE(contacts.size(), seen);
            seen = contacts.size();
            releaseAddressBook(contacts, groups);
        }
        first.kill();
        second.kill();
        // Both processes have to be gone before the last load, because the sizes compared below
        // allow for this process's writes alone.
        first.wait();
        second.wait();
    }

    RecordStore::dropAllItemIndexes();
    AllContacts contacts;
    AllGroups groups;
    qm::Notices notices;
    ASSERT_TRUE(loadAddressBook(folder, contacts, groups, notices, LoadMode::TidyForWrites));
    // The saves below depend on this index to find their slots.
    ASSERT_TRUE(RecordStore::hasItemIndex(allPath));
    for (int i = 0; i < laid; ++i)
        EXPECT_EQ(contacts.contains(QStringLiteral("Laid %1").arg(i)), i % 5 != 4) << i;
    for (const QString& name : std::as_const(confirmed))
        EXPECT_TRUE(contacts.contains(name)) << name.toStdString();

    // A contact a writer appended is rewritten in its slot, a deleted laid
    // one revived in its slot, a new one appended once.
    const qsizetype before = fileBytes(allPath).size() / ContactRecord::kItemSize * ContactRecord::kItemSize;
    for (const QString& name : { confirmed.last(), QStringLiteral("Laid 4"), QStringLiteral("Brand new") }) {
        auto fields = std::make_unique<ContactRecord>();
        fields->Name = name;
        fields->Phone = QStringLiteral("+9");
        saveContact(folder, contacts, std::move(fields), notices);
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.value(0).text.toStdString();
    const QByteArray after = fileBytes(allPath);
    // Three saves add just one item, because two of the names already have a slot.
    EXPECT_EQ(after.size(), before + ContactRecord::kItemSize);
    const QHash<QByteArray, int> live = liveSlotsPerKey(after, ContactRecord::kItemSize);
    for (auto it = live.constBegin(); it != live.constEnd(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().constData();
    // The loop above sees just the keys it finds, so this checks that "Laid 4" is among them.
    EXPECT_EQ(live.value("Laid 4"), 1);
    // Slot 4 starts at byte 4 * 512 = 2048, and its flag byte was laid as 0.
    EXPECT_EQ(after.at(4 * ContactRecord::kItemSize), 1) << "revived in its old slot";
    EXPECT_EQ(messages.count(), 0);
    releaseAddressBook(contacts, groups);
    RecordStore::dropAllItemIndexes();
}

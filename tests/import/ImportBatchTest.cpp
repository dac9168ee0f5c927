// The import's batches against the store files: the same bytes as one write
// per row, and, with real processes, a kill in the middle of an import and
// other programs adding contacts beside it.
#include "FaultIo.h"
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WorkerProcess.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"
#include "import/ContactUpdate.h"
#include "import/ImportJournal.h"
#include "import/ImportPlan.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace qm::import;

constexpr int kContactSize = 512;
constexpr int kMemberSize = 256;
constexpr int kKeyLength = 80;

const QString kGroup = QStringLiteral("Imported");

QString personName(int i)
{
    return QStringLiteral("Person %1").arg(i, 5, 10, QLatin1Char('0'));
}

// A store file read by hand: whole slots only, the keys of its live seen.
struct StoreSlots
{
    qint64 length = 0;
    QList<QByteArray> live;
    QSet<QByteArray> keys;
    int repeated = 0; // keys found in more than one slot
};

StoreSlots slotsOf(const QString& path, int itemSize)
{
    StoreSlots seen;
    const QByteArray bytes = readBytes(path);
    seen.length = bytes.size();
    for (qsizetype at = 0; at + itemSize <= bytes.size(); at += itemSize) {
        const QByteArray key = RecordStore::keyOf(bytes.constData() + at + 1, kKeyLength);
        if (seen.keys.contains(key))
            ++seen.repeated;
        seen.keys.insert(key);
        if (bytes[at] != 0)
            seen.live.append(key);
    }
    return seen;
}

ConvertedRow row(int number, const char* name, const char* phone)
{
    ConvertedRow r;
    r.row = number;
    r.entry.Name = QString::fromUtf8(name);
    r.entry.Phone = QString::fromUtf8(phone);
    return r;
}

// One address book in a folder of its own.
struct Book
{
    explicit Book(const QString& path) : folder(path)
    {
        qm::Notices notices;
        EXPECT_TRUE(loadAddressBook(folder, contacts, groups, notices));
        saveGroup(folder, groups, std::make_unique<ContactGroup>(kGroup), notices);
        EXPECT_TRUE(notices.isEmpty());
    }
    ~Book() { releaseAddressBook(contacts, groups); }
    ContactGroup* group() const { return groups.find(kGroup); }

    QString folder;
    AllContacts contacts;
    AllGroups groups;
};

TEST(ImportBatchTest, BatchesLeaveTheFilesThatOneWritePerRowLeaves)
{
    TempProfile dir;
    MessageRecorder messages;
    Book batched(dir.filePath(QStringLiteral("batched")));
    Book single(dir.filePath(QStringLiteral("single")));
    for (Book* book : { &batched, &single }) {
        qm::Notices notices;
        for (const auto& [name, phone] : { std::pair { "Anna", "+611" }, { "Bo", "+612" }, { "Gone", "+613" } }) {
            auto c = std::make_unique<ContactRecord>();
            c->Name = QLatin1String(name);
            c->Phone = QLatin1String(phone);
            book->group()->addContact(
                saveContact(book->folder, book->contacts, std::move(c), notices), book->folder, notices);
        }
        deleteContact(book->folder, book->contacts, book->groups, book->contacts.find(QStringLiteral("Gone")), notices);
        ASSERT_TRUE(notices.isEmpty());
        // An append cut short by a crash, in both files.
        for (const QString& path : { allContactsFilePath(book->folder), book->group()->filePath(book->folder) }) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(QByteArray(100, 'x'));
        }
    }
    ASSERT_EQ(readBytes(allContactsFilePath(batched.folder)), readBytes(allContactsFilePath(single.folder)));

    // New rows, a revived contact, an update, in batches of two.
    const auto planFor = [](Book& book) {
        ImportPlan plan = planImport({ row(2, "Cy", "+614"), row(3, "Gone", "+615"), row(4, "Bo", "+619"),
                                         row(5, "Dee", "+616"), row(6, "Eve", "+617") },
            book.contacts, {}, kGroup);
        plan.setOverwriteAll(true);
        return plan;
    };
    const ImportPlan plan = planFor(batched);
    ImportResult result;
    QString error;
    ASSERT_TRUE(writeImport(plan, batched.folder, batched.contacts, batched.groups, &result, &error, {}, 2))
        << error.toStdString();
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(result.updated, 1);
    EXPECT_TRUE(result.notices.isEmpty());

    qm::Notices notices;
    for (const PlannedRow& r : planFor(single).rows) {
        if (!ImportPlan::writes(r))
            continue;
        if (r.action == RowAction::Add) {
            ContactRecord* held = saveContact(
                single.folder, single.contacts, std::make_unique<ContactRecord>(newContact(r.entry)), notices);
            single.group()->addContact(held, single.folder, notices);
        } else {
            ContactRecord* existing = single.contacts.find(r.entry.Name);
            applyUpdate(*existing, r.update);
            writeContact(single.folder, *existing, notices);
        }
    }
    ASSERT_TRUE(notices.isEmpty());

    const QByteArray contactsBytes = readBytes(allContactsFilePath(batched.folder));
    EXPECT_EQ(contactsBytes, readBytes(allContactsFilePath(single.folder)));
    EXPECT_EQ(readBytes(batched.group()->filePath(batched.folder)), readBytes(single.group()->filePath(single.folder)));
    // Gone lives again in its third slot; the partial slot is gone.
    EXPECT_EQ(contactsBytes.size(), 6 * kContactSize);
    EXPECT_EQ(slotsOf(allContactsFilePath(batched.folder), kContactSize).live,
        (QList<QByteArray> { "Anna", "Bo", "Gone", "Cy", "Dee", "Eve" }));
}

// A stop between batches: the batches before it are in the files and
// counted, nothing after it, and undo takes back just what was written.
TEST(ImportBatchTest, AStopBetweenBatchesKeepsTheBatchesBeforeItAndUndoTakesThemBack)
{
    TempProfile dir;
    MessageRecorder messages;
    Book book(dir.filePath(QStringLiteral("book")));
    const QByteArray contactsBefore = readBytes(allContactsFilePath(book.folder));
    std::vector<ConvertedRow> rows;
    for (int i = 0; i < 7; ++i) {
        rows.push_back(row(i + 2, "", "+61412000000"));
        rows.back().entry.Name = personName(i);
    }
    const ImportPlan plan = planImport(std::move(rows), book.contacts, {}, kGroup);
    ImportResult result;
    QString error;
    QList<int> reported;
    ASSERT_TRUE(writeImport(
        plan, book.folder, book.contacts, book.groups, &result, &error,
        [&](int done, int total) {
            reported << done << total;
            return done < 4;
        },
        2));
    EXPECT_EQ(reported, (QList<int> { 2, 7, 4, 7 }));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.added, 4);
    EXPECT_EQ(slotsOf(allContactsFilePath(book.folder), kContactSize).live,
        (QList<QByteArray> { "Person 00000", "Person 00001", "Person 00002", "Person 00003" }));
    EXPECT_EQ(slotsOf(book.group()->filePath(book.folder), kMemberSize).live.size(), 4);
    EXPECT_EQ(book.group()->members.size(), 4);

    ASSERT_TRUE(hasUndoableImport(book.folder));
    UndoResult undone;
    ASSERT_TRUE(undoLastImport(book.folder, book.contacts, book.groups, &undone, &error)) << error.toStdString();
    EXPECT_EQ(undone.removed, 4);
    EXPECT_EQ(readBytes(allContactsFilePath(book.folder)), contactsBefore);
    EXPECT_EQ(readBytes(book.group()->filePath(book.folder)), QByteArray());
}

// Refuses the first open for writing of the all-contacts file.
class FirstContactsWriteFails : public FaultIo
{
public:
    int open(const QByteArray& path, bool writable) override
    {
        if (writable && path.endsWith(".all_grp") && !m_failed) {
            m_failed = true;
            return RecordStore::kOpenFailed;
        }
        return FaultIo::open(path, writable);
    }

private:
    bool m_failed = false;
};

// A batch whose contacts could not be written puts none of them into the
// group and counts none of them; the batches after it still land.
TEST(ImportBatchTest, ABatchWhoseContactsFailAddsNoMembersAndIsNotCounted)
{
    TempProfile dir;
    MessageRecorder messages;
    Book book(dir.filePath(QStringLiteral("book")));
    std::vector<ConvertedRow> rows;
    for (int i = 0; i < 6; ++i) {
        rows.push_back(row(i + 2, "", "+61412000000"));
        rows.back().entry.Name = personName(i);
    }
    const ImportPlan plan = planImport(std::move(rows), book.contacts, {}, kGroup);
    ImportResult result;
    QString error;
    FirstContactsWriteFails io;
    {
        ScopedRecordIo scoped(io);
        ASSERT_TRUE(writeImport(plan, book.folder, book.contacts, book.groups, &result, &error, {}, 2))
            << error.toStdString();
    }
    EXPECT_EQ(result.notices.size(), 1);
    EXPECT_EQ(result.added, 4);
    const QList<QByteArray> landed { "Person 00002", "Person 00003", "Person 00004", "Person 00005" };
    EXPECT_EQ(slotsOf(allContactsFilePath(book.folder), kContactSize).live, landed);
    EXPECT_EQ(slotsOf(book.group()->filePath(book.folder), kMemberSize).live, landed);
    EXPECT_EQ(book.group()->members.size(), 4);
    EXPECT_FALSE(book.group()->members.contains(personName(0)));
}

// The files after a kill: whole, one slot per key, every member a contact.
void expectWholeFiles(const QString& folder, QSet<QByteArray>* contactsOut, QSet<QByteArray>* membersOut)
{
    const StoreSlots contacts = slotsOf(allContactsFilePath(folder), kContactSize);
    const StoreSlots members = slotsOf(folder + QStringLiteral("/Imported.grp"), kMemberSize);
    EXPECT_EQ(contacts.length % kContactSize, 0);
    EXPECT_EQ(members.length % kMemberSize, 0);
    EXPECT_EQ(contacts.repeated, 0);
    EXPECT_EQ(members.repeated, 0);
    EXPECT_EQ(contacts.live.size(), contacts.keys.size());
    for (const QByteArray& member : members.live)
        EXPECT_TRUE(contacts.keys.contains(member)) << member.constData();
    *contactsOut = contacts.keys;
    *membersOut = QSet<QByteArray>(members.live.cbegin(), members.live.cend());
}

TEST(ImportCrashTest, AKillInTheMiddleLeavesWholeFilesWithEveryConfirmedBatch)
{
    constexpr int kRows = 4000;
    constexpr int kBatch = 500;
    for (const int killAfter : { 1, 3, 6 }) {
        SCOPED_TRACE(killAfter);
        TempProfile dir;
        const QString folder = dir.filePath(QStringLiteral("book"));
        int confirmed = 0;
        {
            WorkerProcess importer(IMPORT_WORKER,
                { folder, kGroup, QString::number(kRows), QString::number(kBatch), QStringLiteral("step") });
            ASSERT_TRUE(importer.started());
            for (int batch = 1; batch <= killAfter; ++batch) {
                const QByteArray line = importer.readLine();
                ASSERT_EQ(line, "done " + QByteArray::number(batch * kBatch));
                confirmed = batch * kBatch;
                importer.writeLine("go");
            }
            // The next batch is under way.
            importer.kill();
            importer.wait();
        }
        QSet<QByteArray> contacts;
        QSet<QByteArray> members;
        expectWholeFiles(folder, &contacts, &members);
        for (int i = 0; i < confirmed; ++i) {
            const QByteArray name = personName(i).toUtf8();
            ASSERT_TRUE(contacts.contains(name)) << name.constData();
            ASSERT_TRUE(members.contains(name)) << name.constData();
        }
        // At most the batch in flight besides the confirmed ones.
        EXPECT_LE(contacts.size(), confirmed + kBatch);
        // An import cut short cannot be undone, and the book loads cleanly.
        EXPECT_FALSE(hasUndoableImport(folder));
        AllContacts loaded;
        AllGroups groups;
        qm::Notices notices;
        EXPECT_TRUE(loadAddressBook(folder, loaded, groups, notices));
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(loaded.size(), contacts.size());
        releaseAddressBook(loaded, groups);
        RecordStore::dropAllItemIndexes();
    }
}

// quillmoor-cli adds contacts to the group, some of them names the import
// has yet to write, while the import runs batch by batch.
TEST(ImportCrashTest, OtherProgramsAddingContactsBesideTheImportLoseNothing)
{
    constexpr int kRows = 3000;
    constexpr int kBatch = 500;
    TempProfile dir;
    const QString folder = dir.filePath(QStringLiteral("book"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    // Each with whether it must succeed: a name the import may have written
    // first is refused as taken, which is right too.
    std::vector<std::pair<std::unique_ptr<QProcess>, bool>> adders;
    QStringList others;
    const auto add = [&](const QString& name, int n, bool mustSucceed) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(QStringLiteral(QUILLMOOR_CLI),
            { QStringLiteral("--contacts-folder"), folder, QStringLiteral("contacts"), QStringLiteral("add"), name,
                QStringLiteral("--phone"), QStringLiteral("+61400%1").arg(n, 6, 10, QLatin1Char('0')),
                QStringLiteral("--group"), kGroup });
        adders.emplace_back(std::move(process), mustSucceed);
    };

    WorkerProcess importer(
        IMPORT_WORKER, { folder, kGroup, QString::number(kRows), QString::number(kBatch), QStringLiteral("step") });
    ASSERT_TRUE(importer.started());
    for (int batch = 1;; ++batch) {
        const QByteArray line = importer.readLine();
        if (line.startsWith("finished"))
            break;
        ASSERT_EQ(line, "done " + QByteArray::number(batch * kBatch));
        // After odd batches the import waits until the others are done, so
        // that its index is sure to be out of date; after even ones they race.
        const bool wait = batch % 2 == 1;
        const std::size_t first = adders.size();
        for (int j = 0; j < 3; ++j) {
            others << QStringLiteral("Other %1-%2").arg(batch).arg(j);
            add(others.last(), batch * 10 + j, true);
        }
        // A name of the next batch, added before the import gets to it.
        if ((batch + 1) * kBatch <= kRows)
            add(personName(batch * kBatch + 10), batch, wait);
        for (std::size_t i = first; wait && i < adders.size(); ++i)
            ASSERT_TRUE(adders[i].first->waitForFinished(60000));
        importer.writeLine("go");
    }
    EXPECT_EQ(importer.exitCode(), 0);
    for (const auto& [process, mustSucceed] : adders) {
        if (process->state() != QProcess::NotRunning) {
            ASSERT_TRUE(process->waitForFinished(60000));
        }
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        if (mustSucceed) {
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
        }
    }

    QSet<QByteArray> contacts;
    QSet<QByteArray> members;
    expectWholeFiles(folder, &contacts, &members);
    QStringList everyone = others;
    for (int i = 0; i < kRows; ++i)
        everyone << personName(i);
    for (const QString& name : std::as_const(everyone)) {
        EXPECT_TRUE(contacts.contains(name.toUtf8())) << name.toStdString();
        EXPECT_TRUE(members.contains(name.toUtf8())) << name.toStdString();
    }
    EXPECT_EQ(contacts.size(), everyone.size());
}

} // namespace

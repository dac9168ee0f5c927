// The write step of an import and its undo, on real store files: undo puts
// back the files byte for byte, or refuses when they changed since.
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"
#include "base/PosixFile.h"
#include "import/ImportJournal.h"
#include "import/ImportText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

using namespace qm::import;

// Builds a row as the conversion step would hand it over. Extra[0] is the field that ends up as
// Extra1 of the contact, so the two are counted from 0 and from 1.
ConvertedRow row(int number, const char* name, const char* phone, const char* extra1 = "")
{
    ConvertedRow r;
    r.row = number;
    r.entry.Name = QString::fromUtf8(name);
    r.entry.Phone = QString::fromUtf8(phone);
    r.entry.Extra[0] = QString::fromUtf8(extra1);
    return r;
}

// Every file of the contacts folder with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    // A map sorted by name, so two snapshots are equal only when the same names hold the same
    // bytes. QDir::Files leaves out folders, and hidden files are not listed either.
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        files[name] = readBytes(dir.filePath(name));
    return files;
}

// Gives each test a store folder of its own with Anna and Bo alive, Gone deleted and the personal
// group holding the two that are left. Tests compare snapshots of the folder taken before and
// after, and call reload() where they want to see what the files hold rather than what is in
// memory.
class ImportUndoTest : public ::testing::Test
{
protected:
    ImportUndoTest()
    {
        // The load sits in a void method because ASSERT_TRUE cannot be used in a constructor. A
        // failed assertion leaves load() only; the constructor carries on.
        load();
        // An address book with a history: two contacts, one of them deleted
        // (its slot stays in the file), and members in the group.
        qm::Notices notices;
        for (const auto& [name, phone] :
            { std::pair { "Anna", "+611" }, std::pair { "Bo", "+612" }, std::pair { "Gone", "+613" } }) {
            auto c = std::make_unique<ContactRecord>();
            c->Name = QLatin1String(name);
            c->Phone = QLatin1String(phone);
            c->setExtra(1, QStringLiteral("VIC"));
            group()->addContact(saveContact(m_folder, m_contacts, std::move(c), notices), m_folder, notices);
        }
        deleteContact(m_folder, m_contacts, m_groups, m_contacts.find(QStringLiteral("Gone")), notices);
        EXPECT_TRUE(notices.isEmpty());
        // Starts each test from what was read back from disk, with nothing left over in memory
        // from building the book.
        reload();
    }
    ~ImportUndoTest() override
    {
        // The item indexes are dropped through a static call, so they are not tied to this
        // fixture's members and have to be cleared by hand before the next test.
        releaseAddressBook(m_contacts, m_groups);
        RecordStore::dropAllItemIndexes();
    }

    void load()
    {
        qm::Notices notices;
        ASSERT_TRUE(loadAddressBook(m_folder, m_contacts, m_groups, notices));
    }
    // As another run of the program would see the files.
    void reload()
    {
        releaseAddressBook(m_contacts, m_groups);
        RecordStore::dropAllItemIndexes();
        load();
    }
    // Looked up anew on each call, because reload() releases the groups and a pointer kept across
    // it would no longer be valid.
    ContactGroup* group() const { return m_groups.find(kPersonalGroupName); }

    // Plans against the contacts in memory at this moment, so which rows count as known names
    // depends on what earlier imports in the same test left there. The checks are EXPECT and not
    // ASSERT because the method returns a value.
    ImportResult import(std::vector<ConvertedRow> rows, bool overwrite)
    {
        ImportPlan plan = planImport(std::move(rows), m_contacts, { QStringLiteral("State") }, kPersonalGroupName);
        plan.setOverwriteAll(overwrite);
        ImportResult result;
        QString error;
        EXPECT_TRUE(writeImport(plan, m_folder, m_contacts, m_groups, &result, &error)) << error.toStdString();
        EXPECT_TRUE(result.notices.isEmpty());
        return result;
    }

    bool undo(UndoResult* result, QString* error)
    {
        return undoLastImport(m_folder, m_contacts, m_groups, result, error);
    }

    // The order of the members matters: m_folder is made from m_dir, and m_dir, declared first, is
    // destroyed last, after everything that works on the folder.
    TempProfile m_dir;
    QString m_folder = m_dir.filePath(QStringLiteral("book"));
    AllContacts m_contacts;
    AllGroups m_groups;
    MessageRecorder m_messages;
};

TEST_F(ImportUndoTest, UndoOfNewContactsGivesTheFilesBackByteForByte)
{
    const auto before = folderBytes(m_folder);
    // "Gone" comes back to life in its old slot; the others are appended.
    const ImportResult result
        = import({ row(2, "Cy", "+614"), row(3, "Gone", "+615"), row(4, "Dee", "+616"), row(5, "Bad", "0") }, false);
    // Of the four rows Cy, Gone and Dee are added, and Bad is refused for its phone "0": 3 + 1.
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.refused, 1);
    // Without a visible change here, the comparison with the same snapshot after the undo would
    // prove nothing.
    EXPECT_NE(folderBytes(m_folder), before);
    EXPECT_TRUE(hasUndoableImport(m_folder));

    reload(); // undo works in a later run of the program too
    ASSERT_TRUE(m_contacts.find(QStringLiteral("Gone")));
    UndoResult undone;
    QString error;
    ASSERT_TRUE(undo(&undone, &error)) << error.toStdString();
    // Gone counts as removed, not restored, although its record went into an old slot: to the user
    // it was a new contact. So 3 and 0, not 2 and 1.
    EXPECT_EQ(undone.removed, 3);
    EXPECT_EQ(undone.restored, 0);
    // The journal is gone with the import.
    EXPECT_EQ(folderBytes(m_folder), before);
    EXPECT_FALSE(m_contacts.find(QStringLiteral("Cy")));
    EXPECT_FALSE(group()->members.contains(QStringLiteral("Dee")));
    // Anna and Bo. This checks the memory before the reload below, as undo has to bring both the
    // files and the loaded book back.
    EXPECT_EQ(m_contacts.size(), 2);

    // What is in memory is what the files hold.
    reload();
    EXPECT_EQ(m_contacts.size(), 2);
    EXPECT_EQ(group()->members.size(), 2);
    // An undo uses up the journal, so a second one finds nothing and says so through the error
    // text. The recorder stays empty all the while.
    EXPECT_FALSE(undo(&undone, &error));
    EXPECT_EQ(error, qm::importtext::kNothingToUndo);
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(ImportUndoTest, UndoOfAnOverwriteRestoresTheOriginalFields)
{
    const auto before = folderBytes(m_folder);
    // Anna is known and overwriting is on, so she is updated; Eve is new and is added. One undo
    // then has to deal with both kinds of change.
    const ImportResult result = import({ row(2, "Anna", "+619", "NSW"), row(3, "Eve", "+617") }, true);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(m_contacts.find(QStringLiteral("Anna"))->Phone, QStringLiteral("+619"));
    EXPECT_EQ(m_contacts.find(QStringLiteral("Anna"))->Extra1, QStringLiteral("NSW"));

    UndoResult undone;
    QString error;
    ASSERT_TRUE(undo(&undone, &error)) << error.toStdString();
    EXPECT_EQ(undone.restored, 1);
    EXPECT_EQ(undone.removed, 1);
    // Fetched again after the undo, so that the test does not rely on the record object having
    // survived it.
    const ContactRecord* anna = m_contacts.find(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->Phone, QStringLiteral("+611"));
    EXPECT_EQ(anna->Extra1, QStringLiteral("VIC"));
    EXPECT_EQ(folderBytes(m_folder), before);
    // The checks above looked at the memory; this one reads the phone from the files.
    reload();
    EXPECT_EQ(m_contacts.find(QStringLiteral("Anna"))->Phone, QStringLiteral("+611"));
}

TEST_F(ImportUndoTest, AnImportThatWritesNothingLeavesTheLastOneToUndo)
{
    import({ row(2, "Cy", "+614") }, false);
    // Kept to show below that the second import leaves the journal of the first one untouched,
    // down to the byte.
    const QByteArray journal = readBytes(journalPath(m_folder));
    // Both names are known and overwriting is off, so both rows are skipped, whether the phone
    // differs (Anna) or is the same (Bo).
    const ImportResult result = import({ row(2, "Anna", "+619"), row(3, "Bo", "+612") }, false);
    EXPECT_EQ(result.updated, 0);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(m_contacts.find(QStringLiteral("Anna"))->Phone, QStringLiteral("+611"));
    EXPECT_EQ(readBytes(journalPath(m_folder)), journal);
    UndoResult undone;
    QString error;
    ASSERT_TRUE(undo(&undone, &error)) << error.toStdString();
    // The one contact removed is Cy, from the first import.
    EXPECT_EQ(undone.removed, 1);
}

TEST_F(ImportUndoTest, UndoIsRefusedWhenTheContactsChangedSince)
{
    import({ row(2, "Cy", "+614") }, false);
    // Someone edits a contact afterwards, here or in another program.
    ContactRecord* bo = m_contacts.find(QStringLiteral("Bo"));
    // Setting the field changes the memory only. It is writeContact below that changes the file,
    // and the refusal rests on that.
    bo->Phone = QStringLiteral("+6199");
    qm::Notices notices;
    writeContact(m_folder, *bo, notices);
    const auto changed = folderBytes(m_folder);

    UndoResult undone;
    QString error;
    // A refusal must change nothing: the files stay as the edit left them, and the imported Cy
    // stays in memory.
    EXPECT_FALSE(undo(&undone, &error));
    EXPECT_EQ(error, qm::importtext::kUndoChanged);
    EXPECT_EQ(folderBytes(m_folder), changed);
    EXPECT_TRUE(m_contacts.find(QStringLiteral("Cy")));
}

TEST_F(ImportUndoTest, AJournalThatIsUnfinishedOrDamagedIsRefused)
{
    import({ row(2, "Cy", "+614") }, false);
    const QString path = journalPath(m_folder);
    const QByteArray journal = readBytes(path);
    const QJsonObject root = QJsonDocument::fromJson(journal).object();
    const auto files = folderBytes(m_folder);

    // This journal and the escaping one are copies of the real one with a single value altered, so
    // the refusal can come from that value alone.
    QJsonObject unfinished = root;
    unfinished.insert(QStringLiteral("finished"), false);
    // A journal must not be able to name a file outside the folder.
    QJsonObject escaping = root;
    QJsonArray storeFiles = escaping.value(QStringLiteral("files")).toArray();
    QJsonObject first = storeFiles[0].toObject();
    first.insert(QStringLiteral("name"), QStringLiteral("../outside"));
    storeFiles[0] = first;
    escaping.insert(QStringLiteral("files"), storeFiles);
    const std::pair<QByteArray, QString> journals[] = {
        { QJsonDocument(unfinished).toJson(), qm::importtext::kUndoUnfinished },
        { "{ broken", qm::importtext::kUndoUnreadable },
        { QJsonDocument(QJsonObject { { "format", 7 } }).toJson(), qm::importtext::kUndoUnreadable },
        { QJsonDocument(escaping).toJson(), qm::importtext::kUndoUnreadable },
    };
    for (const auto& [bytes, message] : journals) {
        // Each round replaces the whole journal, so the cases do not build on each other.
        writeBytes(path, bytes);
        EXPECT_FALSE(hasUndoableImport(m_folder));
        UndoResult undone;
        QString error;
        EXPECT_FALSE(undo(&undone, &error));
        EXPECT_EQ(error, message);
        // Compares the number of files and not their bytes, since the loop itself has just
        // rewritten the journal. A refused undo must neither delete the journal nor leave a new
        // file behind.
        EXPECT_EQ(folderBytes(m_folder).size(), files.size());
    }
    // With the real bytes back the import can be undone again, so the refused attempts did no
    // lasting harm to the stores.
    writeBytes(path, journal);
    EXPECT_TRUE(hasUndoableImport(m_folder));
}

// Undo would take back what another program wrote in the meantime, so it
// is refused.
TEST_F(ImportUndoTest, AnotherProgramsWriteDuringTheImportIsNeverUndone)
{
    // Two kinds of foreign write: Zed is a new name and adds a record, Bo is already in the file
    // and has his record changed.
    for (const char* other : { "Zed", "Bo" }) {
        SCOPED_TRACE(other);
        ImportPlan plan
            = planImport({ row(2, "Cy", "+614"), row(3, "Dee", "+615") }, m_contacts, {}, kPersonalGroupName);
        ImportResult result;
        QString error;
        // One row per batch, so that the other write comes between two.
        ASSERT_TRUE(writeImport(
            plan, m_folder, m_contacts, m_groups, &result, &error,
            [&](int done, int) {
                // With batches of one row, done is 1 after Cy and before Dee, so the other write
                // lands between the two. It goes through an address book object of its own, which
                // has not loaded the folder, as a separate program would.
                if (done == 1) {
                    AllContacts elsewhere;
                    auto c = std::make_unique<ContactRecord>();
                    c->Name = QLatin1String(other);
                    c->Phone = QStringLiteral("+6177");
                    qm::Notices notices;
                    saveContact(m_folder, elsewhere, std::move(c), notices);
                }
                return true;
            },
            1));
        // The import as a whole succeeded, yet it is not offered for undo, and asking anyway gives
        // the same refusal as an edit made afterwards.
        EXPECT_FALSE(hasUndoableImport(m_folder));
        UndoResult undone;
        EXPECT_FALSE(undo(&undone, &error));
        EXPECT_EQ(error, qm::importtext::kUndoChanged);
        reload();
        // Read from the files: the other program's phone is still there, and the import went on to
        // write Dee after it.
        EXPECT_EQ(m_contacts.find(QLatin1String(other))->Phone, QStringLiteral("+6177"));
        EXPECT_TRUE(m_contacts.find(QStringLiteral("Dee")));
        // Next round: the same rows, now all known.
        qm::Notices notices;
        // Takes both imported contacts out again, so that the plan of the second round adds them
        // once more.
        for (const char* name : { "Cy", "Dee" })
            deleteContact(m_folder, m_contacts, m_groups, m_contacts.find(QLatin1String(name)), notices);
    }
}

TEST_F(ImportUndoTest, UndoWaitsWhileAnotherProgramWrites)
{
    const auto before = folderBytes(m_folder);
    import({ row(2, "Cy", "+614") }, false);
    // Another program's write lock on the all-contacts file, for a moment.
    const QByteArray path = QFile::encodeName(allContactsFilePath(m_folder));
    // The lock is held by this same process, so it can hold up the undo only if it belongs to the
    // open file and not to the process.
    const int other = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(qm::posix::lockWholeFile(other, true), qm::posix::LockOutcome::Locked);
    // Closing the descriptor gives the lock up after 700 ms. The undo below starts while it is
    // still held and has to wait instead of failing at once.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ::close(other);
    });
    UndoResult undone;
    QString error;
    const bool ok = undo(&undone, &error);
    // Joined before the result is checked, because destroying a thread that is still joinable ends
    // the whole program.
    release.join();
    EXPECT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(folderBytes(m_folder), before);
}

TEST_F(ImportUndoTest, TheJournalIsWrittenBeforeTheFirstContact)
{
    // A folder where the journal cannot be written: nothing is imported.
    ASSERT_TRUE(QDir().mkpath(journalPath(m_folder)));
    ImportPlan plan = planImport({ row(2, "Cy", "+614") }, m_contacts, {}, kPersonalGroupName);
    // The folder standing in the journal's place does not show up in this snapshot, which lists
    // files only.
    const auto before = folderBytes(m_folder);
    ImportResult result;
    QString error;
    EXPECT_FALSE(writeImport(plan, m_folder, m_contacts, m_groups, &result, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Nothing was imported: "))) << error.toStdString();
    EXPECT_FALSE(m_contacts.find(QStringLiteral("Cy")));
    EXPECT_EQ(folderBytes(m_folder), before);

    // The group is changed after planning, so it is writeImport that looks it up. The journal
    // still cannot be written here, yet the error is about the group: that check comes first.
    plan.groupName = QStringLiteral("No such group");
    EXPECT_FALSE(writeImport(plan, m_folder, m_contacts, m_groups, &result, &error));
    EXPECT_EQ(error, QStringLiteral("No group named \"No such group\"."));
}

} // namespace

/*
 * Tests load, change and delete an address book in a temporary folder and judge the outcome by the
 * bytes of its files as well as by the records in memory. The fixture holds the contacts, the
 * groups, the notices a call hands back and the progress texts. A typical test lays its files,
 * loads them, makes a change and then loads again to see what reached the disk. Groups point at
 * records that the contacts own, so the two are filled and released together. Item indexes outlive
 * a single load and are dropped wherever a test must start from the disk.
 */
#include "addressbook/AddressBook.h"

#include "FaultIo.h"
#include "MessageRecorder.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/RecordStore.h"
#include "base/FileSystem.h"
#include "base/Progress.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Keeps every text the progress window is given.
class RecordingProgress : public qm::ProgressWindow
{
public:
    // The list belongs to the fixture and is not copied, so it has to outlive the window.
    explicit RecordingProgress(QStringList* texts) : m_texts(texts) { }
    void setText(const QString& text) override
    {
        m_text = text;
        m_texts->append(text);
    }
    QString text() const override { return m_text; }
    void showOnTop() override { }

private:
    QStringList* m_texts;
    QString m_text;
};

// Builds the bytes one contact takes in the all-contacts file. It goes through the record's own
// toItem, so the tests compare where items land and which fields they carry, not the layout
// itself.
QByteArray contactItem(const QString& name, const QString& phone)
{
    ContactRecord record;
    record.Name = name;
    record.Phone = phone;
    // The buffer starts out zeroed, so whatever toItem leaves alone compares as zero bytes.
    QByteArray item(ContactRecord::kItemSize, '\0');
    record.toItem(item.data());
    return item;
}

// Every open of one file fails.
class BrokenFileIo : public FaultIo
{
public:
    int open(const QByteArray& path, bool writable) override
    {
        // The match is on the end of the path, so the temporary folder in front of it does not
        // matter. Other files go through FaultIo as usual.
        return path.endsWith("/Broken.grp") ? -1 : FaultIo::open(path, writable);
    }
};

class AddressBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Indexes are kept per process, not per fixture, so one left by an earlier test could
        // otherwise steer this one.
        RecordStore::dropAllItemIndexes();
        // The factory captures this fixture, so TearDown has to take it out again before the
        // fixture goes away.
        qm::setProgressWindowFactory(
            [this](const QString&, QWidget*) { return std::make_unique<RecordingProgress>(&progress); });
        qm::showProgress(QStringLiteral("start"));
        // Drops what opening the window recorded, so a test can compare the whole list with the
        // texts of its own load.
        progress.clear();
    }
    void TearDown() override
    {
        qm::hideProgress();
        qm::setProgressWindowFactory(nullptr);
        releaseAddressBook(contacts, groups);
        RecordStore::dropAllItemIndexes();
    }
    QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }
    // Lays the all-contacts file by hand, replacing what was there. The order of the names is the
    // order of the slots, and each contact gets the phone "+1", which later byte comparisons count
    // on.
    void writeContacts(const QStringList& names)
    {
        QByteArray bytes;
        for (const QString& name : names)
            bytes += contactItem(name, QStringLiteral("+1"));
        QDir().mkpath(folder);
        setFileBytes(file(QStringLiteral("All Contacts.all_grp")), bytes);
    }
    // Loads as a fresh process would: no index and no records remain from before, so what a test
    // then sees came from the files. Notices are cleared and tell of this load alone, while
    // progress texts go on piling up. Tests look their records up again after calling it.
    bool load()
    {
        RecordStore::dropAllItemIndexes();
        releaseAddressBook(contacts, groups);
        notices.clear();
        return loadAddressBook(folder, contacts, groups, notices);
    }

    TempProfile dir;
    // Members are initialised in the order they are declared, so dir has to stay above folder.
    QString folder = dir.filePath(QStringLiteral("data/contacts"));
    // The core shows nothing: what the user is to see comes back here.
    qm::Notices notices;
    MessageRecorder messages;
    QStringList progress;
    AllContacts contacts;
    AllGroups groups;
};

// The folder does not exist yet, so this load also has to create it along with the two files.
TEST_F(AddressBookTest, EmptyFolderGivesOnlyThePersonalGroupWithoutMessages)
{
    // The blanks around the path must be trimmed off: the files are looked for below under the
    // plain folder name.
    EXPECT_TRUE(loadAddressBook(QStringLiteral(" ") + folder + QStringLiteral(" "), contacts, groups, notices));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("My Personal Contacts.grp"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("All Contacts.all_grp"))));
    EXPECT_EQ(QFileInfo(file(QStringLiteral("All Contacts.all_grp"))).size(), 0);
    EXPECT_TRUE(contacts.isEmpty());
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(groups.contains(QStringLiteral("My Personal Contacts")));
    EXPECT_EQ(notices.size(), 0);
    EXPECT_EQ(messages.count(), 0);
    // The exact list fixes the order as well: contacts come first because group members are
    // resolved against them, and the default text returns at the end so that no loading text is
    // left standing.
    EXPECT_EQ(progress,
        (QStringList { QStringLiteral("Loading all Contacts..."),
            QStringLiteral("Loading Group \"My Personal Contacts\"..."), qm::kDefaultProgressText }));
}

// The count goes to the window when the progress timer says so, whatever
// the number of contacts: a clock that each reading moves on by stepMs.
struct ProgressCase
{
    // A step of 0 makes a clock that stands still, which is how a load too quick for any count is
    // shown.
    qint64 stepMs;
    int contacts;
    // The numbers of loaded contacts that are to appear in the window, in order; an empty list
    // means no count at all.
    QList<int> counts;
};

class LoadProgressTest : public AddressBookTest, public ::testing::WithParamInterface<ProgressCase>
{
protected:
    void TearDown() override
    {
        // The clock refers to locals of the finished test body, so it has to go before the base
        // class hides the window, which might read it.
        qm::setProgressClock(nullptr);
        AddressBookTest::TearDown();
    }
};

TEST_P(LoadProgressTest, CountTextsFollowTheClockNotTheItems)
{
    const ProgressCase& c = GetParam();
    QStringList names;
    for (int i = 0; i < c.contacts; ++i)
        names << QStringLiteral("Contact %1").arg(i);
    writeContacts(names);
    qint64 now = 0;
    int readings = 0;
    // Each reading moves the time on by stepMs, so the test decides how much time passes per
    // reading and can count the readings too.
    qm::setProgressClock([&] {
        ++readings;
        return now += c.stepMs;
    });
    ASSERT_TRUE(load());
    EXPECT_EQ(contacts.size(), c.contacts);
    QStringList expected { QStringLiteral("Loading all Contacts...") };
    for (int count : c.counts)
        expected << QStringLiteral("Loading all Contacts (%1 Loaded)...").arg(count);
    expected << QStringLiteral("Loading Group \"My Personal Contacts\"...") << qm::kDefaultProgressText;
    EXPECT_EQ(progress, expected);
    // For 45 contacts the limit is 45 / 8 + 4 = 9, so at most 8 readings are allowed; for 1000
    // contacts it is 129. One reading per contact would break both.
    EXPECT_LT(readings, c.contacts / 8 + 4) << "the clock is not read for every item";
}

// With a second per reading the counts come 16 apart, so 45 contacts show 16 and 32 and end before
// 48. With 5 ms per reading they come 240 apart, which is 15 steps of 16 or 75 ms. With 1 ms per
// reading, 1000 contacts finish before a first count is due.
INSTANTIATE_TEST_SUITE_P(Clocks, LoadProgressTest,
    ::testing::Values(ProgressCase { 0, 45, {} }, ProgressCase { 1000, 45, { 16, 32 } }, ProgressCase { 1, 1000, {} },
        ProgressCase { 5, 1000, { 240, 480, 720, 960 } }));

// Only a load for writes keeps the all-contacts index, and its writes land
// where writes after a scan of their own would.
TEST_F(AddressBookTest, LoadForWritesKeepsTheIndexOfItsRead)
{
    writeContacts({ QStringLiteral("Ann"), QStringLiteral("Bob") });
    const QString allPath = allContactsFilePath(folder);
    for (LoadMode mode : { LoadMode::Tidy, LoadMode::ReadOnly, LoadMode::TidyForWrites }) {
        // Each mode starts without an index, otherwise one kept by the mode before would answer
        // for it. TidyForWrites comes last in the list because the save below relies on the index
        // it leaves.
        RecordStore::dropAllItemIndexes();
        releaseAddressBook(contacts, groups);
        ASSERT_TRUE(loadAddressBook(folder, contacts, groups, notices, mode));
        EXPECT_EQ(contacts.size(), 2);
        EXPECT_EQ(RecordStore::hasItemIndex(allPath), mode == LoadMode::TidyForWrites) << int(mode);
    }
    FaultIo io;
    {
        ScopedRecordIo scoped(io);
        auto fields = std::make_unique<ContactRecord>();
        fields->Name = QStringLiteral("Bob");
        fields->Phone = QStringLiteral("+2");
        saveContact(folder, contacts, std::move(fields), notices);
    }
    // The single open is the write itself. Finding Bob's slot by a scan would have needed another
    // one.
    EXPECT_EQ(io.calls(FaultIo::Open), 1) << "no scan before the write";
    EXPECT_TRUE(notices.isEmpty());
    // Bob is rewritten in the second slot and Ann's bytes stay as they were, so the kept index
    // pointed at the right place.
    EXPECT_EQ(fileBytes(allPath),
        contactItem(QStringLiteral("Ann"), QStringLiteral("+1"))
            + contactItem(QStringLiteral("Bob"), QStringLiteral("+2")));
}

TEST_F(AddressBookTest, GroupsLoadUnderDecodedNamesAndLoseMissingMembers)
{
    writeContacts({ QStringLiteral("Ann"), QStringLiteral("Bob") });
    // A dash in a group name is doubled in the file name, so "Team--1.grp" has to load as
    // "Team-1".
    const QString teamFile = file(QStringLiteral("Team--1.grp"));
    // The four slots cover the cases: two members with a contact, Ghost without one, and Old,
    // whose leading 0 marks it as already deleted.
    setFileBytes(
        teamFile, slotBytes("Ann", "") + slotBytes("Ghost", "") + slotBytes("Bob", "") + slotBytes("Old", "", 0));
    setFileBytes(file(QStringLiteral("notes.txt")), "not a group");
    // A directory is no group even if its name ends in ".grp", and a text file is none either.
    // Neither may show up in the group count below.
    QDir().mkpath(file(QStringLiteral("folder.grp")));

    ASSERT_TRUE(load());
    EXPECT_EQ(notices.size(), 0);
    // Team-1 and the personal group, which the load adds by itself.
    ASSERT_EQ(groups.size(), 2);
    const ContactGroup* team = groups.find(QStringLiteral("Team-1"));
    ASSERT_TRUE(team);
    EXPECT_EQ(team->members.size(), 2);
    // The member is the very record held by contacts, not a copy, so a change to the contact shows
    // in its groups at once.
    EXPECT_EQ(team->members.value(QStringLiteral("Ann")), contacts.find(QStringLiteral("Ann")));
    EXPECT_FALSE(team->members.contains(QStringLiteral("Ghost")));
    // The missing member is marked deleted on disk, nothing else changes.
    EXPECT_EQ(fileBytes(teamFile),
        slotBytes("Ann", "") + slotBytes("Ghost", "", 0) + slotBytes("Bob", "") + slotBytes("Old", "", 0));
    EXPECT_TRUE(progress.contains(QStringLiteral("Loading Group \"Team-1\"...")));
}

// Another process adds Bob, first to the all-contacts file and then to the
// group, after this load read the contacts and before it reads the group.
class AddingElsewhereIo : public FaultIo
{
public:
    AddingElsewhereIo(QString contactsPath, QString groupPath)
        : m_contactsPath(std::move(contactsPath)), m_groupPath(std::move(groupPath))
    {
    }
    int open(const QByteArray& path, bool writable) override
    {
        // Opening the group file is the moment between the two reads that the test needs. The flag
        // is set first and lets this happen once; a later open of the same file would otherwise
        // append Bob again.
        if (!m_added && path.endsWith("/Team.grp")) {
            m_added = true;
            setFileBytes(
                m_contactsPath, fileBytes(m_contactsPath) + contactItem(QStringLiteral("Bob"), QStringLiteral("+2")));
            setFileBytes(m_groupPath, fileBytes(m_groupPath) + slotBytes("Bob", ""));
        }
        return FaultIo::open(path, writable);
    }

private:
    QString m_contactsPath;
    QString m_groupPath;
    bool m_added = false;
};

TEST_F(AddressBookTest, MissingMembersAreLookedUpAgainUnderTheGroupFilesLock)
{
    writeContacts({ QStringLiteral("Ann") });
    const QString teamFile = file(QStringLiteral("Team.grp"));
    setFileBytes(teamFile, slotBytes("Ann", "") + slotBytes("Ghost", ""));
    // Only the first load runs through this object. The second one, after the block, reads what
    // both sides left behind.
    AddingElsewhereIo io(file(QStringLiteral("All Contacts.all_grp")), teamFile);
    {
        ScopedRecordIo scoped(io);
        ASSERT_TRUE(load());
    }
    EXPECT_TRUE(notices.isEmpty());
    // This load's snapshot has no Bob, so the group in memory lacks him ...
    EXPECT_FALSE(groups.find(QStringLiteral("Team"))->members.contains(QStringLiteral("Bob")));
    // ... but only Ghost, whose contact really is missing, leaves the file.
    EXPECT_EQ(fileBytes(teamFile), slotBytes("Ann", "") + slotBytes("Ghost", "", 0) + slotBytes("Bob", ""));
    ASSERT_TRUE(load());
    EXPECT_TRUE(groups.find(QStringLiteral("Team"))->members.contains(QStringLiteral("Bob")));
}

TEST_F(AddressBookTest, ReadOnlyLoadWritesNothing)
{
    // A folder that does not exist reads as an empty address book.
    EXPECT_TRUE(loadAddressBook(folder, contacts, groups, notices, LoadMode::ReadOnly));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(contacts.isEmpty());
    // The personal group exists in memory although no file was created for it.
    EXPECT_TRUE(groups.contains(QStringLiteral("My Personal Contacts")));

    writeContacts({ QStringLiteral("Ann") });
    const QString teamFile = file(QStringLiteral("Team.grp"));
    setFileBytes(teamFile, slotBytes("Ann", "") + slotBytes("Ghost", ""));
    // The first load left its own results in the containers, so they are emptied before the second
    // one fills them.
    releaseAddressBook(contacts, groups);
    RecordStore::dropAllItemIndexes();
    EXPECT_TRUE(loadAddressBook(folder, contacts, groups, notices, LoadMode::ReadOnly));
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(groups.find(QStringLiteral("Team"))->members.size(), 1);
    EXPECT_EQ(fileBytes(teamFile), slotBytes("Ann", "") + slotBytes("Ghost", "")) << "the missing member stays";
    // No personal group file has appeared, which a load that tidies would have created.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
        (QStringList { QStringLiteral("All Contacts.all_grp"), QStringLiteral("Team.grp") }));
}

// Another client wrote the group's file name in the code page: the group
// loads under its name and later saves go into that same file.
TEST_F(AddressBookTest, GroupFileNamedInTheCodePageLoadsAndKeepsItsFile)
{
    writeContacts({ QStringLiteral("Ann"), QStringLiteral("Bob") });
    // In Latin-9 the byte e9 is an accented e and a4 is the euro sign. Latin-1 reads a4 as the
    // currency sign instead, so the name expected below tells the two code pages apart.
    const QByteArray latin9Name = QFile::encodeName(folder) + "/Caf\xe9 \xa4.grp";
    // The file is made with plain system calls because Qt would encode the name itself, and these
    // bytes are not valid UTF-8.
    const int fd = ::open(latin9Name.constData(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    const QByteArray members = slotBytes("Ann", "");
    ASSERT_EQ(::write(fd, members.constData(), size_t(members.size())), members.size());
    ::close(fd);

    ASSERT_TRUE(load());
    EXPECT_TRUE(notices.isEmpty());
    ContactGroup* cafe = groups.find(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    ASSERT_TRUE(cafe);
    EXPECT_TRUE(cafe->members.contains(QStringLiteral("Ann")));
    EXPECT_TRUE(cafe->addContact(contacts.find(QStringLiteral("Bob")), folder, notices));
    EXPECT_TRUE(notices.isEmpty());
    // Names are compared as raw bytes, since decoding them would hide which encoding is on disk.
    // They are sorted because the listing promises no order here.
    QList<QByteArray> names = qm::fileNamesIn(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray> { "All Contacts.all_grp", "Caf\xe9 \xa4.grp", "My Personal Contacts.grp" }))
        << "no second file under the UTF-8 name";
    // Two members after a fresh load prove that Bob was written to the file the group came from.
    ASSERT_TRUE(load());
    EXPECT_EQ(groups.find(QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"))->members.size(), 2);
}

TEST_F(AddressBookTest, UnreadableAllContactsFileAsksToQuitAndGroupsStillLoad)
{
    // A directory under the file's name makes opening it fail, whoever runs the test and whatever
    // the permissions.
    QDir().mkpath(file(QStringLiteral("All Contacts.all_grp")));
    setFileBytes(file(QStringLiteral("G.grp")), slotBytes("Ann", ""));
    EXPECT_FALSE(load());
    ASSERT_GE(notices.size(), 1);
    EXPECT_EQ(
        notices[0].text, AddressBookText::kConnectFailed + QStringLiteral("[readAllItems:2 - Database open error!]"));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(groups.contains(QStringLiteral("G")));
    // Whether Ann's contact exists cannot be told, so she stays a member.
    EXPECT_EQ(fileBytes(file(QStringLiteral("G.grp"))), slotBytes("Ann", ""));
    // Failing to read the contacts is reported once. The group adds no second notice although its
    // member cannot be resolved.
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(AddressBookTest, UnreadableGroupFileAsksToQuitAndKeepsTheGroup)
{
    writeContacts({ QStringLiteral("Ann") });
    // The personal file is there already, so nothing has to be created and the single notice can
    // be pinned on Broken.
    setFileBytes(file(QStringLiteral("My Personal Contacts.grp")), QByteArray());
    setFileBytes(file(QStringLiteral("Broken.grp")), slotBytes("Ann", ""));
    // The failure comes from the I/O object, because a directory named "Broken.grp" would simply
    // be passed over as no group.
    BrokenFileIo io;
    ScopedRecordIo scoped(io);
    EXPECT_FALSE(load());
    // The group stays in memory without its members, and the contacts are loaded in full.
    EXPECT_TRUE(groups.contains(QStringLiteral("Broken")));
    EXPECT_EQ(contacts.size(), 1);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(
        notices[0].text, AddressBookText::kConnectFailed + QStringLiteral("[readAllItems:2 - Database open error!]"));
}

TEST_F(AddressBookTest, PersonalGroupThatCannotBeCreatedIsReportedInAPlainBox)
{
    // A directory that is not empty stands where the file belongs, so the file cannot be created.
    QDir().mkpath(file(QStringLiteral("My Personal Contacts.grp/inside")));
    load();
    ASSERT_GE(notices.size(), 1);
    const QString path = folder + QLatin1Char('/');
    EXPECT_EQ(notices[0].text,
        QStringLiteral("Can't create the personal contacts database:") + path
            + QStringLiteral("My Personal Contacts.grp Error=[createDb:1 - Can't create the database!]"));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Plain);
}

TEST_F(AddressBookTest, SaveContactWritesThroughAndUpdatesARecordOfTheSameName)
{
    auto owned = std::make_unique<ContactRecord>();
    // The plain pointer is kept because ownership moves into saveContact, and the test has to see
    // that this same object ends up in contacts.
    ContactRecord* ann = owned.get();
    ann->Name = QStringLiteral("Ann");
    ann->Phone = QStringLiteral("+1");
    EXPECT_EQ(saveContact(folder, contacts, std::move(owned), notices), ann);
    EXPECT_EQ(contacts.find(QStringLiteral("Ann")), ann);

    auto update = std::make_unique<ContactRecord>();
    update->Name = QStringLiteral("Ann");
    update->Phone = QStringLiteral("+2");
    update->Extra3 = QStringLiteral("north");
    // For a name already held, the fields are copied into the held record, so pointers that groups
    // or windows keep stay valid.
    EXPECT_EQ(saveContact(folder, contacts, std::move(update), notices), ann);
    EXPECT_EQ(contacts.size(), 1);
    EXPECT_EQ(contacts.find(QStringLiteral("Ann")), ann) << "the held record stays, the passed one is dropped";
    EXPECT_EQ(ann->Phone, QStringLiteral("+2"));
    EXPECT_EQ(ann->Extra3, QStringLiteral("north"));
    // A null contact is passed over: null comes back and no notice is added.
    EXPECT_EQ(saveContact(folder, contacts, nullptr, notices), nullptr);
    EXPECT_TRUE(notices.isEmpty());

    const QByteArray bytes = fileBytes(file(QStringLiteral("All Contacts.all_grp")));
    // One item is 512 bytes, so the second save went over the first one's slot and appended
    // nothing.
    ASSERT_EQ(bytes.size(), 512);
    // Extra3 starts at byte 263 of the item. Replacing five zero bytes by the five letters of
    // "north" keeps the length at 512.
    EXPECT_EQ(bytes, contactItem(QStringLiteral("Ann"), QStringLiteral("+2")).replace(263, 5, "north"));
    ASSERT_TRUE(load());
    EXPECT_EQ(contacts.find(QStringLiteral("Ann"))->Extra3, QStringLiteral("north"));
}

TEST_F(AddressBookTest, FailedContactWriteIsShownAndTheRecordStays)
{
    QDir().mkpath(file(QStringLiteral("All Contacts.all_grp")));
    auto ann = std::make_unique<ContactRecord>();
    ann->Name = QStringLiteral("Ann");
    // The record enters memory even though its write fails, so the user's input is not lost along
    // with it.
    EXPECT_NE(saveContact(folder, contacts, std::move(ann), notices), nullptr);
    EXPECT_TRUE(contacts.contains(QStringLiteral("Ann")));
    ASSERT_EQ(notices.size(), 1);
    // The inner text names readAllItems because, without an index, a save first scans the file for
    // the contact's slot.
    EXPECT_EQ(notices[0].text,
        AddressBookText::kSaveContactFailed + QStringLiteral("[readAllItems:2 - Database open error!]"));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
}

TEST_F(AddressBookTest, DeleteContactLeavesEveryGroupAndTheAllContactsFile)
{
    writeContacts({ QStringLiteral("Ann"), QStringLiteral("Bob") });
    setFileBytes(file(QStringLiteral("A1.grp")), slotBytes("Ann", "") + slotBytes("Bob", ""));
    // Bob alone is in this group, which shows that a group without the deleted contact keeps its
    // bytes.
    setFileBytes(file(QStringLiteral("B1.grp")), slotBytes("Bob", ""));
    ASSERT_TRUE(load());
    EXPECT_TRUE(deleteContact(folder, contacts, groups, contacts.find(QStringLiteral("Ann")), notices));
    EXPECT_FALSE(contacts.contains(QStringLiteral("Ann")));
    EXPECT_FALSE(groups.find(QStringLiteral("A1"))->members.contains(QStringLiteral("Ann")));
    // Deleting clears the slot's first byte and leaves the slot in place, so Bob does not move.
    EXPECT_EQ(fileBytes(file(QStringLiteral("A1.grp"))), slotBytes("Ann", "", 0) + slotBytes("Bob", ""));
    EXPECT_EQ(fileBytes(file(QStringLiteral("B1.grp"))), slotBytes("Bob", ""));
    EXPECT_EQ(fileBytes(file(QStringLiteral("All Contacts.all_grp")))[0], '\0');
    EXPECT_EQ(notices.size(), 0);
    // The fresh load shows that the deletion holds on disk and not just in memory.
    ASSERT_TRUE(load());
    EXPECT_EQ(contacts.size(), 1);
    EXPECT_EQ(groups.find(QStringLiteral("A1"))->members.size(), 1);
}

TEST_F(AddressBookTest, SaveGroupCreatesItsFileOnceAndReplacesMembersInMemory)
{
    writeContacts({ QStringLiteral("Ann"), QStringLiteral("Bob") });
    ASSERT_TRUE(load());
    // A slash cannot stand in a file name, so this group is stored as "Team-42.grp" below.
    auto owned = std::make_unique<ContactGroup>(QStringLiteral("Team/2"));
    ContactGroup* team = owned.get();
    team->members.insert(QStringLiteral("Ann"), contacts.find(QStringLiteral("Ann")));
    EXPECT_EQ(saveGroup(folder, groups, std::move(owned), notices), team);
    // Saving the group created its file but wrote no members. This call puts Ann into it.
    team->addAllContacts(folder, notices);
    const QString teamFile = file(QStringLiteral("Team-42.grp"));
    const QByteArray before = fileBytes(teamFile);
    EXPECT_EQ(before, slotBytes("Ann", ""));

    auto replacement = std::make_unique<ContactGroup>(QStringLiteral("Team/2"));
    replacement->members.insert(QStringLiteral("Bob"), contacts.find(QStringLiteral("Bob")));
    // As with contacts, the group already held stays and takes over the new members; the passed
    // object is not kept.
    EXPECT_EQ(saveGroup(folder, groups, std::move(replacement), notices), team);
    EXPECT_EQ(groups.find(QStringLiteral("Team/2")), team);
    EXPECT_EQ(team->members.keys(), QStringList { QStringLiteral("Bob") });
    EXPECT_EQ(fileBytes(teamFile), before) << "saving a group leaves its file's items alone";
    EXPECT_EQ(saveGroup(folder, groups, nullptr, notices), nullptr);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(AddressBookTest, DeleteGroupRemovesItsFileAndKeepsItsContacts)
{
    writeContacts({ QStringLiteral("Ann") });
    setFileBytes(file(QStringLiteral("Team.grp")), slotBytes("Ann", ""));
    ASSERT_TRUE(load());
    const QString teamFile = file(QStringLiteral("Team.grp"));
    deleteGroup(folder, groups, QStringLiteral("Team"), notices);
    EXPECT_FALSE(groups.contains(QStringLiteral("Team")));
    EXPECT_FALSE(QFileInfo::exists(teamFile));
    // An index that survived the file would still know Ann's old slot and mislead the first write
    // to a new file of that name.
    EXPECT_FALSE(RecordStore::hasItemIndex(teamFile));
    EXPECT_TRUE(contacts.contains(QStringLiteral("Ann")));
    EXPECT_EQ(notices.size(), 0);
    EXPECT_TRUE(deleteGroup(folder, groups, QStringLiteral("Team"), notices)); // no longer there: nothing happens
    EXPECT_EQ(notices.size(), 0);

    // A new group of the same name starts from an empty file.
    ContactGroup* again = saveGroup(folder, groups, std::make_unique<ContactGroup>(QStringLiteral("Team")), notices);
    again->addContact(contacts.find(QStringLiteral("Ann")), folder, notices);
    EXPECT_EQ(fileBytes(teamFile), slotBytes("Ann", ""));
}

// Putting and taking change memory only: nothing is written, nothing shown.
TEST_F(AddressBookTest, PutAndTakeKeepOneRecordPerNameAndWriteNothing)
{
    const auto record = [](const char* name, const char* phone) {
        auto r = std::make_unique<ContactRecord>();
        r->Name = QLatin1String(name);
        r->Phone = QLatin1String(phone);
        return r;
    };
    ContactRecord* ann = contacts.put(record("Ann", "+1"));
    ContactRecord* bob = contacts.put(record("Bob", "+2"));
    ContactRecord* cy = contacts.put(record("Cy", "+3"));
    // The second Bob hands his fields to the first, so the pointer and the count stay the same.
    EXPECT_EQ(contacts.put(record("Bob", "+22")), bob);
    EXPECT_EQ(bob->Phone, QStringLiteral("+22"));
    EXPECT_EQ(contacts.size(), 3);
    EXPECT_EQ(contacts.put(nullptr), nullptr);

    // Taking moves ownership to the caller. Ann was put first, so the lookups of Bob and Cy below
    // also show that the others are still found after she is gone.
    std::unique_ptr<ContactRecord> taken = contacts.take(QStringLiteral("Ann"));
    EXPECT_EQ(taken.get(), ann);
    EXPECT_EQ(contacts.take(QStringLiteral("Ann")), nullptr);
    EXPECT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts.find(QStringLiteral("Bob")), bob);
    EXPECT_EQ(contacts.find(QStringLiteral("Cy")), cy);
    EXPECT_EQ(cy->Phone, QStringLiteral("+3"));
    // The returned owner is a temporary, so Cy is destroyed at the end of this statement and cy
    // must not be used after it.
    EXPECT_EQ(contacts.take(QStringLiteral("Cy")).get(), cy);
    EXPECT_EQ(contacts.items().keys(), QStringList { QStringLiteral("Bob") });

    auto team = std::make_unique<ContactGroup>(QStringLiteral("Team"));
    // Members are plain pointers; the record itself still belongs to contacts.
    team->members.insert(bob->Name, bob);
    ContactGroup* held = groups.put(std::move(team));
    auto empty = std::make_unique<ContactGroup>(QStringLiteral("Team"));
    EXPECT_EQ(groups.put(std::move(empty)), held);
    EXPECT_TRUE(held->members.isEmpty()) << "the held group takes the passed group's members";

    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(AddressBookTest, ProtectedGroupNames)
{
    // The single capital letters tried here are protected, while "a" and "AB" are not, so both
    // case and length count.
    for (const char* name : { "My Personal Contacts", "A", "X", "Z" })
        EXPECT_TRUE(isProtectedGroupName(QLatin1String(name))) << name;
    for (const char* name : { "a", "AB", "Team", "", "1" })
        EXPECT_FALSE(isProtectedGroupName(QLatin1String(name))) << name;
}

} // namespace

// Several real processes of quillmoor-cli, and a long-lived writer built from
// the library, on one contacts folder: what any of them confirmed is there
// afterwards, also when some are killed at random moments.
#include "CliProcess.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "WorkerProcess.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/RecordStore.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Live keys of a store file, with how many slots (live or not) each has.
struct StoreKeys
{
    QSet<QString> live;
    QHash<QString, int> slotCounts;
    qint64 bytes = 0;
};

StoreKeys keysOf(const QString& path, int itemSize)
{
    StoreKeys keys;
    keys.bytes = fileBytes(path).size();
    QString error;
    const auto collect = [&](const char* item, void*) {
        const QString name = QString::fromLatin1(RecordStore::keyOf(item + 1, ContactRecord::kKeyLength));
        ++keys.slotCounts[name];
        if (item[0] != 0)
            keys.live.insert(name);
        return true;
    };
    EXPECT_TRUE(RecordStore::readAllItems(error, path, itemSize, collect, nullptr, 60, true)) << error.toStdString();
    return keys;
}

// What the processes of one run confirmed: a CLI add that exited with 0, a
// line of the library writer.
struct Confirmed
{
    QStringList contacts; // each a member of Shared
    int adds = 0;
    int lostRaces = 0;
    int listings = 0;
    int kills = 0;
};

class SharedFolderTest : public ::testing::Test
{
protected:
    QStringList withFolder(const QStringList& arguments) const
    {
        return QStringList { QStringLiteral("--contacts-folder"), folder } + arguments;
    }
    std::unique_ptr<CliProcess> start(const QStringList& arguments)
    {
        auto process = std::make_unique<CliProcess>(dir.path(), withFolder(arguments), QString::number(++m_runs));
        EXPECT_TRUE(process->started());
        return process;
    }
    // Runs one command to its end.
    std::unique_ptr<CliProcess> run(const QStringList& arguments)
    {
        auto process = start(arguments);
        process->wait();
        return process;
    }

    // Writers add contacts to Shared (and to a group of their own) while
    // listers load and list, and the library writer adds its own; with
    // killEveryMs > 0 a random one of them is killed that often.
    Confirmed runCrowd(int writers, int addsPerWriter, int listers, int killEveryMs, Clock::duration atLeast = {})
    {
        Confirmed confirmed;
        std::mt19937 random(std::random_device {}());
        WorkerProcess library({ QStringLiteral("contacts"), folder, QStringLiteral("Shared"), QStringLiteral("Lib") });
        EXPECT_TRUE(library.started());

        struct Slot
        {
            std::unique_ptr<CliProcess> process;
            QString name; // the contact a writer adds
            int done = 0;
        };
        std::vector<Slot> writing(static_cast<size_t>(writers));
        std::vector<Slot> listing(static_cast<size_t>(listers));
        const auto startAdd = [&](int w, Slot& slot) {
            slot.name = QStringLiteral("W%1-%2").arg(w).arg(slot.done);
            slot.process
                = start({ QStringLiteral("contacts"), QStringLiteral("add"), slot.name, QStringLiteral("--phone"),
                    QStringLiteral("+614%1%2").arg(w, 2, 10, QLatin1Char('0')).arg(slot.done, 4, 10, QLatin1Char('0')),
                    QStringLiteral("--group"), QStringLiteral("Shared"), QStringLiteral("--group"),
                    QStringLiteral("Own %1").arg(w) });
        };
        const QStringList listCommands[] = { { QStringLiteral("contacts"), QStringLiteral("list") },
            { QStringLiteral("groups"), QStringLiteral("list") },
            { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"),
                QStringLiteral("Shared") } };
        for (int w = 0; w < writers; ++w)
            startAdd(w, writing[size_t(w)]);
        for (Slot& slot : listing)
            slot.process = start(listCommands[slot.done % 3]);

        const auto begin = Clock::now();
        auto nextKill = begin + std::chrono::milliseconds(killEveryMs);
        for (;;) {
            bool writing_left = false;
            for (int w = 0; w < writers; ++w) {
                Slot& slot = writing[size_t(w)];
                if (!slot.process)
                    continue;
                if (!slot.process->finished()) {
                    writing_left = true;
                    continue;
                }
                if (slot.process->exitCode() == 0) {
                    confirmed.contacts << slot.name;
                    ++confirmed.adds;
                } else if (slot.process->err().contains("[writeItem:5 ")) {
                    // Losing the race for the index eleven times in a row is
                    // allowed; the add is then not confirmed.
                    ++confirmed.lostRaces;
                } else if (!slot.process->killed()) {
                    ADD_FAILURE() << slot.name.toStdString() << ": " << slot.process->err().constData();
                }
                // Each add gets a fresh name, so a killed one is not retried
                // over what it may have half done.
                ++slot.done;
                slot.process.reset();
                if (slot.done < addsPerWriter || Clock::now() - begin < atLeast) {
                    startAdd(w, slot);
                    writing_left = true;
                }
            }
            for (Slot& slot : listing) {
                if (!slot.process->finished())
                    continue;
                if (slot.process->exitCode() == 0)
                    ++confirmed.listings;
                else if (!slot.process->killed())
                    ADD_FAILURE() << "listing: " << slot.process->err().constData();
                slot.process = writing_left ? start(listCommands[++slot.done % 3]) : nullptr;
            }
            if (!writing_left)
                break;
            if (killEveryMs > 0 && Clock::now() >= nextKill) {
                nextKill = Clock::now() + std::chrono::milliseconds(1 + random() % unsigned(2 * killEveryMs));
                std::vector<CliProcess*> running;
                for (Slot& slot : writing)
                    if (slot.process)
                        running.push_back(slot.process.get());
                for (Slot& slot : listing)
                    if (slot.process)
                        running.push_back(slot.process.get());
                if (!running.empty()) {
                    running[random() % running.size()]->signal(SIGKILL);
                    ++confirmed.kills;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (Slot& slot : listing) {
            if (slot.process)
                slot.process->wait();
        }
        // The library writer goes last, killed in the middle of its work.
        library.kill();
        for (QByteArray line = library.readLine(); !line.isEmpty(); line = library.readLine()) {
            if (line.startsWith("confirmed "))
                confirmed.contacts << QString::fromUtf8(line.mid(10));
            else
                ADD_FAILURE() << "library writer: " << line.constData();
        }
        library.wait();
        return confirmed;
    }

    // Every confirmed contact is in the all-contacts file and a member of
    // Shared; no key has two slots; every file is whole, and check agrees.
    void expectEverythingConfirmedIsThere(const Confirmed& confirmed)
    {
        RecordStore::dropAllItemIndexes();
        const StoreKeys contacts = keysOf(folder + QStringLiteral("/All Contacts.all_grp"), ContactRecord::kItemSize);
        const StoreKeys shared = keysOf(folder + QStringLiteral("/Shared.grp"), ContactGroup::kItemSize);
        int lostContacts = 0;
        int lostMembers = 0;
        for (const QString& name : confirmed.contacts) {
            lostContacts += !contacts.live.contains(name);
            lostMembers += !shared.live.contains(name);
            EXPECT_TRUE(shared.live.contains(name)) << name.toStdString() << " lost its membership";
        }
        EXPECT_EQ(lostContacts, 0);
        EXPECT_EQ(lostMembers, 0) << "of " << confirmed.contacts.size() << " confirmed";
        for (const QString& groupFile :
            QDir(folder).entryList({ QStringLiteral("*.grp"), QStringLiteral("*.all_grp") })) {
            const bool isContacts = groupFile.endsWith(QStringLiteral(".all_grp"));
            const StoreKeys keys = keysOf(
                folder + QLatin1Char('/') + groupFile, isContacts ? ContactRecord::kItemSize : ContactGroup::kItemSize);
            EXPECT_EQ(keys.bytes % (isContacts ? ContactRecord::kItemSize : ContactGroup::kItemSize), 0)
                << groupFile.toStdString() << " is not whole";
            for (auto it = keys.slotCounts.cbegin(); it != keys.slotCounts.cend(); ++it)
                EXPECT_EQ(it.value(), 1) << it.key().toStdString() << " in " << groupFile.toStdString();
        }
        const auto check = run({ QStringLiteral("check") });
        EXPECT_EQ(check->exitCode(), 0) << check->out().constData();
        std::printf("%d adds (%d lost the index race), %lld confirmed contacts, %d listings, %d kills\n",
            confirmed.adds, confirmed.lostRaces, static_cast<long long>(confirmed.contacts.size()), confirmed.listings,
            confirmed.kills);
    }

    TempProfile dir;
    QString folder = dir.filePath(QStringLiteral("book"));

private:
    int m_runs = 0;
};

TEST_F(SharedFolderTest, ConfirmedMembershipsSurviveAddsBesideLoadsAndListings)
{
    ASSERT_EQ(
        run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Seed"), QStringLiteral("--phone"),
                QStringLiteral("+1"), QStringLiteral("--group"), QStringLiteral("Shared") })
            ->exitCode(),
        0);
    const Confirmed confirmed = runCrowd(8, 6, 4, 0);
    EXPECT_EQ(confirmed.adds + confirmed.lostRaces, 8 * 6);
    expectEverythingConfirmedIsThere(confirmed);
}

// A few seconds in the suite; QM_ADDRESSBOOK_SOAK_SECONDS runs it longer.
TEST_F(SharedFolderTest, KillsAtRandomMomentsLoseNothingConfirmedAndDuplicateNothing)
{
    ASSERT_EQ(
        run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Seed"), QStringLiteral("--phone"),
                QStringLiteral("+1"), QStringLiteral("--group"), QStringLiteral("Shared") })
            ->exitCode(),
        0);
    const int soak = qEnvironmentVariableIntValue("QM_ADDRESSBOOK_SOAK_SECONDS");
    const Confirmed confirmed = runCrowd(12, 4, 4, 15, std::chrono::seconds(soak > 0 ? soak : 2));
    EXPECT_GT(confirmed.kills, 0);
    expectEverythingConfirmedIsThere(confirmed);
}

// Whether some process waits for a lock on the file with this inode.
bool lockWaitedFor(ino_t inode)
{
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray suffix = ":" + QByteArray::number(quint64(inode)) + " ";
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("->") && line.contains(suffix))
            return true;
    }
    return false;
}

// Whether the process has stopped (a SIGSTOP takes effect only when it runs).
bool isStopped(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "T";
}

// The load read the all-contacts file before Bob was added, and reads the
// group file after Bob became a member there: Bob is no missing member. A
// command that changes one contact loads no group; deleting a group does.
TEST_F(SharedFolderTest, LoadThatWaitedForAGroupFileLeavesANewMemberInIt)
{
    const struct
    {
        const char* label;
        QStringList loader;
        bool readsOnly;
    } cases[] = {
        { "listing",
            { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Shared") },
            true },
        { "writing command", { QStringLiteral("groups"), QStringLiteral("delete"), QStringLiteral("Other") }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QDir(folder).removeRecursively();
        ASSERT_EQ(run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Ann"),
                          QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--group"),
                          QStringLiteral("Shared"), QStringLiteral("--group"), QStringLiteral("Other") })
                      ->exitCode(),
            0);
        const QString sharedPath = folder + QStringLiteral("/Shared.grp");
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(sharedPath).constData(), &info), 0);

        auto holder = std::make_unique<WorkerProcess>(
            QStringList { QStringLiteral("hold"), sharedPath, QStringLiteral("exclusive") });
        ASSERT_EQ(holder->readLine(), "locked");
        auto loader = start(c.loader);
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!lockWaitedFor(info.st_ino) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(lockWaitedFor(info.st_ino)) << "the load never waited for the group file";
        loader->signal(SIGSTOP);
        // Stopped before the lock is free, so it cannot have taken it.
        while (!isStopped(loader->pid()) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(isStopped(loader->pid()));
        holder->closeStdin();
        holder->wait();

        const auto add = run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Bob"),
            QStringLiteral("--phone"), QStringLiteral("+2"), QStringLiteral("--group"), QStringLiteral("Shared") });
        ASSERT_EQ(add->exitCode(), 0) << add->err().constData();
        const QByteArray before = fileBytes(sharedPath);
        loader->signal(SIGCONT);
        loader->wait();
        EXPECT_EQ(loader->exitCode(), 0) << loader->err().constData();

        EXPECT_TRUE(keysOf(sharedPath, ContactGroup::kItemSize).live.contains(QStringLiteral("Bob")));
        if (c.readsOnly) {
            EXPECT_EQ(fileBytes(sharedPath), before) << "a listing wrote to the store";
        }
        const auto members = run({ QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"),
            QStringLiteral("Shared") });
        EXPECT_TRUE(members->out().contains("\nBob\t")) << members->out().constData();
    }
}

// While another process holds a group file, adding, editing and listing the
// contacts go on: they touch only the files of their contact, its groups or
// the listing; a delete waits for every group file, which may hold the member.
TEST_F(SharedFolderTest, ChangesOfOneContactWaitOnlyForTheFilesTheyChange)
{
    ASSERT_EQ(run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Ann"), QStringLiteral("--phone"),
                      QStringLiteral("+1"), QStringLiteral("--group"), QStringLiteral("Held") })
                  ->exitCode(),
        0);
    const QString heldPath = folder + QStringLiteral("/Held.grp");
    const QByteArray heldBefore = fileBytes(heldPath);
    WorkerProcess holder({ QStringLiteral("hold"), heldPath, QStringLiteral("exclusive") });
    ASSERT_EQ(holder.readLine(), "locked");

    const QStringList changes[] = {
        { QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Bob"), QStringLiteral("--phone"),
            QStringLiteral("+2"), QStringLiteral("--group"), QStringLiteral("Free") },
        { QStringLiteral("contacts"), QStringLiteral("edit"), QStringLiteral("Ann"), QStringLiteral("--phone"),
            QStringLiteral("+3") },
        { QStringLiteral("contacts"), QStringLiteral("list") },
        { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Free") },
    };
    for (const QStringList& change : changes) {
        SCOPED_TRACE(change.join(QLatin1Char(' ')).toStdString());
        // Done while the file is still held: it never needed it.
        const auto done = run(change);
        EXPECT_EQ(done->exitCode(), 0) << done->err().constData();
        EXPECT_EQ(fileBytes(heldPath), heldBefore);
    }
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(heldPath).constData(), &info), 0);
    auto remover = start({ QStringLiteral("contacts"), QStringLiteral("delete"), QStringLiteral("Ann") });
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!lockWaitedFor(info.st_ino) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(lockWaitedFor(info.st_ino)) << "the delete did not wait for the held group file";
    EXPECT_FALSE(remover->finished());
    holder.closeStdin();
    holder.wait();
    remover->wait();
    EXPECT_EQ(remover->exitCode(), 0) << remover->err().constData();
    EXPECT_FALSE(keysOf(heldPath, ContactGroup::kItemSize).live.contains(QStringLiteral("Ann")));
    EXPECT_TRUE(
        keysOf(folder + QStringLiteral("/Free.grp"), ContactGroup::kItemSize).live.contains(QStringLiteral("Bob")));
    const StoreKeys contacts = keysOf(folder + QStringLiteral("/All Contacts.all_grp"), ContactRecord::kItemSize);
    EXPECT_EQ(contacts.live, QSet<QString> { QStringLiteral("Bob") });
}

} // namespace

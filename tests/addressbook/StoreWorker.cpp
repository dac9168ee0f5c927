// ab_store_worker: the other processes of the multi-process tests. Each mode
// prints what it has confirmed, one line at a time, so that the test knows
// what must be on disk whatever happens to the worker afterwards.
#include "WorkerLines.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordIo.h"
#include "addressbook/RecordStore.h"
#include "base/MessageBox.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace {

// The slot layout of the store files under test: a status byte, then 80 bytes of key, then 175
// bytes of payload.
constexpr int kItemSize = 256;
constexpr int kKeyLength = 80;

// The real files and locks, but a short poll (where a poll is left: after an
// open refused by a sharing conflict) so that it costs milliseconds.
class FastPollIo final : public RecordStore::RecordIo
{
public:
    int open(const QByteArray& path, bool writable) override { return real().open(path, writable); }
    RecordStore::LockResult lock(int fd, RecordStore::LockMode mode) override { return real().lock(fd, mode); }
    RecordStore::LockResult waitForLock(int fd, RecordStore::LockMode mode, int milliseconds) override
    {
        return real().waitForLock(fd, mode, milliseconds);
    }
    bool isCurrent(int fd, const QByteArray& path) override { return real().isCurrent(fd, path); }
    bool size(int fd, std::int64_t& length) override { return real().size(fd, length); }
    bool seek(int fd, std::int64_t offset, int whence) override { return real().seek(fd, offset, whence); }
    bool read(int fd, char* buffer, std::size_t count) override { return real().read(fd, buffer, count); }
    bool write(int fd, const char* buffer, std::size_t count) override { return real().write(fd, buffer, count); }
    bool truncate(int fd, std::int64_t length) override { return real().truncate(fd, length); }
    int openForBatch(const QByteArray& path) override { return real().openForBatch(path); }
    bool readAt(int fd, std::int64_t offset, char* buffer, std::size_t count) override
    {
        return real().readAt(fd, offset, buffer, count);
    }
    bool writeAt(int fd, std::int64_t offset, const char* buffer, std::size_t count) override
    {
        return real().writeAt(fd, offset, buffer, count);
    }
    bool syncData(int fd) override { return real().syncData(fd); }
    void close(int fd) override { real().close(fd); }
    char* allocate(std::size_t count) override { return real().allocate(count); }
    void release(char* buffer) override { real().release(buffer); }
    // Ignores the requested time and sleeps between 1 and just under 4 milliseconds. The random
    // part keeps waiting processes from retrying in step.
    void sleepMs(int) override { ::usleep(useconds_t(1000 + std::rand() % 3000)); }
    std::int64_t nowSeconds() override { return real().nowSeconds(); }

private:
    // Everything but the sleep goes to this object, so locking and file access behave as they do
    // without the wrapper.
    static RecordStore::RecordIo& real() { return RecordStore::posixRecordIo(); }
};

QByteArray readStdinLine()
{
    // End of input and a blank line both give an empty result. holdLock relies on that: either one
    // ends its wait.
    char line[256];
    if (!std::fgets(line, sizeof line, stdin))
        return QByteArray();
    return QByteArray(line).trimmed();
}

bool stdinClosed(int waitMs)
{
    // Waits up to waitMs, so callers also use it as the pause between rounds. A timeout means
    // stdin is still open.
    struct pollfd in = { 0, POLLIN, 0 };
    if (::poll(&in, 1, waitMs) <= 0)
        return false;
    char byte;
    // Readable input with nothing to read is the end of the stream. A byte that is there gets
    // consumed and dropped, and stdin counts as open.
    return ::read(0, &byte, 1) <= 0;
}

QByteArray keyName(int k)
{
    // Pads to two digits, so 3 gives "key-03"; larger numbers keep all their digits.
    return QByteArray("key-") + QByteArray::number(k).rightJustified(2, '0');
}

bool writeKey(const QString& path, const QByteArray& key, const QByteArray& payload, QString& error)
{
    // The zeroed buffer supplies the padding after key and payload, and leaves the status byte at
    // 0. The copies are not limited here, so a key may have at most 80 bytes and a payload 175.
    char item[kItemSize] = {};
    std::memcpy(item + 1, key.constData(), size_t(key.size()));
    std::memcpy(item + 1 + kKeyLength, payload.constData(), size_t(payload.size()));
    return RecordStore::writeItem(error, path, kKeyLength, kItemSize, item, RecordStore::kDefaultTimeoutSeconds);
}

bool deleteKey(const QString& path, const QByteArray& key, QString& error)
{
    // The flag is not passed on: deleting a key that is not there counts as success, which the
    // random deletes of runWriter need.
    bool deleted = false;
    return RecordStore::deleteItem(
        error, path, key, kKeyLength, kItemSize, deleted, RecordStore::kDefaultTimeoutSeconds);
}

int holdLock(const QString& path, bool exclusive)
{
    // Opened for writing only when the lock is to be exclusive. If the open fails, no lock is
    // tried and the worker ends with the same message.
    RecordStore::RecordIo& io = RecordStore::posixRecordIo();
    const int fd = io.open(QFile::encodeName(path), exclusive);
    if (fd < 0
        || io.lock(fd, exclusive ? RecordStore::LockMode::Exclusive : RecordStore::LockMode::Shared)
            != RecordStore::LockResult::Locked)
        failWith(QStringLiteral("cannot lock"));
    // Said only once the lock is held, so the test can start its own access after reading this
    // line.
    say("locked");
    // Any non-empty line keeps the lock. A blank line or a closed stdin ends the loop, and closing
    // the file gives the lock up.
    while (!readStdinLine().isEmpty()) { }
    io.close(fd);
    return 0;
}

int appendKeys(const QString& path, int argc, char** argv, int first)
{
    // The keys are the arguments from index first on. A single "done" stands for all of them,
    // since the first failure ends the worker.
    for (int i = first; i < argc; ++i) {
        QString error;
        if (!writeKey(path, argv[i], "from-worker", error))
            failWith(error);
    }
    say("done");
    return 0;
}

int runWriter(const QString& path, int id, int writers, int keys, int ops)
{
    // Seeded from the id alone, so a worker makes the same choices in every run while different
    // workers make different ones.
    std::mt19937 random(std::uint32_t(id) * 7919u + 1u);
    for (int op = 0; op < ops; ++op) {
        // In this phase all writers draw from the same keys and so collide on purpose. Six in ten
        // operations are writes, the others deletes, and none of them is confirmed.
        const QByteArray key = keyName(int(random() % std::uint32_t(keys)));
        QString error;
        const bool ok = random() % 10 < 6
            ? writeKey(path, key, "w" + QByteArray::number(id) + "-s" + QByteArray::number(op), error)
            : deleteKey(path, key, error);
        // Losing the race for the index eleven times in a row is allowed;
        // anything else is a fault.
        if (!ok && !error.startsWith(QLatin1String("[writeItem:5 ")))
            failWith(error);
    }
    // Each worker now writes the keys it owns: with 4 writers and 10 keys, id 1 owns 1, 5 and 9.
    // The ids must be distinct and run from 0 to writers - 1, or two workers would own the same
    // key. Any error is fatal here, the lost race included.
    for (int k = id; k < keys; k += writers) {
        QString error;
        if (!writeKey(path, keyName(k), "own", error))
            failWith(error);
    }
    // The barrier between the phases. Until every worker has said this, another one's random write
    // may still hit a key owned here, and a confirmed state could be overwritten. So "go" should
    // come only after the last "phase1".
    say("phase1");
    if (readStdinLine() != "go")
        failWith(QStringLiteral("no go"));
    // Each owned key changes three times, so the last line confirmed for a key is the one that
    // must match the disk.
    for (int round = 0; round < 3; ++round) {
        for (int k = id; k < keys; k += writers) {
            const QByteArray key = keyName(k);
            QString error;
            if (random() % 2) {
                const QByteArray payload = "final-w" + QByteArray::number(id) + "-r" + QByteArray::number(round);
                if (!writeKey(path, key, payload, error))
                    failWith(error);
                // Printed after the call has returned. If the worker is killed between the two,
                // the disk may be ahead of the output but not behind it.
                say("confirmed " + key + " live " + payload);
            } else {
                if (!deleteKey(path, key, error))
                    failWith(error);
                say("confirmed " + key + " deleted");
            }
        }
    }
    say("done");
    return 0;
}

int runScanner(const QString& path)
{
    int scans = 0;
    // The 5 milliseconds spent waiting for stdin are also the pause between two scans.
    while (!stdinClosed(5)) {
        QHash<QByteArray, int> seen;
        QByteArray violation;
        const auto check = [&](const char* item, void*) {
            // Only 0 for deleted and 1 for live may appear; another value would mean that a slot
            // was read half written or at a wrong offset.
            if (item[0] != 0 && item[0] != 1)
                violation = "status " + QByteArray::number(item[0]);
            // Deleted slots are counted as well, so a key with one live and one deleted slot is a
            // violation too.
            if (++seen[RecordStore::keyOf(item + 1, kKeyLength)] > 1)
                violation = "two slots for " + RecordStore::keyOf(item + 1, kKeyLength);
            return true;
        };
        QString error;
        if (!RecordStore::readAllItems(
                error, path, kItemSize, check, nullptr, RecordStore::kDefaultTimeoutSeconds, true))
            failWith(error);
        // Looked at after the scan, so that the worker ends outside the callback. If there were
        // several violations, the last one is reported.
        if (!violation.isEmpty())
            failWith(QString::fromUtf8(violation));
        ++scans;
    }
    say("scans " + QByteArray::number(scans));
    return 0;
}

// Batches of kBatchKeys new keys "b<id>-<batch>-<k>" by writeItems, each
// confirmed once written; then every key of the worker again in one batch.
constexpr int kBatchKeys = 10;
int writeBatches(const QString& path, int id, int batches)
{
    // Builds count slots in one block. A batch below 0 means that k runs over all batches: 37
    // becomes batch 3, key 7, the same name that batch 3 gave it, but with the payload "again".
    const auto batchOf = [&](int batch, int first, int count) {
        QByteArray items;
        for (int k = first; k < first + count; ++k) {
            const int b = batch < 0 ? k / kBatchKeys : batch;
            const QByteArray key
                = "b" + QByteArray::number(id) + "-" + QByteArray::number(b) + "-" + QByteArray::number(k % kBatchKeys);
            items += QByteArray(kItemSize, '\0');
            // The address is taken anew from the end of the block, since appending the slot may
            // have moved the bytes.
            std::memcpy(items.data() + items.size() - kItemSize + 1, key.constData(), std::size_t(key.size()));
            const QByteArray payload = batch < 0 ? "again" : "first";
            std::memcpy(items.data() + items.size() - kItemSize + 1 + kKeyLength, payload.constData(),
                std::size_t(payload.size()));
        }
        return items;
    };
    for (int batch = 0; batch < batches; ++batch) {
        QByteArray items = batchOf(batch, 0, kBatchKeys);
        QString error;
        if (!RecordStore::writeItems(
                error, path, kKeyLength, kItemSize, items.data(), kBatchKeys, RecordStore::kDefaultTimeoutSeconds)) {
            // Losing the race for the index eleven times in a row is allowed.
            if (!error.startsWith(QLatin1String("[writeItem:5 ")))
                failWith(error);
            // A batch that lost the race is skipped without being confirmed; its keys are first
            // written by the big batch at the end.
            continue;
        }
        say("confirmed " + QByteArray::number(batch));
    }
    // Mostly keys that exist already, mixed with those of skipped batches, so one call has to
    // overwrite and append together.
    QByteArray all = batchOf(-1, 0, batches * kBatchKeys);
    QString error;
    for (int attempt = 0; !RecordStore::writeItems(error, path, kKeyLength, kItemSize, all.data(),
             std::size_t(batches * kBatchKeys), RecordStore::kDefaultTimeoutSeconds);
         ++attempt) {
        // Only a lost race is tried again, and the failure of attempt 20, the twenty-first call,
        // ends the worker.
        if (!error.startsWith(QLatin1String("[writeItem:5 ")) || attempt == 20)
            failWith(error);
        // Error texts are appended, so an old one left in front would hide a different error from
        // the startsWith above.
        error.clear();
    }
    say("done");
    return 0;
}

// Scans until stdin closes; each batch of writeBatches must show all of its
// keys or none of them, and no key two slots.
int scanBatches(const QString& path)
{
    int scans = 0;
    // A shorter wait than in runScanner, so scans follow each other more closely and have a better
    // chance to meet a batch being written.
    while (!stdinClosed(2)) {
        QHash<QByteArray, int> perBatch;
        QHash<QByteArray, int> seen;
        QByteArray violation;
        const auto check = [&](const char* item, void*) {
            const QByteArray key = RecordStore::keyOf(item + 1, kKeyLength);
            if (++seen[key] > 1)
                violation = "two slots for " + key;
            // Drops the last part of the name, so "b2-3-7" counts for batch "b2-3". Keys with
            // another first letter are only checked for duplicates.
            if (key.startsWith('b'))
                ++perBatch[key.left(key.lastIndexOf('-'))];
            return true;
        };
        QString error;
        if (!RecordStore::readAllItems(
                error, path, kItemSize, check, nullptr, RecordStore::kDefaultTimeoutSeconds, true))
            failWith(error);
        // A batch that was not seen at all has no entry here, which is the permitted "none". One
        // that has an entry must show exactly 10 keys.
        for (auto batch = perBatch.cbegin(); batch != perBatch.cend(); ++batch) {
            if (batch.value() != kBatchKeys)
                violation = "part of batch " + batch.key() + ": " + QByteArray::number(batch.value());
        }
        if (!violation.isEmpty())
            failWith(QString::fromUtf8(violation));
        ++scans;
    }
    say("scans " + QByteArray::number(scans));
    return 0;
}

// Writes without a pause until stdin closes, as a crowd of users would.
int hammer(const QString& path, int id)
{
    int writes = 0;
    // Writes once before stdin is looked at, and the check does not wait, so the writes follow
    // each other without a gap.
    for (bool closed = false; !closed; closed = stdinClosed(0)) {
        QString error;
        // Twenty names per worker are used in turn: the write numbered 20 goes to the key of
        // number 0 again, so the file stops growing while the load goes on.
        const QByteArray key = "hammer-" + QByteArray::number(id) + "-" + QByteArray::number(writes % 20);
        // Losing the race for the index eleven times in a row is allowed.
        if (!writeKey(path, key, QByteArray::number(writes), error)
            && !error.startsWith(QLatin1String("[writeItem:5 ")))
            failWith(error);
        // Counts tries, including those that lost the race. "started" tells the test that the load
        // has begun.
        if (++writes == 1)
            say("started");
    }
    say("writes " + QByteArray::number(writes));
    return 0;
}

// A long-lived process of the library, as the desktop program is: adds
// contacts, each to the group, and says which it has confirmed.
int addContactsUntilKilled(const QString& folder, const QString& groupName, const QString& prefix)
{
    // Nobody can answer a message box here, so one ends the worker with its text. The lambda needs
    // no return value because failWith does not come back.
    qm::setMessageBoxHandler([](const QString& text, unsigned) -> int { failWith(text); });
    AllContacts contacts;
    AllGroups groups;
    qm::Notices notices;
    ContactGroup* team = saveGroup(folder, groups, std::make_unique<ContactGroup>(groupName), notices);
    // There is no way out of this loop but a failure or the end of the process from outside.
    for (int i = 0;; ++i) {
        auto fields = std::make_unique<ContactRecord>();
        // Padded with zeros: with the prefix "Person", 7 gives "Person 00007" and the phone
        // "+61400000007".
        fields->Name = prefix + QStringLiteral(" %1").arg(i, 5, 10, QLatin1Char('0'));
        fields->Phone = QStringLiteral("+61400%1").arg(i, 6, 10, QLatin1Char('0'));
        fields->Extra1 = QStringLiteral("round 1");
        ContactRecord* contact = saveContact(folder, contacts, std::move(fields), notices);
        // Losing the race for the index eleven times in a row is allowed:
        // that contact is not confirmed and not made a member.
        if (notices.size() == 1 && notices.first().text.contains(QLatin1String("[writeItem:5 "))) {
            notices.clear();
            continue;
        }
        // A contact whose save left a notice is not made a member; it falls through to the failure
        // below.
        if (notices.isEmpty())
            team->addContact(contact, folder, notices);
        // Likewise for the membership, as for an add of the command line:
        // the contact stays without it and is not confirmed.
        if (notices.size() == 1 && notices.first().text.contains(QLatin1String("[writeItem:5 "))) {
            notices.clear();
            continue;
        }
        if (!notices.isEmpty())
            failWith(notices.first().text);
        // Reached only when both the contact and its membership went through without a notice, so
        // the line vouches for both.
        say("confirmed " + contact->Name.toUtf8());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Static because setRecordIo is given its address, and the object has to live as long as the
    // store may call it.
    static FastPollIo fastPoll;
    if (argc < 3)
        return 2;
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    // holdLock and appendKeys are chosen before the fast poll is installed, so they run with the
    // ordinary record access.
    if (mode == "hold" && argc == 4)
        return holdLock(path, QByteArray(argv[3]) == "exclusive");
    if (mode == "append")
        return appendKeys(path, argc, argv, 3);
    // Must come before the modes below, so that all of their store calls use the short sleep.
    RecordStore::setRecordIo(&fastPoll);
    if (mode == "writer" && argc == 7)
        return runWriter(path, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "scanner")
        return runScanner(path);
    if (mode == "batches" && argc == 5)
        return writeBatches(path, std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "batchscanner")
        return scanBatches(path);
    if (mode == "hammer" && argc == 4)
        return hammer(path, std::atoi(argv[3]));
    // For this mode the path is a folder. Without further arguments the group is "Team" and the
    // names start with "Person".
    if (mode == "contacts" && argc == 3)
        return addContactsUntilKilled(path, QStringLiteral("Team"), QStringLiteral("Person"));
    if (mode == "contacts" && argc == 5)
        return addContactsUntilKilled(path, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
    // An unknown mode and a wrong number of arguments end alike, with the code also used for too
    // few arguments.
    return 2;
}

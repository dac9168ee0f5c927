// Address book costs next to the raw cost of the same bytes: a load of
// 100 000 contacts in 50 groups against one read() per file, and one
// write, append and delete against one O_DSYNC pwrite.
#include "BenchBook.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kContacts = 100000;
constexpr int kGroups = 50;

struct Book
{
    QTemporaryDir dir;
    BenchBook files { dir.path() + QStringLiteral("/contacts/"), kContacts, kGroups };
};

Book& book()
{
    // Built on the first call and then shared by the load and the raw read. Both call book()
    // before their timed loop, so the building is not measured.
    static Book instance;
    return instance;
}

// One read() of each whole file into a buffer of its size: the floor that
// a load of the same files is measured against.
void readEachFileOnce(const QStringList& files)
{
    for (const QString& path : files) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        struct stat info;
        ::fstat(fd, &info);
        const auto bytes = std::make_unique_for_overwrite<char[]>(size_t(info.st_size));
        if (::read(fd, bytes.get(), size_t(info.st_size)) != ssize_t(info.st_size))
            std::abort();
        benchmark::DoNotOptimize(bytes.get());
        ::close(fd);
    }
}

// The load and its reference in turn, so that both see the same machine;
// the counters are milliseconds per round and their ratio.
void BM_LoadAddressBook(benchmark::State& state)
{
    Book& b = book();
    QElapsedTimer timer;
    qint64 loadNs = 0;
    qint64 referenceNs = 0;
    for (auto _ : state) {
        RecordStore::dropAllItemIndexes();
        AllContacts contacts;
        AllGroups groups;
        qm::Notices notices;
        timer.start();
        const bool loaded = loadAddressBook(b.files.folder, contacts, groups, notices);
        loadNs += timer.nsecsElapsed();
        if (!loaded || contacts.size() != kContacts || groups.size() != kGroups + 1)
            state.SkipWithError("load failed");
        state.PauseTiming();
        releaseAddressBook(contacts, groups);
        RecordStore::dropAllItemIndexes();
        state.ResumeTiming();
        timer.start();
        readEachFileOnce(b.files.files);
        referenceNs += timer.nsecsElapsed();
    }
    const double rounds = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["load_ms"] = double(loadNs) / rounds / 1e6;
    state.counters["one_read_ms"] = double(referenceNs) / rounds / 1e6;
    state.counters["ratio"] = referenceNs > 0 ? double(loadNs) / double(referenceNs) : 0.0;
}

struct SmallStore
{
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/All Contacts.all_grp");
    SmallStore()
    {
        RecordStore::dropAllItemIndexes();
        QString error;
        // Names run from "Contact 0" to "Contact 999", without padding. The benchmarks below rely
        // on these exact names.
        for (int i = 0; i < 1000; ++i)
            put(QStringLiteral("Contact %1").arg(i), error);
    }
    // Goes straight to the record store, with no AllContacts in between, so only the file work is
    // timed. The last argument of writeItem is the timeout in seconds.
    bool put(const QString& name, QString& error)
    {
        ContactRecord contact;
        contact.Name = name;
        contact.Phone = QStringLiteral("+61400000000");
        char item[ContactRecord::kItemSize];
        contact.toItem(item);
        return RecordStore::writeItem(error, path, ContactRecord::kKeyLength, ContactRecord::kItemSize, item, 60);
    }
};

void BM_WriteKnownKey(benchmark::State& state)
{
    SmallStore store;
    QString error;
    for (auto _ : state)
        if (!store.put(QStringLiteral("Contact 500"), error))
            state.SkipWithError("write failed");
}

void BM_Append(benchmark::State& state)
{
    SmallStore store;
    QString error;
    // The counter makes a new name each round, "New 0", "New 1" and so on. None of them can match
    // the "Contact" names the store was filled with, so the file grows as the benchmark runs.
    int next = 0;
    for (auto _ : state)
        if (!store.put(QStringLiteral("New %1").arg(next++), error))
            state.SkipWithError("append failed");
}

void BM_Delete(benchmark::State& state)
{
    SmallStore store;
    QString error;
    int next = 0;
    for (auto _ : state) {
        bool deleted = false;
        const QByteArray key = QStringLiteral("Contact %1").arg(next++ % 1000).toLatin1();
        if (!RecordStore::deleteItem(
                error, store.path, key, ContactRecord::kKeyLength, ContactRecord::kItemSize, deleted, 60))
            state.SkipWithError("delete failed");
        // Deleted slots are written back so that every round deletes a live one.
        state.PauseTiming();
        // next has already moved on here. After "Contact 999" is deleted it stands at 1000, and
        // all names are written again before the key wraps round to "Contact 0".
        if (next % 1000 == 0) {
            for (int i = 0; i < 1000; ++i)
                store.put(QStringLiteral("Contact %1").arg(i), error);
        }
        state.ResumeTiming();
    }
}

// The floor for one write: one pwrite of a payload through O_DSYNC.
void BM_RawDsyncPwrite(benchmark::State& state)
{
    SmallStore store;
    const int fd = ::open(QFile::encodeName(store.path).constData(), O_RDWR | O_DSYNC);
    // The payload is an item without its marker byte and key. The offset below passes 500 whole
    // items and then those leading bytes, so the same stretch inside the file is rewritten each
    // round.
    char payload[ContactRecord::kItemSize - ContactRecord::kKeyLength - 1] = {};
    for (auto _ : state)
        if (::pwrite(fd, payload, sizeof payload, 500 * ContactRecord::kItemSize + 81) != sizeof payload)
            state.SkipWithError("pwrite failed");
    ::close(fd);
}

BENCHMARK(BM_LoadAddressBook)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_WriteKnownKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Delete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDsyncPwrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Message boxes are answered with OK in code. A store error then ends in SkipWithError instead
    // of a box waiting for a user, so the handler has to be set before the benchmarks run.
    qm::setMessageBoxHandler([](const QString&, unsigned) { return int(qm::IDOK); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "base/MessageBox.h"
#include "status/StatusStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A full history: 1000 records, as at most are kept.
void fill(StatusStore& store, int count)
{
    const QDateTime start(QDate(2011, 8, 5), QTime(14, 3, 7));
    for (int i = 0; i < count; ++i) {
        // Each record is one second later than the one before: record 0 is at 14:03:07 and record
        // 53 at 14:04:00.
        store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+614%1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("MSG-%1-20110805").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Delivered to Gateway"),
            QStringLiteral("SMS"), StatusDate::format(start.addSecs(i))));
    }
}

struct Fixture
{
    Fixture()
    {
        qm::setMessageBoxHandler([](const QString&, unsigned) { return int(qm::IDOK); });
        path = dir.filePath(QStringLiteral("Status.xml"));
    }
    // In the working folder, not a memory file system: the syncs must reach a disk.
    QTemporaryDir dir { QDir::currentPath() + QStringLiteral("/bench-status-XXXXXX") };
    QString path;
};

// The floor under a save: the same bytes to a temporary file beside the
// target, synced, then renamed over it.
bool plainAtomicWrite(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return written && synced && std::rename(temporary.constData(), target.constData()) == 0;
}

// A send of one message with a full history, then its save, timed next to
// the plain atomic write of the very bytes that save wrote. otherWriter: the
// command line wrote the file between two sends, so the save reads it again.
void saveAfterEachSend(benchmark::State& state, bool otherWriter)
{
    Fixture fixture;
    StatusStore store;
    store.loadStatus(fixture.path);
    fill(store, StatusStore::kMaxRecords);
    store.saveStatus();
    const QString referencePath = fixture.dir.filePath(QStringLiteral("Reference.xml"));
    const QDateTime start(QDate(2012, 1, 1), QTime(0, 0));
    qint64 saveNs = 0;
    qint64 referenceNs = 0;
    int sends = 0;
    for (auto _ : state) {
        ++sends;
        if (otherWriter) {
            StatusStore commandLine;
            commandLine.loadStatus(fixture.path);
            commandLine.setStatus(*commandLine.records().begin()->second, QStringLiteral("Delivered %1").arg(sends));
            commandLine.saveStatus();
        }
        store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+61499999999"),
            QStringLiteral("SEND-%1").arg(sends, 6, 10, QLatin1Char('0')), QStringLiteral("Delivered to Gateway"),
            QStringLiteral("SMS"), StatusDate::format(start.addSecs(sends))));
        QElapsedTimer timer;
        timer.start();
        if (!store.saveStatus().saved)
            state.SkipWithError("save failed");
        saveNs += timer.nsecsElapsed();

        const QByteArray bytes = store.documentText().toUtf8();
        timer.restart();
        if (!plainAtomicWrite(referencePath, bytes))
            state.SkipWithError("reference write failed");
        referenceNs += timer.nsecsElapsed();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["save_ms"] = double(saveNs) / n / 1e6;
    state.counters["plain_write_ms"] = double(referenceNs) / n / 1e6;
    state.counters["ratio"] = referenceNs > 0 ? double(saveNs) / double(referenceNs) : 0.0;
}

void BM_SaveAfterEachSend(benchmark::State& state)
{
    saveAfterEachSend(state, false);
}
BENCHMARK(BM_SaveAfterEachSend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SaveAfterEachSendWithAnotherWriter(benchmark::State& state)
{
    saveAfterEachSend(state, true);
}
BENCHMARK(BM_SaveAfterEachSendWithAnotherWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_SaveStatus(benchmark::State& state)
{
    Fixture fixture;
    StatusStore store;
    store.loadStatus(fixture.path);
    fill(store, int(state.range(0)));
    for (auto _ : state) {
        if (!store.saveStatus().saved)
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * std::min<int64_t>(state.range(0), StatusStore::kMaxRecords));
}
BENCHMARK(BM_SaveStatus)->Arg(1000)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_LoadStatus(benchmark::State& state)
{
    Fixture fixture;
    {
        // This store is gone before the timing starts, so each timed store gets its records from
        // the file.
        StatusStore store;
        store.loadStatus(fixture.path);
        fill(store, 1000);
        store.saveStatus();
    }
    for (auto _ : state) {
        StatusStore store;
        store.loadStatus(fixture.path);
        benchmark::DoNotOptimize(store.count());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadStatus)->Unit(benchmark::kMillisecond);

void BM_DocumentText(benchmark::State& state)
{
    Fixture fixture;
    StatusStore store;
    fill(store, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.documentText());
}
BENCHMARK(BM_DocumentText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

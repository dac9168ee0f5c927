#include "base/MessageBox.h"
#include "status/StatusStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A full history: 1000 records, as at most are kept.
void fill(StatusStore& store, int count)
{
    const QDateTime start(QDate(2011, 8, 5), QTime(14, 3, 7));
    for (int i = 0; i < count; ++i) {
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
    QTemporaryDir dir;
    QString path;
};

void BM_SaveStatus(benchmark::State& state)
{
    Fixture fixture;
    StatusStore store;
    store.loadStatus(fixture.path);
    fill(store, int(state.range(0)));
    for (auto _ : state) {
        if (!store.saveStatus())
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * std::min<int64_t>(state.range(0), StatusStore::kMaxRecords));
}
BENCHMARK(BM_SaveStatus)->Arg(1000)->Arg(1200)->Unit(benchmark::kMillisecond);

void BM_LoadStatus(benchmark::State& state)
{
    Fixture fixture;
    {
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

// Sorting a contact list of 100 000 rows by Name with case ignored, next to
// the same fill without the sort, measured in the same loop. Three kinds of
// names: plain Latin ones, accented and non-Latin ones, and ones sharing a
// long beginning.
#include "addressbook/AddressBook.h"
#include "addressbook/ContactListModel.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kContacts = 100000;

QString nameOf(int kind, int i)
{
    static const char* const kLatin[] = { "Ann", "bob", "Cid", "dora", "Eve", "Fay", "gus", "Hal", "Ivy", "Jo" };
    static const char* const kAccented[]
        = { "Émile", "Ärger", "Øyvind", "Łukasz", "Σοφία", "Дмитрий", "Ólafur", "Zoë", "Şule", "Ðorđe" };
    // 7919 shares no factor with 100000, so each number from 0 to 99999 comes up once, in
    // scattered order: i = 1 gives 7919 and i = 13 gives 2947. The largest product, about 792
    // million, still fits an int.
    const int number = (i * 7919) % kContacts;
    switch (kind) {
    case 0:
        return QStringLiteral("%1 %2").arg(QLatin1String(kLatin[i % 10])).arg(number);
    case 1:
        return QStringLiteral("%1 %2").arg(QString::fromUtf8(kAccented[i % 10])).arg(number);
    default:
        // With case ignored all these names agree in their first 15 characters, so a comparison is
        // decided only by the digits at the end.
        return QStringLiteral("%1 number %2")
            .arg(i % 2 ? QStringLiteral("Contact") : QStringLiteral("CONTACT"))
            .arg(number);
    }
}

void BM_SortContactList(benchmark::State& state)
{
    const int kind = int(state.range(0));
    AllContacts contacts;
    QList<ContactRecord*> rows;
    for (int i = 0; i < kContacts; ++i) {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = nameOf(kind, i);
        // rows keeps plain pointers in the order of creation, while contacts holds the records.
        rows << contacts.put(std::move(contact));
    }
    qm::ContactListModel model(qm::ContactListModel::Layout::Details);
    qint64 sortNs = 0;
    qint64 fillNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        // The sorted and the plain fill take turns on the same rows and are timed apart. The
        // benchmark's own time covers both, so the counters are the figures to read.
        model.setContacts(rows, true);
        sortNs += timer.nsecsElapsed();
        timer.start();
        model.setContacts(rows, false);
        fillNs += timer.nsecsElapsed();
        benchmark::DoNotOptimize(model.rowCount());
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["sorted_fill_ms"] = double(sortNs) / n / 1e6;
    state.counters["fill_ms"] = double(fillNs) / n / 1e6;
    state.counters["sorted_per_fill"] = fillNs > 0 ? double(sortNs) / double(fillNs) : 0.0;
    AllGroups groups;
    releaseAddressBook(contacts, groups);
}
// The argument is the kind passed to nameOf: 0 plain Latin, 1 accented and non-Latin, 2 a long
// shared beginning.
BENCHMARK(BM_SortContactList)->ArgName("names")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

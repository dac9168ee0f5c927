// The Delete key over a Contacts box holding every recipient (select all,
// Delete, Yes), next to building the same recipient text once from the
// selection, measured in the same loop.
#include "addressbook/AddressBook.h"
#include "messaging/CRecipientEdit.h"
#include "messaging/RecipientList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// Compares removing a full recipient list with rebuilding it, on the bare list and through the
// text box; a third case times filling the box. Each benchmark takes a shared contact book from
// addressBook(), lets everyone() select the whole book, and copies that list in every pass because
// the measured calls change it. A QElapsedTimer inside the loop times the steps, and the summed
// nanoseconds become per-pass counters at the end. Books are built on the first request for a size
// and kept, which happens before the loop starts.
const AllContacts& addressBook(int count)
{
    static std::map<int, std::unique_ptr<AllContacts>> books;
    std::unique_ptr<AllContacts>& book = books[count];
    // A new key yields a null pointer, which marks a book still to be filled. The returned
    // reference stays valid because the map is static and owns the book.
    if (!book) {
        book = std::make_unique<AllContacts>();
        for (int i = 0; i < count; ++i) {
            auto contact = std::make_unique<ContactRecord>();
            contact->Name = QStringLiteral("Contact %1").arg(i, 6, 10, QLatin1Char('0'));
            // Spreads the numbers: i = 1 gives +61400000037 and i = 24999 gives +61400924963. At
            // the sizes used here the product stays below the modulus, so no two contacts share a
            // number.
            contact->Phone = QStringLiteral("+614%1").arg(i * 37 % 100000000, 8, 10, QLatin1Char('0'));
            book->put(std::move(contact));
        }
    }
    return *book;
}

RecipientList everyone(const AllContacts& contacts)
{
    RecipientList list(RecipientList::Tab::Sms);
    for (const ContactRecord* contact : contacts.items())
        list.selection().insert(contact->Name);
    list.rebuild(contacts);
    return list;
}

const qm::Confirm kYes = [](const QString&) { return true; };

void report(benchmark::State& state, qint64 removeNs, qint64 buildNs)
{
    // At least 1, so the averages never divide by zero; 6,000,000 ns over 3 passes gives 2 ms.
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["remove_ms"] = double(removeNs) / n / 1e6;
    state.counters["build_ms"] = double(buildNs) / n / 1e6;
    state.counters["remove_per_build"] = buildNs > 0 ? double(removeNs) / double(buildNs) : 0.0;
}

// The list alone: the whole text selected, every entry removed.
void BM_RemoveAllRecipients(benchmark::State& state)
{
    const AllContacts& contacts = addressBook(int(state.range(0)));
    const RecipientList full = everyone(contacts);
    qint64 removeNs = 0;
    qint64 buildNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        RecipientList list = full;
        RecipientList fresh = full;
        fresh.clear();
        qm::Notices notices;
        state.ResumeTiming();

        timer.start();
        list.removeSelected(0, int(list.text().size()), contacts, kYes, notices);
        // Kept apart from the benchmark's own time, which covers removal and rebuild together.
        removeNs += timer.nsecsElapsed();
        if (!list.text().isEmpty() || !list.numbers().isEmpty())
            state.SkipWithError("entries left");

        timer.start();
        fresh.rebuild(contacts);
        buildNs += timer.nsecsElapsed();
        benchmark::DoNotOptimize(fresh.text().size());
    }
    report(state, removeNs, buildNs);
}
BENCHMARK(BM_RemoveAllRecipients)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

// As the tab does it: Ctrl+A in the box, the selection read from its cursor,
// the removal, and the box showing the new text.
void BM_RemoveAllRecipientsInBox(benchmark::State& state)
{
    const AllContacts& contacts = addressBook(int(state.range(0)));
    const RecipientList full = everyone(contacts);
    CRecipientEdit box;
    qint64 removeNs = 0;
    qint64 buildNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        RecipientList list = full;
        RecipientList fresh = full;
        fresh.clear();
        box.setPlainText(list.text());
        qm::Notices notices;
        state.ResumeTiming();

        timer.start();
        box.selectAll();
        const QTextCursor cursor = box.textCursor();
        // The box is rewritten only after a reported removal, and that rewrite is part of the
        // measured time.
        if (list.removeSelected(cursor.selectionStart(), cursor.selectionEnd(), contacts, kYes, notices)
            == RecipientList::RemoveResult::Removed)
            box.setPlainText(list.text());
        removeNs += timer.nsecsElapsed();
        if (!box.toPlainText().isEmpty())
            state.SkipWithError("entries left");

        timer.start();
        fresh.rebuild(contacts);
        buildNs += timer.nsecsElapsed();
        benchmark::DoNotOptimize(fresh.text().size());
    }
    report(state, removeNs, buildNs);
}
BENCHMARK(BM_RemoveAllRecipientsInBox)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

// Adding as the tab does it after the selection dialog: the text built from
// the selection and shown in the box, laid out as a paint needs it.
void BM_ShowAllRecipientsInBox(benchmark::State& state)
{
    const AllContacts& contacts = addressBook(int(state.range(0)));
    const RecipientList full = everyone(contacts);
    CRecipientEdit box;
    box.resize(600, 300);
    qint64 showNs = 0;
    qint64 buildNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        RecipientList list = full;
        list.clear();
        box.clear();
        // Paints the emptied box now, so the work left by clear() is not charged to the timed
        // part.
        box.grab();
        state.ResumeTiming();

        timer.start();
        list.rebuild(contacts);
        // The timer is not restarted, so the show time below includes the build: 2 ms of build and
        // 6 ms of display give 8 ms and a ratio of 4.
        buildNs += timer.nsecsElapsed();
        box.setPlainText(list.text());
        // grab() renders the widget, which forces the layout that setPlainText alone may put off.
        benchmark::DoNotOptimize(box.grab().width());
        showNs += timer.nsecsElapsed();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["show_ms"] = double(showNs) / n / 1e6;
    state.counters["build_ms"] = double(buildNs) / n / 1e6;
    state.counters["show_per_build"] = buildNs > 0 ? double(showNs) / double(buildNs) : 0.0;
}
BENCHMARK(BM_ShowAllRecipientsInBox)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication reads it, and it replaces any value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "messaging/MessageCost.h"
#include "messaging/SmsCharacters.h"
#include "messaging/SmsText.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// What every keystroke in the SMS tab costs: the plain character count (the
// reference, timed in the same loop) and what the marks and the cost line
// add to it, for a full message with every kind of character.
static void BM_RecountWithMarks(benchmark::State& state)
{
    const QString piece = QString::fromUtf8("Price {5€} “ok” – see you… Łódź 😀 ");
    const QString box = piece.repeated(int(state.range(0)) / int(piece.size()) + 1).left(state.range(0));
    qint64 countNs = 0;
    qint64 marksNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const qm::SmsComposition composition = qm::composeSmsText(box, qm::SmsEncoding::Standard);
        benchmark::DoNotOptimize(composition.totalSms);
        countNs += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(qm::smsMarks(box, qm::SmsEncoding::Standard));
        benchmark::DoNotOptimize(qm::smsCostLine(box, qm::SmsEncoding::Standard, composition.totalSms, 120));
        marksNs += timer.nsecsElapsed();
    }
    const double n = double(std::max<int64_t>(1, state.iterations()));
    state.counters["count_us"] = double(countNs) / n / 1e3;
    state.counters["marks_us"] = double(marksNs) / n / 1e3;
    state.counters["marks_per_count"] = countNs > 0 ? double(marksNs) / double(countNs) : 0.0;
}
BENCHMARK(BM_RecountWithMarks)->Arg(160)->Arg(760);

// Use plain characters over a full message, next to one count of it.
static void BM_PlainCharacters(benchmark::State& state)
{
    const QString box = QString::fromUtf8("“Hello,” she said – ‘it’s late…’ Dvořák ").repeated(20).left(760);
    qint64 plainNs = 0;
    qint64 countNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        benchmark::DoNotOptimize(qm::plainCharacters(box));
        plainNs += timer.nsecsElapsed();
        timer.start();
        benchmark::DoNotOptimize(qm::composeSmsText(box, qm::SmsEncoding::Standard));
        countNs += timer.nsecsElapsed();
    }
    state.counters["plain_per_count"] = countNs > 0 ? double(plainNs) / double(countNs) : 0.0;
}
BENCHMARK(BM_PlainCharacters);

BENCHMARK_MAIN();

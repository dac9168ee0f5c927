/*
 * Times text going through qm::codepage and back, encode then decode, for a short and a long
 * string with characters beyond ASCII.
 */
#include "base/CodePage.h"

#include <benchmark/benchmark.h>

// Every record field and every wire text passes this conversion.
static void BM_EncodeDecode(benchmark::State& state)
{
    // The phrase has 26 characters and is repeated whole, so the text is at least as long as
    // asked: 64 gives 3 copies, 78 characters.
    const QString text = QString::fromUtf8("Grüße aus Köln – €5 œuvre ").repeated(int(state.range(0)) / 26 + 1);
    for (auto _ : state) {
        const QByteArray bytes = qm::codepage::encode(text);
        benchmark::DoNotOptimize(qm::codepage::decode(bytes));
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_EncodeDecode)->Arg(64)->Arg(4096);

BENCHMARK_MAIN();

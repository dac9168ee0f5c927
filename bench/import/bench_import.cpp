// Reading and converting a CSV of 100 000 contacts: time, and what the
// reader holds next to the size of the file.
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kRows = 100000;

const QString& csvPath()
{
    // Both statics are set up on the first call, the directory before the path whose file goes
    // into it. Later calls return the same path without writing again.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("contacts.csv"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("Name,Surname,Phone,State,Employer\r\n");
        for (int i = 0; i < kRows; ++i) {
            // The first arg fills both places marked %1 and the second the padded phone: i = 42
            // gives "Given 42", "Family 42" and 0412000042.
            out.write(QStringLiteral("\"Given %1\",\"Family %1\",\"0412%2\",\"NSW\",\"Quillmoor Pty Ltd\"\r\n")
                          .arg(i)
                          .arg(i, 6, 10, QLatin1Char('0'))
                          .toUtf8());
        }
        return file;
    }();
    return path;
}

// The first two fields of statm are the total and the resident size, counted in pages, so the
// second is multiplied by the page size. If the file cannot be read, the result is 0.
long residentBytes()
{
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_ReadCsv(benchmark::State& state)
{
    const QString path = csvPath();
    const double fileBytes = double(QFile(path).size());
    // The first reader of the process shows what reading costs in resident
    // memory; later ones reuse the pages the allocator kept.
    static const double residentGrowth = [&] {
        const long before = residentBytes();
        // The reader is still alive when the second reading is taken, so what it holds is part of
        // the growth. The static keeps the first result when the library calls this function
        // again.
        CSheetReader reader(path, QStringLiteral(","), false);
        return double(residentBytes() - before);
    }();
    double held = 0;
    for (auto _ : state) {
        CSheetReader reader(path, QStringLiteral(","), false);
        // Counts the text at two bytes per QChar plus two qsizetype values for each row. It is
        // taken inside the loop, while the reader exists.
        held = double(reader.textSize()) * sizeof(QChar) + double(reader.totalRows()) * 2 * sizeof(qsizetype);
        benchmark::DoNotOptimize(reader.totalRows());
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["held_bytes"] = held;
    state.counters["held_per_file_byte"] = held / fileBytes;
    state.counters["rss_growth_bytes"] = residentGrowth;
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

void BM_ConvertRows(benchmark::State& state)
{
    qm::import::ImportMapping mapping;
    // Name 1, surname 2 and the extras 4 and 5 count the header's columns from one, with 0 for
    // none. Phone 2 is the third column, counted from zero.
    mapping.nameIndex = 1;
    mapping.surnameIndex = 2;
    mapping.clientIdIndex = 0;
    mapping.phoneIndex = 2;
    mapping.extraIndex = { 4, 5, 0, 0, 0, 0 };
    // Reading the file happens once, before the loop, so only the conversion is timed.
    CSheetReader reader(csvPath(), QStringLiteral(","), false);
    std::size_t entries = 0;
    for (auto _ : state)
        entries = qm::import::convertRows(reader, mapping).size();
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ConvertRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

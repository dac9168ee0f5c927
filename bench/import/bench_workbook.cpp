// Reading a 100 000-row workbook through the sheet reader process, next to
// reading it in this process as before; a damaged workbook from the fuzzers
// next to a good one of the same size; and the preview of 100 000 CSV rows
// next to their conversion alone.
#include "StoredZip.h"
#include "addressbook/AddressBook.h"
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"
#include "import/ImportPlan.h"
#include "import/SheetProcess.h"
#include "import/WorkbookReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int kRows = 100000;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& workbookPath()
{
    static const QString path = [] {
        const QString file = scratch().filePath(QStringLiteral("contacts.xlsx"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(qm::testing::contactsWorkbook(kRows));
        return file;
    }();
    return path;
}

long peakResidentKb()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The reference: the libraries in this process, as the import read before.
void BM_WorkbookInProcess(benchmark::State& state)
{
    qsizetype cells = 0;
    for (auto _ : state) {
        cells = 0;
        QString error;
        qm::workbook::readSheet(
            workbookPath(), QStringLiteral("Contacts"),
            [&](const QStringList& row) {
                cells += row.size();
                return true;
            },
            &error);
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_WorkbookInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorkbookThroughReaderProcess(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) {
        CSheetReader reader(workbookPath(), QStringLiteral("Contacts"), true);
        rows = reader.totalRows();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_WorkbookThroughReaderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A damaged workbook that asks for 4 GB, next to the good file it came from.
void BM_DamagedWorkbook(benchmark::State& state)
{
    const QString file
        = QStringLiteral(QM_FIXTURES) + (state.range(0) ? "/damaged/orcus-4gb-allocation-1.ods" : "/contacts.ods");
    const long before = peakResidentKb();
    for (auto _ : state) {
        CSheetReader reader(file, QStringLiteral("Contacts"), true);
        benchmark::DoNotOptimize(reader.isOpen());
    }
    state.counters["peak_rss_growth_kb"] = double(peakResidentKb() - before);
}
BENCHMARK(BM_DamagedWorkbook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

const QString& csvPath()
{
    static const QString path = [] {
        const QString file = scratch().filePath(QStringLiteral("contacts.csv"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("Name,Surname,Phone,State\r\n");
        for (int i = 0; i < kRows; ++i)
            out.write(
                QStringLiteral("Given %1,Family %1,0412%2,NSW\r\n").arg(i).arg(i, 6, 10, QLatin1Char('0')).toUtf8());
        return file;
    }();
    return path;
}

qm::import::ImportMapping csvMapping()
{
    qm::import::ImportMapping mapping;
    mapping.nameIndex = 1;
    mapping.surnameIndex = 2;
    mapping.clientIdIndex = 0;
    mapping.phoneIndex = 2;
    mapping.extraIndex = { 4, 0, 0, 0, 0, 0 };
    return mapping;
}

// The reference: converting the rows as the import always did.
void BM_ConvertOnly(benchmark::State& state)
{
    CSheetReader reader(csvPath(), QStringLiteral(","), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::import::convertAllRows(reader, csvMapping()).size());
}
BENCHMARK(BM_ConvertOnly)->Unit(benchmark::kMillisecond);

// Conversion and every check of the preview, against a book of 100 000 contacts.
void BM_ConvertAndPlan(benchmark::State& state)
{
    CSheetReader reader(csvPath(), QStringLiteral(","), false);
    AllContacts contacts;
    for (int i = 0; i < kRows; i += 2) {
        auto c = std::make_unique<ContactRecord>();
        c->Name = QStringLiteral("Given %1 Family %1").arg(i);
        c->Phone = QStringLiteral("+61400000000");
        contacts.put(std::move(c));
    }
    for (auto _ : state) {
        const qm::import::ImportPlan plan = qm::import::planImport(
            qm::import::convertAllRows(reader, csvMapping()), contacts, {}, kPersonalGroupName);
        benchmark::DoNotOptimize(plan.rows.size());
    }
}
BENCHMARK(BM_ConvertAndPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qm::sheetprocess::setReaderProgram(QStringLiteral(QM_SHEET_READER));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

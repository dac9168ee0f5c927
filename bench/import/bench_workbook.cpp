// Reading a 100 000-row workbook through the sheet reader process, next to
// reading it in this process as before; a damaged workbook from the fuzzers
// next to a good one of the same size; and the preview of 100 000 CSV rows
// next to their conversion alone.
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

quint32 crc32(const QByteArray& bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// A zip of stored (uncompressed) parts: enough for a workbook reader.
QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>>& parts)
{
    auto u16 = [](QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& out, quint32 v) {
        u16(out, quint16(v & 0xffff));
        u16(out, quint16(v >> 16));
    };
    QByteArray zip, directory;
    for (const auto& [name, data] : parts) {
        const quint32 offset = quint32(zip.size());
        const quint32 crc = crc32(data);
        for (QByteArray* out : { &zip, &directory }) {
            const bool central = out == &directory;
            u32(*out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                u16(*out, 20);
            u16(*out, 20);
            u16(*out, 0);
            u16(*out, 0);
            u32(*out, 0);
            u32(*out, crc);
            u32(*out, quint32(data.size()));
            u32(*out, quint32(data.size()));
            u16(*out, quint16(name.size()));
            u16(*out, 0);
            if (central) {
                u16(*out, 0);
                u16(*out, 0);
                u16(*out, 0);
                u32(*out, 0);
                u32(*out, offset);
            }
            out->append(name);
        }
        zip.append(data);
    }
    const quint32 directoryOffset = quint32(zip.size());
    zip.append(directory);
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint16(parts.size()));
    u16(zip, quint16(parts.size()));
    u32(zip, quint32(directory.size()));
    u32(zip, directoryOffset);
    u16(zip, 0);
    return zip;
}

const QString& workbookPath()
{
    static const QString path = [] {
        QByteArray rows;
        rows += "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"B1\" "
                "t=\"inlineStr\"><is><t>Surname</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Phone</t></is></c>"
                "<c r=\"D1\" t=\"inlineStr\"><is><t>State</t></is></c></row>";
        QByteArray strings = "<si><t>NSW</t></si>";
        for (int i = 0; i < kRows; ++i) {
            const QByteArray r = QByteArray::number(i + 2);
            strings += "<si><t>Given " + QByteArray::number(i) + "</t></si><si><t>Family " + QByteArray::number(i)
                + "</t></si>";
            rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(1 + 2 * i)
                + "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + QByteArray::number(2 + 2 * i) + "</v></c><c r=\"C" + r
                + "\"><v>412" + QByteArray::number(100000 + i) + "</v></c><c r=\"D" + r
                + "\" t=\"s\"><v>0</v></c></row>";
        }
        const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        const QByteArray zip = storedZip({
            { "[Content_Types].xml",
                "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
                "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
                "Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                "<Override PartName=\"/xl/sharedStrings.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
                "</Types>" },
            { "_rels/.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId1\" Type=\""
                    + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" },
            { "xl/workbook.xml",
                "<workbook " + ns + " xmlns:r=\"" + rel
                    + "\"><sheets><sheet name=\"Contacts\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" },
            { "xl/_rels/workbook.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId1\" Type=\""
                    + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                    + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>" },
            { "xl/sharedStrings.xml", "<sst " + ns + ">" + strings + "</sst>" },
            { "xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>" },
        });
        const QString file = scratch().filePath(QStringLiteral("contacts.xlsx"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(zip);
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
        auto* c = new ContactRecord;
        c->Name = QStringLiteral("Given %1 Family %1").arg(i);
        c->Phone = QStringLiteral("+61400000000");
        saveContact(QString(), contacts, c, false);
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

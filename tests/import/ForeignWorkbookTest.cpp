// Workbooks written by programs that are not ours: libxlsxwriter makes the
// .xlsx in the test, LibreOffice turns it into .ods and .xls.
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <random>
#include <xlsxwriter.h>

// libfreexl 1.0.6 loses a block of its own on some damaged .xls files; the
// handle is closed on every path, so the leak is the library's.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its fixed C name, hence the extern "C". The pattern is
    // matched against the frames of a leak's stack, so leaks that do not pass through the library
    // are still reported.
    return "leak:libfreexl.so";
}

namespace {

// The sheet as written; a number cell reads as the old driver gave it.
const QList<QStringList> kExpectedRows = {
    { "Name", "Surname", "Phone", "State" },
    { "Anna", "Smith", "412345678.0", "NSW" },
    { "Bo", "", "0412 000 222", "VIC" },
    { "Zo\u00eb", "Lee", "61400111222.0", "2.5" },
};

// Gives the path of the finished workbook, or an empty string if it could not be created or saved.
// Rows and columns count from 0 in libxlsxwriter, whereas the reader's rows count from 1.
QString writeXlsx(const QString& folder)
{
    const QString path = folder + QStringLiteral("/contacts.xlsx");
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return QString();
    // The wanted sheet comes second, so a reader that simply took the first sheet instead of
    // looking up "Contacts" would fail.
    workbook_add_worksheet(workbook, "Other");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Contacts");
    const char* headings[] = { "Name", "Surname", "Phone", "State" };
    for (lxw_col_t column = 0; column < 4; ++column)
        worksheet_write_string(sheet, 0, column, headings[column], nullptr);
    worksheet_write_string(sheet, 1, 0, "Anna", nullptr);
    worksheet_write_string(sheet, 1, 1, "Smith", nullptr);
    // Stored as a number, not text, so it must read back as "412345678.0". The phone in the next
    // row is text and keeps its leading zero and spaces.
    worksheet_write_number(sheet, 1, 2, 412345678, nullptr);
    worksheet_write_string(sheet, 1, 3, "NSW", nullptr);
    worksheet_write_string(sheet, 2, 0, "Bo", nullptr);
    // Column 1 of this row is never written. The missing cell must read as an empty string and
    // must not shift the phone to the left.
    worksheet_write_string(sheet, 2, 2, "0412 000 222", nullptr);
    worksheet_write_string(sheet, 2, 3, "VIC", nullptr);
    worksheet_write_string(sheet, 3, 0, "Zo\xc3\xab", nullptr);
    worksheet_write_string(sheet, 3, 1, "Lee", nullptr);
    worksheet_write_number(sheet, 3, 2, 61400111222, nullptr);
    worksheet_write_number(sheet, 3, 3, 2.5, nullptr);
    // The file is written only when the workbook is closed, and closing also frees it, so neither
    // workbook nor sheet may be used afterwards.
    return workbook_close(workbook) == LXW_NO_ERROR ? path : QString();
}

QString officeProgram()
{
    for (const char* name : { "libreoffice", "soffice" }) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

// One LibreOffice run with a profile of its own; the converted file, or empty.
QString convert(const QString& office, const QString& source, const QString& format, const QString& folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(office,
        { QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/lo-profile"),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder,
            source });
    // Three minutes at most. The wait also returns false when the program could not be started, so
    // that case ends in the same failure.
    if (!process.waitForFinished(180000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess object is destroyed.
        process.waitForFinished();
        ADD_FAILURE() << "LibreOffice did not finish converting to " << format.toStdString();
        return QString();
    }
    // LibreOffice keeps the base name of the source, so this path holds only for a source called
    // contacts, as writeXlsx names it.
    const QString out = folder + QStringLiteral("/contacts.") + format;
    EXPECT_TRUE(QFile::exists(out)) << process.readAll().toStdString();
    return QFile::exists(out) ? out : QString();
}

QList<QStringList> allRows(CSheetReader& reader)
{
    QList<QStringList> rows;
    QStringList fields;
    // Row 1 is the heading row, so the result starts with the headings, as kExpectedRows does. The
    // first row that cannot be read ends the loop.
    for (int row = 1; reader.readRow(fields, row); ++row)
        rows.append(fields);
    return rows;
}

class ForeignWorkbookTest : public ::testing::Test
{
protected:
    TempProfile m_dir;
    MessageRecorder m_messages;
};

TEST_F(ForeignWorkbookTest, AllThreeFormatsReadTheSameCellsAndThePhoneImports)
{
    const QString xlsx = writeXlsx(m_dir.path());
    ASSERT_FALSE(xlsx.isEmpty());
    QStringList files { xlsx };
    const QString office = officeProgram();
    // Without LibreOffice the loop still checks the .xlsx; the skip is reported only at the end,
    // after those checks have run.
    if (!office.isEmpty()) {
        files << convert(office, xlsx, QStringLiteral("ods"), m_dir.path());
        files << convert(office, xlsx, QStringLiteral("xls"), m_dir.path());
    }

    qm::import::ImportMapping mapping;
    // The indexes do not share one base. Name, surname and Extras count from 1, with 0 for no
    // column, so 4 is State; the phone counts from 0, so 2 is the third column, Phone, although
    // surnameIndex 2 is the second.
    mapping.nameIndex = 1;
    mapping.surnameIndex = 2;
    mapping.clientIdIndex = 0;
    mapping.phoneIndex = 2;
    mapping.extraIndex = { 4, 0, 0, 0, 0, 0 };
    for (const QString& file : files) {
        ASSERT_FALSE(file.isEmpty());
        SCOPED_TRACE(file.toStdString());
        m_messages.clear();
        CSheetReader reader(file, QStringLiteral("Contacts"), true);
        ASSERT_TRUE(reader.isOpen()) << m_messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(reader.headingNames(), kExpectedRows.front());
        EXPECT_EQ(allRows(reader), kExpectedRows);
        const std::vector<ImportEntry> entries = qm::import::convertRows(reader, mapping);
        // Four rows are read but three entries come out, because the heading row is not imported.
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].Name, QStringLiteral("Anna Smith"));
        // The ".0" marks a number cell: 412345678.0 becomes 0412345678, and the leading 0 is then
        // replaced by +61. The text phone below goes through the second step only and keeps its
        // spaces.
        EXPECT_EQ(entries[0].Phone, QStringLiteral("+61412345678"));
        EXPECT_EQ(entries[0].Extra[0], QStringLiteral("NSW"));
        EXPECT_EQ(entries[1].Phone, QStringLiteral("+61412 000 222"));
        // The ".0" rule restores a leading zero that this number never had.
        EXPECT_EQ(entries[2].Phone, QStringLiteral("+6161400111222"));
        EXPECT_EQ(m_messages.count(), 0);
    }
    if (office.isEmpty())
        GTEST_SKIP() << "The .xlsx was read; the .ods and .xls steps need LibreOffice (libreoffice or soffice on PATH)";
}

// Truncated and bit-flipped workbooks and CSV files: rows or one message,
// never a crash (the sanitizer build is what watches for that).
TEST_F(ForeignWorkbookTest, DamagedFilesGiveRowsOrAMessageNeverACrash)
{
    const QString xlsx = writeXlsx(m_dir.path());
    ASSERT_FALSE(xlsx.isEmpty());
    // The CSV is irregular before any damage: quoted and bare fields, a short row split by
    // semicolons although the separator is a comma, and bytes that are not valid UTF-8.
    QList<QPair<QString, QByteArray>> sources = {
        { QStringLiteral("f.xlsx"), readBytes(xlsx) },
        { QStringLiteral("f.csv"),
            "Name,Surname,Phone\r\n\"Anna\",\"Smith\",\"0412\"\r\nBo,,61400\r\n\"Zo\xc3\xab\";\"x\"\r\n\xff\xfe\r\n" },
    };
    const QString office = officeProgram();
    // The .xls is appended last, so its presence does not change the random numbers drawn for the
    // other two sources.
    if (!office.isEmpty())
        sources.append(
            { QStringLiteral("f.xls"), readBytes(convert(office, xlsx, QStringLiteral("xls"), m_dir.path())) });

    // A fixed seed gives the same sequence of random numbers on each run.
    std::mt19937 random(9);
    int mutations = 0;
    for (const auto& [name, original] : sources) {
        // An empty original would also make the remainders below divide by zero.
        ASSERT_FALSE(original.isEmpty()) << name.toStdString();
        const bool workbook = !name.endsWith(QStringLiteral(".csv"));
        for (int round = 0; round < 100; ++round, ++mutations) {
            QByteArray bytes = original;
            // Every fourth round cuts the file to a length from 0 to one byte short of the whole.
            // The other rounds flip one to nine bits: round 13, for instance, makes 1 + 13 % 9 = 5
            // flips.
            if (round % 4 == 0) {
                bytes.truncate(qsizetype(random() % std::uint32_t(bytes.size())));
            } else {
                for (int flip = 0; flip < 1 + round % 9; ++flip)
                    bytes[qsizetype(random() % std::uint32_t(bytes.size()))] ^= char(1 << (random() % 8));
            }
            const QString path = m_dir.filePath(name);
            writeBytes(path, bytes);
            m_messages.clear();
            // The second argument is a sheet name for a workbook and the separators for a CSV; the
            // last argument says which.
            CSheetReader reader(path, workbook ? QStringLiteral("Contacts") : QStringLiteral(","), workbook);
            qm::import::ImportMapping mapping;
            mapping.nameIndex = 1;
            mapping.surnameIndex = 2;
            mapping.phoneIndex = 2;
            const std::vector<ImportEntry> entries = qm::import::convertRows(reader, mapping);
            // A reader that opened must stay silent however odd its rows are, and one that did not
            // must have reported exactly once. convertRows is called either way, so it has to
            // accept a closed reader and give no entries.
            EXPECT_EQ(m_messages.count(), reader.isOpen() ? 0 : 1) << name.toStdString() << " round " << round;
            EXPECT_TRUE(reader.isOpen() || entries.empty());
            if (!reader.isOpen()) {
                EXPECT_FALSE(reader.lastError().isEmpty());
            }
        }
    }
    // Two sources of 100 rounds each are there even without LibreOffice.
    EXPECT_GE(mutations, 200);
    if (office.isEmpty())
        GTEST_SKIP() << "The .xls part needs LibreOffice (libreoffice or soffice on PATH)";
}

} // namespace

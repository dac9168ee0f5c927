// Workbooks written by programs that are not ours: libxlsxwriter made the
// .xlsx, LibreOffice turned it into .ods and .xls.
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The sheet as written; a number cell reads as the old driver gave it.
const QList<QStringList> kExpectedRows = {
    { "Name", "Surname", "Phone", "State" },
    { "Anna", "Smith", "412345678.0", "NSW" },
    { "Bo", "", "0412 000 222", "VIC" },
    { "Zo\u00eb", "Lee", "61400111222.0", "2.5" },
};

// Written by libxlsxwriter and converted by LibreOffice, once, with
// fixtures/make_foreign_fixtures.sh.
const char* const kForeignFiles[]
    = { "foreign/contacts-xlsxwriter.xlsx", "foreign/contacts-libreoffice.ods", "foreign/contacts-libreoffice.xls" };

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
    qm::import::ImportMapping mapping;
    mapping.nameIndex = 1;
    mapping.surnameIndex = 2;
    mapping.clientIdIndex = 0;
    mapping.phoneIndex = 2;
    mapping.extraIndex = { 4, 0, 0, 0, 0, 0 };
    for (const char* name : kForeignFiles) {
        SCOPED_TRACE(name);
        CSheetReader reader(fixturePath(name), QStringLiteral("Contacts"), true);
        ASSERT_TRUE(reader.isOpen()) << reader.lastError().toStdString();
        EXPECT_EQ(reader.headingNames(), kExpectedRows.front());
        EXPECT_EQ(allRows(reader), kExpectedRows);
        const std::vector<ImportEntry> entries = qm::import::convertRows(reader, mapping);
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].Name, QStringLiteral("Anna Smith"));
        EXPECT_EQ(entries[0].Phone, QStringLiteral("+61412345678"));
        EXPECT_EQ(entries[0].Extra[0], QStringLiteral("NSW"));
        // The blanks between the digit groups are not part of the number.
        EXPECT_EQ(entries[1].Phone, QStringLiteral("+61412000222"));
        // The ".0" rule restores a leading zero that this number never had.
        EXPECT_EQ(entries[2].Phone, QStringLiteral("+6161400111222"));
    }
    EXPECT_EQ(m_messages.count(), 0);
}

// Truncated and bit-flipped workbooks and CSV files: rows or one message,
// never a crash (the sanitizer build is what watches for that).
TEST_F(ForeignWorkbookTest, DamagedFilesGiveRowsOrAMessageNeverACrash)
{
    const QList<QPair<QString, QByteArray>> sources = {
        { QStringLiteral("f.xlsx"), readBytes(fixturePath(kForeignFiles[0])) },
        { QStringLiteral("f.xls"), readBytes(fixturePath(kForeignFiles[2])) },
        { QStringLiteral("f.csv"),
            "Name,Surname,Phone\r\n\"Anna\",\"Smith\",\"0412\"\r\nBo,,61400\r\n\"Zo\xc3\xab\";\"x\"\r\n\xff\xfe\r\n" },
    };
    std::mt19937 random(9);
    int mutations = 0;
    for (const auto& [name, original] : sources) {
        ASSERT_FALSE(original.isEmpty()) << name.toStdString();
        const bool workbook = !name.endsWith(QStringLiteral(".csv"));
        for (int round = 0; round < 100; ++round, ++mutations) {
            QByteArray bytes = original;
            if (round % 4 == 0) {
                bytes.truncate(qsizetype(random() % std::uint32_t(bytes.size())));
            } else {
                for (int flip = 0; flip < 1 + round % 9; ++flip)
                    bytes[qsizetype(random() % std::uint32_t(bytes.size()))] ^= char(1 << (random() % 8));
            }
            const QString path = m_dir.filePath(name);
            writeBytes(path, bytes);
            CSheetReader reader(path, workbook ? QStringLiteral("Contacts") : QStringLiteral(","), workbook);
            EXPECT_EQ(reader.isOpen(), reader.lastError().isEmpty()) << name.toStdString() << " round " << round;
            qm::import::ImportMapping mapping;
            mapping.nameIndex = 1;
            mapping.surnameIndex = 2;
            mapping.phoneIndex = 2;
            const std::vector<ImportEntry> entries = qm::import::convertRows(reader, mapping);
            EXPECT_TRUE(reader.isOpen() || entries.empty());
        }
    }
    EXPECT_GE(mutations, 300);
    // The reader shows nothing itself: the window that asked decides.
    EXPECT_EQ(m_messages.count(), 0);
}

} // namespace

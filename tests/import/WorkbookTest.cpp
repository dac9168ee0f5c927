/*
 * Checks that spreadsheet files read through CSheetReader as rows of text, and that bad ones fail
 * with an error and without a message on screen. The first tests cover the conversion of single
 * numbers and dates; the rest open whole workbooks, either fixtures or files damaged on the spot.
 * For a workbook the second constructor argument names the sheet and the third is true, whereas
 * with false the same class treats the second as a separator.
 */
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/CellText.h"
#include "import/WorkbookReader.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Reads upwards from row 1, headings included, until readRow fails, so it needs no row count. A
// reader that did not open gives an empty list.
QList<QStringList> allRows(CSheetReader& reader)
{
    QList<QStringList> rows;
    QStringList fields;
    for (int row = 1; reader.readRow(fields, row); ++row)
        rows.append(fields);
    return rows;
}

// Whole numbers keep a trailing ".0" and no value turns to exponent form, however large or small:
// 1e21 is written out in full and 1e-5 becomes 0.00001. A phone number stored as a number
// therefore reads as 412345678.0.
TEST(CellTextTest, NumbersReadAsTheDriverGaveThem)
{
    struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 412345678, "412345678.0" },
        { 0, "0.0" },
        { -7, "-7.0" },
        { 2.5, "2.5" },
        { 0.1, "0.1" },
        { 1e21, "1000000000000000000000.0" },
        { 1e-5, "0.00001" },
        { 61412000111, "61412000111.0" },
        { 1.0 / 3, "0.3333333333333333" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::celltext::numberText(c.value), QLatin1String(c.text)) << c.text;
}

// The whole part of a serial counts days and the fraction is the time of day, so 45000.5 is noon
// on 15 March 2023. Serials 59 and 61 are consecutive real dates, because 60 belongs to the 29
// February 1900 that spreadsheets count but the calendar never had. With [h] the hours do not wrap
// at 24: 1.5 days are 36 hours. The serial just under one minute must round, as cutting it off
// would show 00:00:59.
TEST(CellTextTest, DatesFollowTheirFormatCode)
{
    struct
    {
        double serial;
        const char* code;
        const char* text;
    } cases[] = {
        { 36526, "m/d/yyyy", "1/1/2000" },
        { 45000.5, "dd/mm/yyyy\\ hh:mm", "15/03/2023 12:00" },
        { 45000.75, "h:mm AM/PM", "6:00 PM" },
        { 45000, "d-mmm-yy", "15-Mar-23" },
        { 45000, "dddd, mmmm d", "Wednesday, March 15" },
        { 45000, "yyyy-mm-dd\"T\"", "2023-03-15T" },
        { 1.5, "[h]:mm:ss", "36:00:00" },
        { 59, "yyyy-mm-dd", "1900-02-28" },
        { 61, "yyyy-mm-dd", "1900-03-01" },
        { 0.000694444444, "hh:mm:ss", "00:01:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(qm::celltext::dateText(c.serial, QString::fromUtf8(c.code)), QLatin1String(c.text)) << c.code;
    // The third argument selects the 1904 date system, in which day 0 is 1 January 1904.
    EXPECT_EQ(qm::celltext::dateText(0, u"yyyy-mm-dd", true), QStringLiteral("1904-01-01"));
}

// Letters such as d, y or h make a date code only where they act as placeholders. Those in quoted
// text or in a colour like [Red] do not count, while the elapsed hours in [h] do.
TEST(CellTextTest, OnlyDateCodesCountAsDates)
{
    for (const char* code : { "m/d/yyyy", "h:mm", "[h]:mm:ss", "dd/mm/yyyy\\ hh:mm", "[$-409]d-mmm" })
        EXPECT_TRUE(qm::celltext::isDateFormat(QString::fromUtf8(code))) << code;
    for (const char* code : { "General", "0.00", "#,##0", "0.00E+00", "\"day\"0", "[Red]0", "" })
        EXPECT_FALSE(qm::celltext::isDateFormat(QString::fromUtf8(code))) << code;
}

struct WorkbookCase
{
    const char* file;
    // All rows expected from the sheet, the headings first.
    QList<QStringList> rows;
};

class WorkbookFixtureTest : public ::testing::TestWithParam<WorkbookCase>
{
protected:
    MessageRecorder m_messages;
};

TEST_P(WorkbookFixtureTest, EveryCellReadsAsText)
{
    const WorkbookCase& c = GetParam();
    CSheetReader reader(fixturePath(c.file), QStringLiteral("Contacts"), true);
    // The test stops here if the file did not open, since the checks that follow would only repeat
    // that failure.
    ASSERT_TRUE(reader.isOpen()) << m_messages.texts().join(u'\n').toStdString();
    // The sheet is asked for as Contacts but reported with a dollar sign at the end.
    EXPECT_EQ(reader.sheetName(), QStringLiteral("Contacts$"));
    EXPECT_EQ(reader.headingNames(), c.rows.front());
    EXPECT_EQ(allRows(reader), c.rows);
    EXPECT_EQ(m_messages.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WorkbookFixtureTest,
    ::testing::Values(WorkbookCase { "contacts.xlsx",
                          {
                              { "Name", "Surname", "Phone", "Born", "Score", "Joined" },
                              { "Anna", "Smith", "412345678.0", "1/1/2000", "2.5", "15/03/2023 12:00" },
                              // Inline strings, which orcus 0.17 leaves empty, a missing
                              // cell, a boolean and a formula's cached result.
                              { "Bo & Co", "", "61412000111.0", "0.1", "TRUE", "3.0" },
                              { "Zo\u00eb", "  spaced ", "0412 000 222", "", "-7.0", "123456789012345.0" },
                          } },
        WorkbookCase { "contacts.ods",
            {
                { "Name", "Surname", "Phone", "Born", "Score", "Joined" },
                { "Anna", "Smith", "412345678.0", "01/01/2000", "2.5", "x" },
                { "Bo & Co", "", "61412000111.0", "0.1", "3.0", "y" },
            } }));

class WorkbookFailureTest : public ::testing::Test
{
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        writeBytes(path, bytes);
        return path;
    }

    // The reader's error text; it shows nothing itself.
    QString failureText(const QString& path, const QString& sheet = QStringLiteral("Contacts"))
    {
        // The helper runs several times within one test, so each call starts from an empty
        // recorder.
        m_messages.clear();
        CSheetReader reader(path, sheet, true);
        // These checks are non-fatal because the function returns a value, and googletest's ASSERT
        // macros work only in functions returning void.
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(reader.totalRows(), 0);
        EXPECT_TRUE(reader.headingNames().isEmpty());
        EXPECT_EQ(m_messages.count(), 0);
        EXPECT_FALSE(reader.lastError().isEmpty());
        return reader.lastError();
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
};

// Sheet names match whatever their case, in both formats. An unknown name is an error that repeats
// the name; the reader does not fall back to another sheet.
TEST_F(WorkbookFailureTest, SheetIsFoundByName)
{
    for (const char* file : { "contacts.xlsx", "contacts.ods" }) {
        CSheetReader other(fixturePath(file), QStringLiteral("Other Sheet"), true);
        EXPECT_EQ(allRows(other), QList<QStringList>({ { "Only" }, { "one" } })) << file;
        CSheetReader anyCase(fixturePath(file), QStringLiteral("contacts"), true);
        EXPECT_EQ(anyCase.headingNames().value(0), QStringLiteral("Name")) << file;
        EXPECT_EQ(failureText(fixturePath(file), QStringLiteral("Sheet1")),
            QStringLiteral("The sheet \"Sheet1\" was not found in the workbook."))
            << file;
    }
}

TEST_F(WorkbookFailureTest, DamagedFilesGiveTheLibrarysText)
{
    const QByteArray xlsx = readBytes(fixturePath("contacts.xlsx"));
    struct
    {
        const char* name;
        QByteArray bytes;
        const char* expected; // part of the text; null: any text
    } cases[] = {
        { "truncated.xlsx", xlsx.left(xlsx.size() / 2), "not a valid zip archive" },
        { "garbage.xlsx", QByteArray(3000, 'x'), "not a valid zip archive" },
        { "empty.xlsx", QByteArray(), "not a valid zip archive" },
        { "contacts-csv.xls", "Name,Phone\nAnna,0412\n", "corrupt or invalid .xls file" },
        { "broken-ole.xls", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(600, '\0'), nullptr },
    };
    for (const auto& c : cases) {
        const QString text = failureText(write(c.name, c.bytes));
        EXPECT_FALSE(text.isEmpty()) << c.name;
        // One case accepts whatever text comes, so only its presence is checked.
        if (c.expected) {
            EXPECT_TRUE(text.contains(QLatin1String(c.expected))) << c.name << ": " << text.toStdString();
        }
    }
    EXPECT_FALSE(failureText(m_dir.filePath("missing.xlsx")).isEmpty());
    EXPECT_TRUE(failureText(m_dir.filePath("missing.xls")).contains(QStringLiteral("No such file")));
}

TEST_F(WorkbookFailureTest, OversizedWorkbooksAreRefusedBeforeTheyAreRead)
{
    // A central directory that declares a zip64-sized part, as a zip bomb would.
    QByteArray bomb = readBytes(fixturePath("contacts.xlsx"));
    // Finds the first entry of the archive's central directory; the assertion below stops the test
    // if there is none, as the index is then -1.
    const qsizetype entry = bomb.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(entry, 0);
    // The uncompressed size stands 24 bytes into a directory entry. Only this declared value
    // changes and the stored data remains small, so the refusal has to rest on what the directory
    // claims.
    bomb.replace(entry + 24, 4, QByteArray(4, '\xff'));
    EXPECT_EQ(failureText(write("bomb.xlsx", bomb)), QStringLiteral("The file is too large to import."));
    EXPECT_EQ(failureText(fixturePath("huge-range.xlsx")), QStringLiteral("The sheet is too large to import."));
}

// An .xlsx named .xls and an .ods named .xlsx must still give the 4 and 3 rows of their fixtures.
TEST_F(WorkbookFailureTest, KindComesFromTheContentNotTheName)
{
    const QString path = write("really-xlsx.xls", readBytes(fixturePath("contacts.xlsx")));
    CSheetReader reader(path, QStringLiteral("Contacts"), true);
    EXPECT_EQ(reader.totalRows(), 4);
    const QString ods = write("really-ods.xlsx", readBytes(fixturePath("contacts.ods")));
    CSheetReader odsReader(ods, QStringLiteral("Contacts"), true);
    EXPECT_EQ(odsReader.totalRows(), 3);
    EXPECT_EQ(m_messages.count(), 0);
}

// Truncated and bit-flipped workbooks and text files: rows or one message,
// never a crash (this is what the sanitizer build is for).
TEST_F(WorkbookFailureTest, DamagedInputNeverCrashes)
{
    // A fixed seed repeats the same damage on every run, so a failing round can be reproduced from
    // the name and number in its message.
    std::mt19937 random(20240601);
    const QList<QPair<const char*, QByteArray>> sources = {
        { "f.xlsx", readBytes(fixturePath("contacts.xlsx")) },
        { "f.ods", readBytes(fixturePath("contacts.ods")) },
        { "f.xls", QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(4096, '\x01') },
    };
    for (const auto& [name, original] : sources) {
        for (int round = 0; round < 60; ++round) {
            // Starts from the intact bytes each time, so damage does not build up over the rounds.
            QByteArray bytes = original;
            if (round % 3 == 0) {
                // Cuts to a length from 0 to one less than the full size. The size is also the
                // divisor here and below, so no source may be empty.
                bytes.truncate(qsizetype(random() % std::uint32_t(bytes.size())));
            } else {
                // Two rounds in three flip single bits, from one to seven of them. Round 13, for
                // example, gives 1 + 13 % 7 = 7 flips.
                for (int flip = 0; flip < 1 + round % 7; ++flip)
                    bytes[qsizetype(random() % std::uint32_t(bytes.size()))] ^= char(1 << (random() % 8));
            }
            const QString path = write(name, bytes);
            m_messages.clear();
            CSheetReader reader(path, QStringLiteral("Contacts"), true);
            // A damaged file may still open. What must hold is that a reader is either open or has
            // an error text, not both and not neither.
            EXPECT_EQ(reader.isOpen(), reader.lastError().isEmpty()) << name << " round " << round;
            QStringList fields;
            // The empty body is deliberate: reading every row runs the cell conversion over the
            // damaged data.
            for (int row = 1; reader.readRow(fields, row); ++row) { }
            EXPECT_EQ(m_messages.count(), 0);
            // Opened as text, the same bytes must be accepted whatever they are, since any content
            // can be split into lines.
            CSheetReader asText(path, QStringLiteral(","), false);
            EXPECT_TRUE(asText.isOpen());
        }
    }
}

} // namespace

/*
 * Pins down how CSheetReader turns text into rows and fields. The parameterised tests call the
 * static splitRow on single rows, with no file involved. The TextReaderTest tests write bytes to a
 * temporary file, open a reader on it and check row numbering, line ends, character decoding and
 * error reporting. Errors come by two routes: a row out of range is found in lastError alone,
 * while a file that cannot be opened also shows a message box.
 */
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportText.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char* what;
    QString row;
    QString separator;
    QStringList fields;
};

class SplitRowTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitRowTest, SplitsAsTheRuleSays)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(CSheetReader::splitRow(c.row, c.separator), c.fields) << c.what;
}

// A row that both starts and ends with a quote is split on quote-separator-quote, and its outer
// quotes are removed; other rows are split on the bare separator. So "Anna",0412 keeps its quotes
// because it ends in a digit, and "a,b","c" keeps the comma inside its first field. Matching runs
// from left to right without overlap: a,,,b split on ,, gives a and ,b. The separator is one whole
// string, not a set of characters.
INSTANTIATE_TEST_SUITE_P(Rule, SplitRowTest,
    ::testing::Values(SplitCase { "two quoted values", R"("Anna","0412")", ",", { "Anna", "0412" } },
        SplitCase { "two plain values", "Anna,0412", ",", { "Anna", "0412" } },
        SplitCase { "first quoted only keeps its quotes", R"("Anna",0412)", ",", { "\"Anna\"", "0412" } },
        SplitCase { "no separator: one field", "Anna Smith", ",", { "Anna Smith" } },
        SplitCase { "single quoted value loses its quotes", R"("Anna, Smith")", ";", { "Anna, Smith" } },
        SplitCase { "separator is a whole string", "a;,b,c;,d", ";,", { "a", "b,c", "d" } },
        SplitCase { "adjacent separators keep an empty field", "a,,b", ",", { "a", "", "b" } },
        SplitCase { "leading and trailing separators", ",a,", ",", { "", "a", "" } },
        SplitCase { "fields are not trimmed", " a , b ", ",", { " a ", " b " } },
        SplitCase { "inner quotes stay in the quoted split", R"("a"b","c")", ",", { "a\"b", "c" } },
        SplitCase { "quoted split ignores lone separators", R"("a,b","c")", ",", { "a,b", "c" } },
        SplitCase { "quoted empty fields", R"("","")", ",", { "", "" } },
        SplitCase { "only the quote-separator-quote", R"(",")", ",", { "", "" } },
        SplitCase { "a lone quote is one field", "\"", ",", { "\"" } },
        SplitCase { "empty row is one empty field", "", ",", { "" } },
        SplitCase { "matches do not overlap", "a,,,b", ",,", { "a", ",b" } },
        SplitCase { "workbook row", R"("Name",;.?"",;.?"0412")", ",;.?", { "Name", "", "0412" } },
        SplitCase { "empty separator: the row is one field", R"("a,b")", "", { "a,b" } }));

class TextReaderTest : public ::testing::Test
{
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        writeBytes(path, bytes);
        return path;
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
};

TEST_F(TextReaderTest, LinesBecomeRowsAndRowOneTheHeadings)
{
    // With false as the third argument the second is the field separator; with true it is a sheet
    // name. The blank third line counts as a row with one empty field, and the last line needs no
    // line feed, which makes four rows.
    CSheetReader reader(write("c.csv", "Name,Phone\r\nAnna,0412\n\nBo,0413"), ",", false);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.headingNames(), QStringList({ "Name", "Phone" }));
    EXPECT_EQ(reader.totalRows(), 4);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 2));
    EXPECT_EQ(fields, QStringList({ "Anna", "0412" }));
    ASSERT_TRUE(reader.readRow(fields, 3));
    EXPECT_EQ(fields, QStringList({ "" }));
    ASSERT_TRUE(reader.readRow(fields, 4));
    EXPECT_EQ(fields, QStringList({ "Bo", "0413" }));
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(TextReaderTest, OnlyACarriageReturnBeforeALineFeedIsDropped)
{
    // Line feeds alone end a row. The return inside "a\rb" stays, the one before the line feed
    // goes, and the one at the end of the file stays because no line feed follows it.
    CSheetReader reader(write("c.csv", "a\rb\r\nc\r"), ",", false);
    ASSERT_EQ(reader.totalRows(), 2);
    EXPECT_EQ(reader.rowText(1), u"a\rb");
    EXPECT_EQ(reader.rowText(2), u"c\r");
}

TEST_F(TextReaderTest, RowZeroReadsOnFromTheLastRowRead)
{
    CSheetReader reader(write("c.csv", "h\nr2\nr3\n"), ",", false);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 2));
    // Row 0 asks for the row after the last one read, here row 3. A further call runs past the
    // end, so it returns false, empties the list and sets lastError; an explicit row number still
    // works afterwards.
    ASSERT_TRUE(reader.readRow(fields, 0));
    EXPECT_EQ(fields, QStringList({ "r3" }));
    EXPECT_FALSE(reader.readRow(fields, 0));
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(reader.lastError(), qm::importtext::kRowOutOfRange);
    ASSERT_TRUE(reader.readRow(fields, 1));
    EXPECT_EQ(fields, QStringList({ "h" }));
}

TEST_F(TextReaderTest, EmptyFileFailsRowOne)
{
    CSheetReader reader(write("e.csv", ""), ",", false);
    EXPECT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.totalRows(), 0);
    // Starts with old content to show that a failed read clears the caller's list instead of
    // leaving the previous row in it.
    QStringList fields { "stale" };
    EXPECT_FALSE(reader.readRow(fields, 1));
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(reader.lastError(), QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n"));
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(TextReaderTest, Utf8AndCodePageTextBothRead)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString row;
    } cases[] = {
        { "UTF-8", "Zo\xc3\xab,\xe2\x82\xac", QStringLiteral("Zo\u00eb,\u20ac") },
        { "UTF-8 with a byte order mark", "\xef\xbb\xbfName", QStringLiteral("Name") },
        { "ISO 8859-15", "Zo\xeb,\xa4", QStringLiteral("Zo\u00eb,\u20ac") },
    };
    for (const Case& c : cases) {
        CSheetReader reader(write("t.csv", c.bytes), ",", false);
        EXPECT_EQ(reader.rowText(1), c.row) << c.what;
    }
}

TEST_F(TextReaderTest, UnopenableFileShowsTheSystemTextAndLeavesTheReaderEmpty)
{
    CSheetReader reader(m_dir.filePath("missing.csv"), ",", false);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.totalRows(), 0);
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
    EXPECT_TRUE(m_messages.texts()[0].contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << m_messages.texts()[0].toStdString();
    // The box and lastError must carry the same text, so a caller can use either one.
    EXPECT_EQ(reader.lastError(), m_messages.texts()[0]);
}

TEST_F(TextReaderTest, TextIsHeldOnce)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "Name " + QByteArray::number(i) + ",0412000" + QByteArray::number(i) + "\r\n";
    CSheetReader reader(write("big.csv", bytes), ",", false);
    // The text is plain ASCII, so bytes and characters count the same and textSize can be compared
    // with the file size. A second copy of the rows would make it larger.
    EXPECT_EQ(reader.totalRows(), 1000);
    // Only the line feeds are not part of any row.
    EXPECT_EQ(reader.textSize(), bytes.size());
}

} // namespace

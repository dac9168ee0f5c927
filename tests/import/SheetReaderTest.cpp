/*
 * Checks how CSheetReader turns text files into rows and rows into fields. The splitting tests
 * call the static splitRow directly with one row and a separator, while the reader tests write
 * bytes to a temporary file, construct a reader on it and ask for rows by number, counting from 1.
 * A reader does its opening and decoding in the constructor, so the file has to be written first.
 * Failures are reported through isOpen, readRow and lastError, and several tests also confirm that
 * nothing was shown to the user.
 */
#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportText.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One row for splitRow and the fields it must give. The same struct feeds both suites below, so a
// new case needs only a new entry in one of them.
struct SplitCase
{
    // Printed when the comparison fails, which is how a failing case is told from its neighbours.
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

// Cases where the separator is matched as a whole string and fields are kept exactly as they
// stand. In the workbook row the separator is the four characters ,;.? and the quotes around each
// value go, so the middle "" becomes an empty field and the row still has three. With ",," as
// separator, "a,,,b" is cut at the first two commas, which leaves ",b" as the second field.
INSTANTIATE_TEST_SUITE_P(Rule, SplitRowTest,
    ::testing::Values(SplitCase { "two quoted values", R"("Anna","0412")", ",", { "Anna", "0412" } },
        SplitCase { "two plain values", "Anna,0412", ",", { "Anna", "0412" } },
        SplitCase { "no separator: one field", "Anna Smith", ",", { "Anna Smith" } },
        SplitCase { "single quoted value loses its quotes", R"("Anna, Smith")", ";", { "Anna, Smith" } },
        SplitCase { "separator is a whole string", "a;,b,c;,d", ";,", { "a", "b,c", "d" } },
        SplitCase { "adjacent separators keep an empty field", "a,,b", ",", { "a", "", "b" } },
        SplitCase { "leading and trailing separators", ",a,", ",", { "", "a", "" } },
        SplitCase { "fields are not trimmed", " a , b ", ",", { " a ", " b " } },
        SplitCase { "inner quotes stay in the quoted split", R"("a"b","c")", ",", { "a\"b", "c" } },
        SplitCase { "quoted split ignores lone separators", R"("a,b","c")", ",", { "a,b", "c" } },
        SplitCase { "quoted empty fields", R"("","")", ",", { "", "" } },
        SplitCase { "a lone quote is one field", "\"", ",", { "\"" } },
        SplitCase { "empty row is one empty field", "", ",", { "" } },
        SplitCase { "matches do not overlap", "a,,,b", ",,", { "a", ",b" } },
        SplitCase { "workbook row", R"("Name",;.?"",;.?"0412")", ",;.?", { "Name", "", "0412" } },
        SplitCase { "empty separator: the row is one field", R"("a,b")", "", { "a,b" } }));

// Lines that quote some fields and not others, which the old rule split
// wrongly, and what the standard rules make of them (the old result in the
// description).
INSTANTIATE_TEST_SUITE_P(Rfc4180, SplitRowTest,
    ::testing::Values(
        SplitCase { "first quoted only (was the name with its quotes)", R"("Anna",0412)", ",", { "Anna", "0412" } },
        SplitCase { "a quoted comma (was two empty fields)", R"(",")", ",", { "," } },
        SplitCase { "only the field that needs it is quoted (was the whole row, its first letter cut)",
            R"(Anna,"Smith, Jr","0412")", ",", { "Anna", "Smith, Jr", "0412" } },
        SplitCase { "the separator inside quotes (was a name in the phone column)", R"("Smith; Jr";+61400)", ";",
            { "Smith; Jr", "+61400" } },
        SplitCase { "doubled quotes are one", R"("say ""hi""",x)", ",", { "say \"hi\"", "x" } },
        SplitCase { "a line break inside quotes", "\"12 Main St\nSydney NSW 2000\",+614", ",",
            { "12 Main St\nSydney NSW 2000", "+614" } },
        SplitCase { "a quote that never closes is a character", R"("Anna,0412)", ",", { "\"Anna", "0412" } },
        SplitCase { "a quote inside a plain field is a character", R"(O"Brien,1)", ",", { "O\"Brien", "1" } },
        SplitCase { "the separator is still a whole string", R"("a;,b";,c)", ";,", { "a;,b", "c" } },
        SplitCase { "an empty quoted field between others", R"(a,"",b)", ",", { "a", "", "b" } },
        SplitCase { "a quoted last field after a separator", R"(a,"b")", ",", { "a", "b" } }));

// Gives each test its own directory for input files and a recorder that counts the messages shown
// while the reader works.
class TextReaderTest : public ::testing::Test
{
protected:
    // Returns the full path so that the call can stand directly in the constructor of a reader.
    // Writing happens while that argument is evaluated, so the file is complete before the reader
    // opens it.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        writeBytes(path, bytes);
        return path;
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
};

// The input mixes both line endings, has an empty line and ends without a line feed. The empty
// line still counts as row 3 and reads as one empty field, not as no fields, and the unfinished
// last line counts as row 4. Skipping either would shift the row numbers that callers use.
TEST_F(TextReaderTest, LinesBecomeRowsAndRowOneTheHeadings)
{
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

// A carriage return is part of the line ending only when a line feed follows directly. The one
// between a and b and the one at the very end of the file are data, so they stay in their rows and
// do not start new ones.
TEST_F(TextReaderTest, OnlyACarriageReturnBeforeALineFeedIsDropped)
{
    CSheetReader reader(write("c.csv", "a\rb\r\nc\r"), ",", false);
    ASSERT_EQ(reader.totalRows(), 2);
    EXPECT_EQ(reader.rowText(1), u"a\rb");
    EXPECT_EQ(reader.rowText(2), u"c\r");
}

// Row 0 means the row after the last one read: after row 2 it gives r3, and then it fails because
// the closing line feed adds no fourth row. The failure empties the field list and sets the error,
// but the reader stays usable and row 1 can be read again.
TEST_F(TextReaderTest, RowZeroReadsOnFromTheLastRowRead)
{
    CSheetReader reader(write("c.csv", "h\nr2\nr3\n"), ",", false);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 2));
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
    // Filled beforehand to prove that a failed read clears the caller's list and does not leave
    // the previous row in it.
    QStringList fields { "stale" };
    EXPECT_FALSE(reader.readRow(fields, 1));
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_EQ(reader.lastError(), QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n"));
    EXPECT_EQ(m_messages.count(), 0);
}

// The same byte can mean different characters, so each case checks both the decoded text and the
// encoding the reader says it used. Byte 0xa4 shows the difference: it reads as the currency sign
// in Windows-1252, which detection picks here, and as the euro when Latin9 is chosen.
TEST_F(TextReaderTest, EncodingIsDetectedOrAsChosen)
{
    using qm::import::TextEncoding;
    struct Case
    {
        const char* what;
        // The UTF-16 cases pass an explicit length because their bytes contain zeros. Built from
        // the literal alone, the array would end at the first zero.
        QByteArray bytes;
        // What the options ask for; Automatic leaves the decision to the reader.
        TextEncoding chosen;
        QString row;
        // What encoding() must report afterwards. It names the encoding that was applied, so it is
        // not Automatic in any case here.
        TextEncoding used;
    } cases[] = {
        { "UTF-8", "Zo\xc3\xab,\xe2\x82\xac", TextEncoding::Automatic, QStringLiteral("Zo\u00eb,\u20ac"),
            TextEncoding::Utf8 },
        { "UTF-8 with a byte order mark", "\xef\xbb\xbfName", TextEncoding::Automatic, QStringLiteral("Name"),
            TextEncoding::Utf8 },
        // Outlook's apostrophe, the euro, an en dash and curly quotes.
        { "Windows-1252",
            "O\x92"
            "Brien,\x80 \x96 \x93x\x94",
            TextEncoding::Automatic, QStringLiteral("O\u2019Brien,\u20ac \u2013 \u201cx\u201d"),
            TextEncoding::Windows1252 },
        { "Windows-1252 Latin letters", "Zo\xeb,\xa4", TextEncoding::Automatic, QStringLiteral("Zo\u00eb,\u00a4"),
            TextEncoding::Windows1252 },
        { "ISO 8859-15 when chosen", "Zo\xeb,\xa4", TextEncoding::Latin9, QStringLiteral("Zo\u00eb,\u20ac"),
            TextEncoding::Latin9 },
        { "UTF-16 little-endian", QByteArray("\xff\xfeZ\0\xeb\0,\0\xac\x20", 10), TextEncoding::Automatic,
            QStringLiteral("Z\u00eb,\u20ac"), TextEncoding::Utf16 },
        { "UTF-16 big-endian", QByteArray("\xfe\xff\0Z\0,\x20\xac", 8), TextEncoding::Automatic,
            QStringLiteral("Z,\u20ac"), TextEncoding::Utf16 },
        { "UTF-16 without a mark when chosen", QByteArray("A\0,\0B\0", 6), TextEncoding::Utf16, QStringLiteral("A,B"),
            TextEncoding::Utf16 },
        { "UTF-8 forced on other bytes marks them",
            "O\x92"
            "B",
            TextEncoding::Utf8, QStringLiteral("O\ufffdB"), TextEncoding::Utf8 },
        { "Windows-1252 forced on UTF-8", "Zo\xc3\xab", TextEncoding::Windows1252, QStringLiteral("Zo\u00c3\u00ab"),
            TextEncoding::Windows1252 },
        { "a byte that Windows-1252 leaves unassigned stays a control character", "a\x81", TextEncoding::Automatic,
            QStringLiteral("a\u0081"), TextEncoding::Windows1252 },
    };
    for (const Case& c : cases) {
        CSheetReader::Options options;
        options.encoding = c.chosen;
        // The file is rewritten under the same name for every case, and the reader lives only for
        // one pass of the loop.
        CSheetReader reader(write("t.csv", c.bytes), ",", false, options);
        EXPECT_EQ(reader.rowText(1), c.row) << c.what;
        EXPECT_EQ(reader.encoding(), c.used) << c.what;
    }
}

// The file has five physical lines but four records, because the line break in the address lies
// inside quotes. That break is kept as it was, carriage return included, while those that end a
// record are dropped.
TEST_F(TextReaderTest, RecordsSpanLinesOnlyInsideQuotes)
{
    CSheetReader reader(
        write("c.csv", "Name,Address,Phone\r\nAnn,\"1 Main St\r\nSydney NSW 2000\",+614\r\n\"Bo\",,+615\n\"Cy"), ",",
        false);
    ASSERT_EQ(reader.totalRows(), 4);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 2));
    EXPECT_EQ(fields, QStringList({ "Ann", "1 Main St\r\nSydney NSW 2000", "+614" }));
    ASSERT_TRUE(reader.readRow(fields, 3));
    EXPECT_EQ(fields, QStringList({ "Bo", "", "+615" }));
    // A quote left open at the end of the file is a character of its row.
    ASSERT_TRUE(reader.readRow(fields, 4));
    EXPECT_EQ(fields, QStringList({ "\"Cy" }));
}

// Every row after the heading opens a quote that is never properly closed: the next quote in the
// file starts another row and is followed by a letter, not by a separator or line end. Each line
// must therefore stay a row of its own, giving 1 heading + 1 + 2000 = 2002 rows. The last has i =
// 1999, hence "+61" followed by "1999".
TEST_F(TextReaderTest, AStrayQuoteCannotSwallowTheRestOfTheFile)
{
    QByteArray bytes = "Name,Phone\n\"Ann,+611\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "\"Row " + QByteArray::number(i) + ",+61" + QByteArray::number(i) + "\n";
    CSheetReader reader(write("q.csv", bytes), ",", false);
    EXPECT_EQ(reader.totalRows(), 2002);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 2002));
    EXPECT_EQ(fields, QStringList({ "\"Row 1999", "+611999" }));
}

TEST_F(TextReaderTest, UnopenableFileGivesTheSystemTextAndLeavesTheReaderEmpty)
{
    CSheetReader reader(m_dir.filePath("missing.csv"), ",", false);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.totalRows(), 0);
    EXPECT_TRUE(reader.lastError().contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << reader.lastError().toStdString();
    // The reader shows nothing itself: the window that asked decides.
    EXPECT_EQ(m_messages.count(), 0);
}

// Opening a pipe for reading normally blocks until something opens it for writing, and nothing
// does here. A reader that tried would hang the test run, so the refusal has to come without
// waiting.
TEST_F(TextReaderTest, APipeIsRefusedInsteadOfWaitedFor)
{
    const QString path = m_dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    CSheetReader reader(path, ",", false);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.lastError(), qm::importtext::kNotAFile);
}

// The text is plain ASCII, so characters and bytes give the same count. A second copy of the rows
// included in textSize would push it well above the size of the file.
TEST_F(TextReaderTest, TextIsHeldOnce)
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "Name " + QByteArray::number(i) + ",0412000" + QByteArray::number(i) + "\r\n";
    CSheetReader reader(write("big.csv", bytes), ",", false);
    EXPECT_EQ(reader.totalRows(), 1000);
    // Only the line feeds are not part of any row.
    EXPECT_EQ(reader.textSize(), bytes.size());
}

} // namespace

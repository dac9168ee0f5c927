// The sheet reader process seen from the program: readers that send nonsense
// (frames laid out by hand), die, hang or never stop; the real reader under
// its limits; and the damaged workbooks that the fuzzers found.
#include "import/SheetProcess.h"

#include "ImportFiles.h"
#include "StoredZip.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportText.h"
#include "import/SheetWire.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using qm::sheetprocess::Options;

// What one read gave. Rows are kept even when the read fails, since they are handed over one by
// one before the outcome is known.
struct Read
{
    bool ok = false;
    QString error;
    QList<QStringList> rows;
    // Counts the calls of the waiting callback, which come while the reader is still at work.
    int waits = 0;
};

// The options are taken by value, so the callback is set on a copy and the caller's stay as they
// were. A negative stopAfterRows means no limit. With 1000, the callback stores the 1000th row and
// then returns false, so exactly 1000 rows are kept.
Read readWith(const QString& file, Options options = {}, int stopAfterRows = -1)
{
    Read read;
    options.waiting = [&read] { ++read.waits; };
    read.ok = qm::sheetprocess::readSheet(
        file, QStringLiteral("Contacts"),
        [&](const QStringList& cells) {
            read.rows.append(cells);
            return stopAfterRows < 0 || read.rows.size() < stopAfterRows;
        },
        &read.error, options);
    return read;
}

// A reader program of our own making: a shell script that writes the bytes
// it is given (printf escapes), so that every frame is laid out by hand.
class FakeReaderTest : public ::testing::Test
{
protected:
    // The reader program is set for the whole process, not for this object. Left in place, the
    // script would also be started by the tests of the real reader.
    ~FakeReaderTest() override { qm::sheetprocess::setReaderProgram(QString()); }

    void useReader(const QByteArray& script)
    {
        const QString path = m_dir.filePath(QStringLiteral("reader.sh"));
        // The script ignores the arguments it is started with and just writes its bytes.
        writeBytes(path, "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qm::sheetprocess::setReaderProgram(path);
    }

    TempProfile m_dir;
};

// Little-endian lengths, as the reader writes them on this machine.
const char* const kRowA = "R\\001\\000\\000\\000\\001\\000\\000\\000A";
// A row of two cells: "R", the count 2 in four bytes, then for each cell its length in four bytes
// and its text. Lengths count bytes and not characters: "C" and the two UTF-8 bytes of "ä" make 3.
// The doubled backslashes leave the escapes for the shell's printf to turn into bytes.
const char* const kRowBC = "R\\002\\000\\000\\000\\001\\000\\000\\000B\\003\\000\\000\\000C\\303\\244";

TEST_F(FakeReaderTest, WhatTheReaderSendsDecidesTheOutcome)
{
    const QString damaged = qm::importtext::kNotAWorkbook;
    struct Case
    {
        const char* what;
        QByteArray script;
        bool ok;
        QString error;
        // The rows handed over by the time the read ends, which may be more than none on failure:
        // "a row and no end" delivers A and still fails. A row that is not complete is not handed
        // over. In "a row cut short at the end" the cell promises 5 bytes and only "AB" comes, so
        // the count is 0.
        int rows;
    } cases[] = {
        { "rows and the end", QByteArray("printf '") + kRowA + kRowBC + "D'", true, QString(), 2 },
        { "an error frame gives its text", "printf 'E\\012\\000\\000\\000Bad things'", false,
            QStringLiteral("Bad things"), 0 },
        { "an empty error frame", "printf 'E\\000\\000\\000\\000'", false, damaged, 0 },
        { "nothing at all", "exit 0", false, damaged, 0 },
        { "a row and no end", QByteArray("printf '") + kRowA + "'", false, damaged, 1 },
        { "bytes that are no frame", "printf 'hello'", false, damaged, 0 },
        { "more cells than any sheet has", "printf 'R\\377\\377\\377\\377'", false, damaged, 0 },
        { "a cell longer than any cell", "printf 'R\\001\\000\\000\\000\\377\\377\\377\\177'", false, damaged, 0 },
        { "bytes after the end", QByteArray("printf '") + kRowA + "DX'", false, damaged, 1 },
        { "killed in the middle of a row", "printf 'R\\002\\000\\000\\000\\001\\000\\000\\000A'; kill -SEGV $$", false,
            damaged, 0 },
        { "a row cut short at the end", "printf 'R\\001\\000\\000\\000\\005\\000\\000\\000AB'", false, damaged, 0 },
    };
    for (const Case& c : cases) {
        useReader(c.script);
        // No such workbook exists. The script does not look at the name, so the outcome rests on
        // its output alone.
        const Read read = readWith(QStringLiteral("any.xlsx"));
        EXPECT_EQ(read.ok, c.ok) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what << ": " << read.error.toStdString();
        EXPECT_EQ(read.rows.size(), c.rows) << c.what;
    }
    // The table compared only the number of rows; this checks the text of the cells, with one that
    // is not plain ASCII.
    useReader(QByteArray("printf '") + kRowA + kRowBC + "D'");
    EXPECT_EQ(
        readWith(QStringLiteral("any.xlsx")).rows, QList<QStringList>({ { "A" }, { "B", QStringLiteral("C\u00e4") } }));
}

TEST_F(FakeReaderTest, AReaderThatHangsIsGivenUpAtTheDeadline)
{
    // With exec, sleep takes the place of the shell, so ending the started process ends the sleep
    // too. As a child of the shell it could live on and keep the output pipe open.
    useReader(QByteArray("printf '") + kRowA + "'; exec sleep 600");
    Options options;
    options.limits.wallSeconds = 1;
    const Read read = readWith(QStringLiteral("any.xlsx"), options);
    EXPECT_FALSE(read.ok);
    // Five calls within a one-second limit mean that the callback comes about every 200 ms or more
    // often.
    EXPECT_EQ(read.error, qm::importtext::kNotAWorkbook);
    // The window was told, again and again, that the read is alive.
    EXPECT_GE(read.waits, 5);
}

TEST_F(FakeReaderTest, AReadStoppedAsTooLargeEndsTheReader)
{
    const QString pidFile = m_dir.filePath(QStringLiteral("pid"));
    // The shell writes its process number before the first row, so the file is there by the time
    // any row arrives. The loop has no end of its own.
    useReader("echo $$ > '" + QFile::encodeName(pidFile) + "'; while :; do printf '" + kRowA + "'; done");
    const Read read = readWith(QStringLiteral("any.xlsx"), {}, 1000);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, qm::importtext::kSheetTooLarge);
    EXPECT_EQ(read.rows.size(), 1000);
    const pid_t pid = pid_t(readBytes(pidFile).trimmed().toInt());
    ASSERT_GT(pid, 0);
    // Gone, and reaped: no process of that number is left.
    EXPECT_EQ(::kill(pid, 0), -1);
    // Signal 0 sends nothing and only asks whether the process exists. A child that was killed but
    // not yet waited for would still be found, so ESRCH shows that it was reaped as well.
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(FakeReaderTest, AMissingReaderIsNamedInTheError)
{
    qm::sheetprocess::setReaderProgram(QStringLiteral("/nonexistent/quillmoor-sheet-reader"));
    const Read read = readWith(QStringLiteral("any.xlsx"));
    EXPECT_FALSE(read.ok);
    // Only the start is compared, because the rest is the system's reason and can differ.
    EXPECT_TRUE(read.error.startsWith(
        QStringLiteral("The spreadsheet reader /nonexistent/quillmoor-sheet-reader could not be started: ")))
        << read.error.toStdString();
}

TEST(SheetWireTest, FramesSplitAnywhereReadTheSame)
{
    using namespace qm::sheetwire;
    // An empty cell, and characters of two bytes (ë) and three bytes (€) in UTF-8, so that feeding
    // single bytes also cuts through the middle of a character.
    const QStringList first { QStringLiteral("Name"), QString(), QStringLiteral("Zo\u00eb \u20ac") };
    // 300 is more than one byte can hold: as a little-endian length it is 44, 1, 0, 0 (44 + 256),
    // so the order of the length bytes is tested too.
    const QStringList second { QString(300, u'x') };
    const QByteArray bytes
        = rowFrame(first) + textFrame(Frame::SheetName, QStringLiteral("Sheet 1")) + rowFrame(second) + doneFrame();
    FrameReader reader;
    QList<QStringList> rows;
    QStringList names;
    bool done = false;
    for (const char byte : bytes) {
        // The hardest split there is: one byte at a time. After each byte next() is asked until it
        // needs more, and a frame that is merely incomplete must not be reported as Broken.
        reader.feed(&byte, 1);
        QStringList cells;
        QString text;
        for (FrameReader::Next next; (next = reader.next(&cells, &text)) != FrameReader::Next::NeedMore;) {
            ASSERT_NE(next, FrameReader::Next::Broken);
            if (next == FrameReader::Next::Row)
                rows.append(cells);
            else if (next == FrameReader::Next::SheetName)
                names.append(text);
            else if (next == FrameReader::Next::Done)
                done = true;
            // The done frame is the last one, so the reader is not asked again after it.
            if (done)
                break;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(rows, QList<QStringList>({ first, second }));
    EXPECT_EQ(names, QStringList({ "Sheet 1" }));
}

// The highest memory use of this process so far, in kilobytes on Linux. It never falls, so even
// memory that was freed again shows up, and child processes such as the reader are not counted.
long peakResidentKb()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What the fuzzers found (tests/fuzz/): small files on which liborcus asks
// for 4 GB at once, or libfreexl reads outside its buffers. Through the
// reader each is a message, and this process does not grow.
TEST(DamagedWorkbookTest, EveryFindOfTheFuzzersIsAMessage)
{
    const QDir damaged(fixturePath("damaged"));
    const QStringList files = damaged.entryList(QDir::Files, QDir::Name);
    // Keeps the test from passing on a missing or empty folder, where the loop would not run at
    // all.
    ASSERT_GE(files.size(), 5);
    const long before = peakResidentKb();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        CSheetReader reader(damaged.filePath(name), QStringLiteral("Contacts"), true);
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(reader.totalRows(), 0);
        if (name.startsWith(QLatin1String("orcus-"))) {
            EXPECT_EQ(reader.lastError(), qm::importtext::kNotAWorkbook);
        } else {
            // libfreexl may notice the damage itself and say so; a build with
            // the address sanitizer stops the reader at the fault instead.
            EXPECT_FALSE(reader.lastError().isEmpty());
#if defined(__SANITIZE_ADDRESS__)
            EXPECT_EQ(reader.lastError(), qm::importtext::kNotAWorkbook);
#endif
        }
        QStringList names;
        QString error;
        // Listing may fail or may still succeed on a damaged file, but it must not succeed and
        // name the sheet as well. The call stands left of &&, so names is filled before it is
        // searched.
        EXPECT_FALSE(
            qm::sheetprocess::listSheets(damaged.filePath(name), &names, &error) && names.contains("Contacts"));
    }
    // The difference is in kilobytes, so the limit is 64 MB, far below the 4 GB that some of these
    // files ask for.
    EXPECT_LT(peakResidentKb() - before, 64 * 1024);
}

TEST(RealReaderTest, ListsSheetsInWorkbookOrder)
{
    for (const char* file : { "contacts.xlsx", "contacts.ods", "foreign/contacts-libreoffice.xls" }) {
        QStringList names;
        QString error;
        ASSERT_TRUE(qm::sheetprocess::listSheets(fixturePath(file), &names, &error)) << error.toStdString();
        // Only the path in "foreign/" starts with an "f". Its sheets are not in alphabetical
        // order, so a list that had been sorted would fail here.
        const QStringList expected
            = file[0] == 'f' ? QStringList { "Other", "Contacts" } : QStringList { "Contacts", "Other Sheet" };
        EXPECT_EQ(names, expected) << file;
    }
    QStringList names;
    QString error;
    // A CSV file is no workbook, so listing its sheets has to fail with a text.
    EXPECT_FALSE(qm::sheetprocess::listSheets(fixturePath("exports/google-contacts.csv"), &names, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Run by hand, the reader ends with status 0 on every good workbook (and so,
// in a sanitizer build, without a report of its own).
TEST(RealReaderTest, EndsCleanlyOnGoodWorkbooks)
{
    for (const char* file : { "contacts.xlsx", "contacts.ods", "foreign/contacts-xlsxwriter.xlsx",
             "foreign/contacts-libreoffice.ods", "foreign/contacts-libreoffice.xls" }) {
        for (const QStringList& arguments :
            { QStringList { QStringLiteral("read"), fixturePath(file), QStringLiteral("Contacts") },
                QStringList { QStringLiteral("sheets"), fixturePath(file) } }) {
            // Started directly and not through readSheet, so that the exit status and the raw
            // output can be seen.
            QProcess reader;
            reader.start(qm::sheetprocess::readerProgram(), arguments);
            ASSERT_TRUE(reader.waitForFinished(60000)) << file;
            const QByteArray out = reader.readAllStandardOutput();
            EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << file;
            EXPECT_EQ(reader.exitCode(), 0) << file << " " << reader.readAllStandardError().toStdString();
            // "D" is the done frame and has to be the very last byte, as the program takes
            // anything after it for damage.
            EXPECT_TRUE(out.endsWith('D')) << file;
        }
    }
}

// The limits leave room for real files: 100 000 contacts read whole.
TEST(RealReaderTest, AHundredThousandRowWorkbookReadsWhole)
{
    TempProfile dir;
    const QString path = dir.filePath(QStringLiteral("big.xlsx"));
    writeBytes(path, qm::testing::contactsWorkbook(100000));
    CSheetReader reader(path, QStringLiteral("Contacts"), true);
    ASSERT_TRUE(reader.isOpen()) << reader.lastError().toStdString();
    // One row of headings and 100 000 contacts.
    EXPECT_EQ(reader.totalRows(), 100001);
    QStringList fields;
    ASSERT_TRUE(reader.readRow(fields, 100001));
    // Contacts are numbered from 0 and start in row 2, so row 100001 holds number 99999.
    EXPECT_EQ(fields, QStringList({ "Given 99999", "Family 99999", "412199999.0", "NSW" }));
}

TEST(RealReaderTest, TheAddressSpaceLimitHoldsTheReader)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory leaves no room for an address space limit";
#else
    Options tight;
    // 1 << 20 bytes is 1 MB, too little to read even this small workbook.
    tight.limits.addressSpaceBytes = std::uint64_t(1) << 20;
    const Read held = readWith(fixturePath("contacts.xlsx"), tight);
    EXPECT_FALSE(held.ok);
    EXPECT_EQ(held.error, qm::importtext::kNotAWorkbook);
    // The same file under the default limits: it reads well, so the failure above came from the
    // tight limit and not from the file.
    const Read free = readWith(fixturePath("contacts.xlsx"));
    EXPECT_TRUE(free.ok) << free.error.toStdString();
    EXPECT_EQ(free.rows.size(), 4);
#endif
}

} // namespace

/*
 * Drives the status store against real files in a temporary folder and checks both its memory and
 * the file it leaves behind. A test usually loads first, even without a file, because the load
 * gives the store the path that a later save writes to. It then adds or updates records, saves,
 * and reads the result back through a fresh store or an outside XML parser. Further stores on the
 * same path play other writers, since a save merges in what the file holds by then. The last test
 * does the same with separate worker processes.
 */
#include "status/StatusStore.h"

#include "MessageRecorder.h"
#include "OutsideXml.h"
#include "TempDir.h"
#include "status/StatusText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty store and its own
// folder. Tests that need several independent stores on the one file create them locally and share
// only statusPath().
class StatusStoreTest : public ::testing::Test
{
protected:
    QString statusPath() const { return m_dir.filePath(QStringLiteral("Status.xml")); }

    // Replaces the whole file, as WriteOnly truncates. The helper returns void because the ASSERT
    // macros need that, and a failed one leaves this helper but not the test that called it.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(statusPath());
        // Without the Text flag no line ends are translated, so the bytes on disk are exactly
        // those given, on Windows too. The tests of damaged files and of exact output depend on
        // this.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the file
    // cannot be opened, the failure is recorded and an empty array comes back.
    QByteArray readFile() const
    {
        QFile file(statusPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Loads the file into the store.
    qm::Notices load() { return m_store.loadStatus(statusPath()); }
    // Start-up without a file, its warning forgotten.
    void startEmpty() { EXPECT_EQ(load().size(), 1); }
    // A save that must succeed and tell nothing.
    void saveQuietly(StatusStore& store)
    {
        // Keeps the outcome in a variable because both the flag and the notices matter: a save can
        // succeed and still have something to tell, as when it drops old records.
        const StatusStore::SaveOutcome saved = store.saveStatus();
        EXPECT_TRUE(saved.saved);
        EXPECT_TRUE(saved.notices.isEmpty()) << saved.notices.value(0).text.toStdString();
    }
    // A save that fails with its one message and leaves the change pending.
    static void expectSaveRefused(StatusStore& store)
    {
        const StatusStore::SaveOutcome saved = store.saveStatus();
        EXPECT_FALSE(saved.saved);
        // The change has to stay pending after a failure, or a later save could no longer tell
        // that there is something left to write.
        EXPECT_TRUE(store.changed());
        // Must come before the indexing below: with an empty list, notices[0] would be out of
        // range, and ASSERT leaves the helper first.
        ASSERT_EQ(saved.notices.size(), 1);
        EXPECT_TRUE(saved.notices[0].text.startsWith(QStringLiteral("Could not save the status file ")))
            << saved.notices[0].text.toStdString();
        EXPECT_EQ(saved.notices[0].kind, qm::Notice::Kind::Warning);
    }
    // Both outside parsers read the file, and xml.etree sees these messages.
    QList<OutsideXml::Message> outsideMessages() const { return OutsideXml::checkedMessages(statusPath()); }

    // The parameters are ordered by how often tests vary them, not as in the StatusRecord
    // constructor, which takes phone, receipt, status, type and date. These are all strings, so a
    // swapped pair would still compile.
    static std::unique_ptr<StatusRecord> record(const QString& receipt,
        const QString& date = QStringLiteral("05/08/2011 14:03:07"),
        const QString& status = StatusText::kDeliveredToGateway)
    {
        return std::make_unique<StatusRecord>(
            QStringLiteral("+61400111"), receipt, status, QStringLiteral("SMS"), date);
    }

    // Members are destroyed in reverse order, so the store goes first and the folder it writes to
    // goes last.
    TempProfile m_dir;
    MessageRecorder m_messages;
    StatusStore m_store;
};

// Builds an open root with the receipts r0 to r(count-1) and leaves out the end tag, so callers
// can add content before closing it. The opening "<Status>\n" is 9 bytes long: mid(9) removes it
// whole, while mid(8) leaves the line break. A change to that first line must be matched in those
// calls.
QByteArray messages(int count, const QByteArray& element = "Message")
{
    QByteArray text = "<Status>\n";
    for (int i = 0; i < count; ++i)
        text += "<" + element + " Date=\"01/01/2011 00:00:00\" Type=\"SMS\">r" + QByteArray::number(i) + "</" + element
            + ">\n";
    return text;
}

TEST_F(StatusStoreTest, MissingFileWarnsAndTheFirstSaveCreatesIt)
{
    // A missing file is a warning and not an error: the store stays empty but remembers the path,
    // which is what lets the save below create the file.
    const qm::Notices notices = load();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, QStringLiteral("Could not locate the status file."));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Warning);
    EXPECT_EQ(m_store.count(), 0);
    EXPECT_FALSE(m_store.changed());

    m_store.addStatus(record(QStringLiteral("R1")));
    EXPECT_TRUE(m_store.changed());
    saveQuietly(m_store);
    // Pins the format byte by byte: no XML declaration, one element per line, the attributes in
    // the order Date, Type, Phone, Status, the receipt as element text, and no line break after
    // the end tag.
    EXPECT_EQ(readFile(),
        QByteArray("<Status>\n<Message Date=\"05/08/2011 14:03:07\" Type=\"SMS\" Phone=\"+61400111\" "
                   "Status=\"Delivered to Gateway\">R1</Message>\n</Status>"));
    EXPECT_FALSE(m_store.changed());
}

TEST_F(StatusStoreTest, NoExecutablePathShowsTheSystemError)
{
    // The empty path stands for a program location that could not be found out, and the 2 is the
    // error code that must reappear in the message.
    const qm::Notices notices = m_store.loadStatus(QString(), 2);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, QStringLiteral("GetModuleFileName failed (2)\r\n"));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
    EXPECT_TRUE(m_store.path().isEmpty());

    // A save without a path must neither crash nor report success.
    m_store.addStatus(record(QStringLiteral("R1")));
    // With an empty path the refusal looks like one for a failed write: one warning with the same
    // beginning, and the change still pending.
    expectSaveRefused(m_store);
    // The store shows nothing itself.
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, OnlyTheFirstThousandChildrenAreExamined)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        // Number of records in the store after the load, which is not the number of children
        // examined.
        int expected;
        // Null where a case loads nothing, so the lookup is skipped for it.
        const char* lastLoaded;
        const char* firstIgnored;
    };
    // The limit counts children of the root, whatever their name. Three Other elements use up 3 of
    // the 1000 places, so 997 messages follow, r0 to r996, and r997 is the first one ignored. In
    // the last case the root has a single child, Box, and the messages inside it are not looked
    // at.
    const Case cases[] = {
        { "1200 messages", messages(1200) + "</Status>", 1000, "r999", "r1000" },
        { "other names count toward the limit",
            "<Status><Other/><Other/><Other/>" + messages(1000).mid(9) + "</Status>", 997, "r996", "r997" },
        { "root of another name", "<History>" + messages(3).mid(8) + "</History>", 3, "r2", "r3" },
        { "nested messages are not children of the root", "<Status><Box>" + messages(2).mid(9) + "</Box></Status>", 0,
            nullptr, "r0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusStore store;
        writeFile(c.content);
        // Cutting off at the limit is silent on a load. The user is told about lost records when a
        // save really removes them.
        EXPECT_TRUE(store.loadStatus(statusPath()).isEmpty());
        EXPECT_EQ(store.count(), c.expected);
        if (c.lastLoaded) {
            EXPECT_NE(store.find(QString::fromLatin1(c.lastLoaded)), nullptr);
        }
        EXPECT_EQ(store.find(QString::fromLatin1(c.firstIgnored)), nullptr);
        // Memory may now hold less than the file, yet that alone does not count as a change to be
        // saved.
        EXPECT_FALSE(store.changed());
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, ReadsAttributesByNameWhateverTheirOrder)
{
    // Four elements give three records, because two share the receipt B. Extra is ignored, and d1
    // and d2 are kept as plain text, so a load does not reject a date it cannot read.
    writeFile("<Status>\n"
              "<Message Status=\"Delivered\" Extra=\"x\" Type=\"MMS\" Date=\"09/08/2011 08:09:00\">A</Message>\n"
              "<Message Date=\"d1\" Type=\"SMS\" Phone=\"+1\" Status=\"first\">B</Message>\n"
              "<Message Date=\"d2\" Type=\"Fax\" Phone=\"+2\" Status=\"second\">B</Message>\n"
              "<Message phone=\"+3\">C</Message>\n"
              "</Status>");
    EXPECT_TRUE(load().isEmpty());
    ASSERT_EQ(m_store.count(), 3);

    const StatusRecord* a = m_store.find(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    // QString compares a null and an empty string as equal, so this holds for a missing attribute
    // in either form.
    EXPECT_EQ(a->Phone, QString());
    EXPECT_EQ(a->Status, QStringLiteral("Delivered"));
    EXPECT_EQ(a->Type, QStringLiteral("MMS"));
    EXPECT_EQ(a->Date, QStringLiteral("09/08/2011 08:09:00"));

    // The later of two elements with one receipt wins.
    const StatusRecord* b = m_store.find(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Phone, QStringLiteral("+2"));
    EXPECT_EQ(b->Status, QStringLiteral("second"));
    EXPECT_EQ(b->Date, QStringLiteral("d2"));

    // Attribute names are case-sensitive.
    ASSERT_NE(m_store.find(QStringLiteral("C")), nullptr);
    EXPECT_EQ(m_store.find(QStringLiteral("C"))->Phone, QString());
    EXPECT_EQ(m_store.find(QStringLiteral("c")), nullptr);
}

TEST_F(StatusStoreTest, ADamagedFileIsKeptBesideItAndReportedOnce)
{
    struct Case
    {
        const char* name;
        QByteArray content;
    };
    // A file that exists but is empty counts as damaged, unlike a missing one. The binary case
    // passes its length of 7 because it contains zero bytes, at which a plain C string would end.
    // In several cases a complete message comes before the damage, and it must not be loaded
    // either.
    const Case cases[] = {
        { "empty", "" },
        { "truncated", "<Status>\n<Message Date=\"05/08/2011 14:03:07\" Type=\"SMS\">A</Message>\n<Mess" },
        { "no end tag", "<Status>\n<Message>A</Message>\n" },
        { "unescaped ampersand", "<Status><Message Date=\"a&b\">A</Message></Status>" },
        { "mismatched tag", "<Status><Message>A</Messag></Status>" },
        { "garbage", "not xml at all" },
        { "binary garbage", QByteArray("\x00\x01\xfe\xff<\x00S", 7) },
        { "invalid UTF-8", "<Status>\n<Message Status=\"\xff\xfe\">A</Message>\n</Status>" },
        { "cut UTF-8 sequence", "<Status>\n<Message Status=\"\xe2\x82\">A</Message>\n</Status>" },
        { "a raw control character", "<Status>\n<Message Status=\"bad\x01\">A</Message>\n</Status>" },
    };
    // A fixed clock makes the name of the copy predictable. The time 17:20:00 appears in it as
    // 17-20-00, as Windows does not allow colons in file names.
    const QDateTime clock(QDate(2026, 12, 18), QTime(17, 20, 0));
    const QString copyPath = statusPath() + QStringLiteral(".damaged-2026-12-18T17-20-00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the copy of the previous case would still hold the name, and the store
        // would choose one ending in -2.
        QFile::remove(copyPath);
        writeFile(c.content);
        StatusStore store;
        // Has to precede the load, since the load already names the copy.
        store.setClockForTesting([&] { return clock; });
        const qm::Notices notices = store.loadStatus(statusPath());
        ASSERT_EQ(notices.size(), 1);
        // The two-argument form of arg fills both places in one pass, so a percent sign inside a
        // path is not taken for a place marker.
        EXPECT_EQ(notices[0].text, StatusText::kStatusFileDamaged.arg(statusPath(), copyPath));
        EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Warning);
        EXPECT_TRUE(notices[0].text.contains(copyPath));
        EXPECT_EQ(store.count(), 0);
        // The damaged file has been moved away, but the path stays set, so the next save can write
        // a new file there.
        EXPECT_EQ(store.path(), statusPath());
        EXPECT_FALSE(QFile::exists(statusPath()));
        QFile copy(copyPath);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.content);

        // The next save starts a new file and says nothing more.
        store.addStatus(record(QStringLiteral("NEW")));
        saveQuietly(store);
        EXPECT_EQ(outsideMessages().size(), 1);
        // Rereads the copy through the handle opened before the save, to show that the save left
        // its content alone.
        copy.seek(0);
        EXPECT_EQ(copy.readAll(), c.content);
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, ASecondDamageInTheSameSecondGetsANameOfItsOwn)
{
    const QDateTime clock(QDate(2026, 12, 18), QTime(17, 20, 0));
    const QString first = statusPath() + QStringLiteral(".damaged-2026-12-18T17-20-00");
    // The copies are left in place between rounds, so each round finds one more name taken. The
    // first copy has no number and counting starts at 2.
    for (const QString& expected : { first, first + QStringLiteral("-2"), first + QStringLiteral("-3") }) {
        writeFile("<Status>");
        StatusStore store;
        store.setClockForTesting([&] { return clock; });
        const qm::Notices notices = store.loadStatus(statusPath());
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].text, StatusText::kStatusFileDamaged.arg(statusPath(), expected));
        EXPECT_TRUE(QFile::exists(expected));
    }
    // Without a clock of the test's own the name carries the local time.
    writeFile("<Status>");
    StatusStore store;
    const qm::Notices notices = store.loadStatus(statusPath());
    ASSERT_EQ(notices.size(), 1);
    // The path is escaped because its dots and backslashes would otherwise act as pattern
    // characters. The final dot is the one that follows the name in the message, so nothing
    // unexpected can stand between the two.
    const QRegularExpression named(QRegularExpression::escape(statusPath())
        + QStringLiteral("\\.damaged-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d(-\\d+)?\\."));
    EXPECT_TRUE(named.match(notices[0].text).hasMatch()) << notices[0].text.toStdString();
}

TEST_F(StatusStoreTest, AFileDamagedSinceTheLoadIsKeptBesideItAtTheSave)
{
    // This first version is sound, so OLD is in memory before the file is spoiled behind the
    // store's back.
    writeFile("<Status>\n<Message Status=\"old\">OLD</Message>\n</Status>");
    EXPECT_TRUE(load().isEmpty());
    // Setting the clock after the load is early enough here, because it is the save that finds the
    // damage and names the copy.
    m_store.setClockForTesting([] { return QDateTime(QDate(2026, 12, 18), QTime(17, 20, 0)); });
    writeFile("<Status>\n<Message Status=\"ot");
    m_store.addStatus(record(QStringLiteral("NEW")));
    const StatusStore::SaveOutcome saved = m_store.saveStatus();
    EXPECT_TRUE(saved.saved);
    const QString copyPath = statusPath() + QStringLiteral(".damaged-2026-12-18T17-20-00");
    EXPECT_EQ(saved.damagedCopy, copyPath);
    ASSERT_EQ(saved.notices.size(), 1);
    EXPECT_EQ(saved.notices[0].text, StatusText::kStatusFileDamagedOnSave.arg(statusPath(), copyPath));
    // OLD from memory and NEW from the test: the damaged file adds nothing to the merge, but it
    // does not stop the save either.
    EXPECT_EQ(outsideMessages().size(), 2);
    QFile copy(copyPath);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("<Status>\n<Message Status=\"ot"));
}

TEST_F(StatusStoreTest, SpecialCharactersSurviveASaveAndALoad)
{
    startEmpty();
    // Each text breaks a careless writer in its own way. A parser turns raw line breaks and tabs
    // in an attribute into spaces, so they must be written as character references. The last text
    // contains a literal "&gt;", which has to come back as those four characters and not as ">".
    const QString texts[] = {
        QStringLiteral("Failed & retried <twice>"),
        QStringLiteral("say \"hi\" 'there'"),
        QStringLiteral("two\r\nlines\tand a tab"),
        QStringLiteral("  padded  "),
        QStringLiteral("Zürich €5 Œuvre"),
        QStringLiteral("]]> ]]&gt;"),
    };
    int i = 0;
    for (const QString& text : texts) {
        auto r = record(QStringLiteral("R%1 %2").arg(i++).arg(text), QStringLiteral("01/02/2011 03:04:05"), text);
        r->Phone = text;
        r->Type = text;
        m_store.addStatus(std::move(r));
    }
    saveQuietly(m_store);

    StatusStore reloaded;
    reloaded.loadStatus(statusPath());
    // Equal counts, together with finding each original receipt below, show that nothing was lost,
    // merged or added.
    ASSERT_EQ(reloaded.count(), m_store.count());
    for (const auto& [receipt, original] : m_store.records()) {
        SCOPED_TRACE(receipt.toStdString());
        const StatusRecord* back = reloaded.find(receipt);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Phone, original->Phone);
        EXPECT_EQ(back->Status, original->Status);
        EXPECT_EQ(back->Type, original->Type);
        EXPECT_EQ(back->Date, original->Date);
    }
}

TEST_F(StatusStoreTest, AddReplacesByReceiptAndUpdatesSetTheChangedFlag)
{
    writeFile("<Status>\n<Message Status=\"old\">R1</Message>\n</Status>");
    EXPECT_TRUE(load().isEmpty());
    EXPECT_FALSE(m_store.changed());

    StatusRecord* loaded = m_store.find(QStringLiteral("R1"));
    ASSERT_NE(loaded, nullptr);
    m_store.setStatus(*loaded, QStringLiteral("Delivered to Phone"));
    EXPECT_TRUE(m_store.changed());
    EXPECT_EQ(m_store.find(QStringLiteral("R1"))->Status, QStringLiteral("Delivered to Phone"));

    // Clears the flag by hand so that the next check proves the add sets it, and not the update
    // before.
    m_store.setChanged(false);
    m_store.addStatus(record(QStringLiteral("R1"), QStringLiteral("06/08/2011 10:00:00"), QStringLiteral("new")));
    EXPECT_TRUE(m_store.changed());
    EXPECT_EQ(m_store.count(), 1);
    // Looked up again rather than read through the earlier pointer, because the add put a new
    // record in the place of the old one.
    EXPECT_EQ(m_store.find(QStringLiteral("R1"))->Status, QStringLiteral("new"));
    // Keys are case-sensitive.
    m_store.addStatus(record(QStringLiteral("r1")));
    EXPECT_EQ(m_store.count(), 2);
}

TEST_F(StatusStoreTest, SavingMoreThanTheLimitKeepsTheNewestByDate)
{
    startEmpty();
    // 1100 readable dates one minute apart, the oldest first, then 5 that
    // cannot be read; the newest 1000 readable ones must be written.
    const QDateTime start(QDate(2011, 8, 9), QTime(8, 0, 0));
    // The receipts are padded to four digits, T0000 to T1099, so their numbers follow the dates.
    // From 08:00 on 9 August the last one falls at 02:19 on the 10th, so the order has to hold
    // across midnight.
    for (int i = 0; i < 1100; ++i)
        m_store.addStatus(
            record(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), StatusDate::format(start.addSecs(60 * i))));
    for (int i = 0; i < 5; ++i)
        m_store.addStatus(record(QStringLiteral("bad%1").arg(i), QStringLiteral("not a date")));
    // Remembered across the save to check later that a surviving record stays the same object:
    // pointers held elsewhere must remain usable.
    const StatusRecord* newest = m_store.find(QStringLiteral("T1099"));
    const StatusStore::SaveOutcome saved = m_store.saveStatus();
    ASSERT_TRUE(saved.saved);
    // The user hears how many went, and they leave memory too.
    EXPECT_EQ(saved.dropped, 105);
    // 1105 records less the limit of 1000 makes 105: the 5 unreadable dates count as the oldest,
    // followed by T0000 to T0099.
    ASSERT_EQ(saved.notices.size(), 1);
    EXPECT_EQ(saved.notices[0].text,
        QStringLiteral("The history of sent messages keeps only the newest 1000 messages, so the 105 oldest were "
                       "removed from it."));
    EXPECT_EQ(saved.notices[0].kind, qm::Notice::Kind::Warning);
    EXPECT_EQ(m_store.count(), 1000);
    EXPECT_EQ(m_store.find(QStringLiteral("T0099")), nullptr);
    EXPECT_EQ(m_store.find(QStringLiteral("T1099")), newest);
    // Nothing more to drop next time.
    m_store.setStatus(*m_store.find(QStringLiteral("T1099")), QStringLiteral("Delivered to Phone"));
    // Exactly 1000 records are held now, so this save has a change to write but nothing to remove,
    // and must be silent.
    saveQuietly(m_store);
    m_store.addStatus(record(QStringLiteral("T1100"), StatusDate::format(start.addSecs(60 * 1100))));
    const StatusStore::SaveOutcome one = m_store.saveStatus();
    // T1100 makes 1001 records, so T0100, now the oldest, has to go. One removed record has a
    // wording of its own.
    EXPECT_EQ(one.dropped, 1);
    ASSERT_EQ(one.notices.size(), 1);
    EXPECT_EQ(one.notices[0].text,
        QStringLiteral("The history of sent messages keeps only the newest 1000 messages, so the oldest one was "
                       "removed from it."));
    EXPECT_EQ(m_store.find(QStringLiteral("T0100")), nullptr);

    StatusStore reloaded;
    reloaded.loadStatus(statusPath());
    // What remains is T0101 to T1100, which is 1000 records.
    EXPECT_EQ(reloaded.count(), 1000);
    EXPECT_EQ(reloaded.find(QStringLiteral("T0100")), nullptr);
    EXPECT_NE(reloaded.find(QStringLiteral("T0101")), nullptr);
    EXPECT_NE(reloaded.find(QStringLiteral("T1100")), nullptr);
    EXPECT_EQ(reloaded.find(QStringLiteral("bad0")), nullptr);
}

TEST_F(StatusStoreTest, UnreadableDatesAreDroppedOnlyWhenOverTheLimit)
{
    startEmpty();
    // 999 records with one shared date and the unreadable one make exactly 1000. An unreadable
    // date puts a record first in line for removal, but it is no reason to remove it while there
    // is room.
    for (int i = 0; i < 999; ++i)
        m_store.addStatus(record(QStringLiteral("T%1").arg(i)));
    m_store.addStatus(record(QStringLiteral("bad"), QStringLiteral("??")));
    saveQuietly(m_store);
    StatusStore reloaded;
    reloaded.loadStatus(statusPath());
    EXPECT_EQ(reloaded.count(), 1000);
    EXPECT_NE(reloaded.find(QStringLiteral("bad")), nullptr);
}

TEST(StatusDateTest, ReadsDecimalFieldsWithLeadingZeros)
{
    struct Case
    {
        const char* text;
        QDateTime expected;
    };
    // The day comes first, so 08/09 is 8 September, and 08 and 09 must be read as decimal, though
    // they would be invalid as octal numbers. A default QDateTime means the text was refused: 2011
    // has no 29 February, hour 24 does not exist, and a missing time or trailing words are not
    // accepted. Spaces around the text are.
    const Case cases[] = {
        { "08/09/2011 08:09:09", QDateTime(QDate(2011, 9, 8), QTime(8, 9, 9), Qt::UTC) },
        { "31/12/2011 23:59:59", QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59), Qt::UTC) },
        { "1/2/2011 3:4:5", QDateTime(QDate(2011, 2, 1), QTime(3, 4, 5), Qt::UTC) },
        { "32/01/2011 00:00:00", QDateTime() },
        { "", QDateTime() },
        { "05/08/2011", QDateTime() },
        { "05/08/2011 14:03:07 extra", QDateTime() },
        { "05-08-2011 14:03:07", QDateTime() },
        { "29/02/2011 00:00:00", QDateTime() },
        { "05/08/2011 24:00:00", QDateTime() },
        { " 05/08/2011 14:03:07 ", QDateTime(QDate(2011, 8, 5), QTime(14, 3, 7), Qt::UTC) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatusDate::parse(QString::fromLatin1(c.text)), c.expected);
    }
    // The value here is in local time and its fields are written as they stand, with no conversion
    // to UTC.
    EXPECT_EQ(StatusDate::format(QDateTime(QDate(2011, 8, 5), QTime(14, 3, 7))), QStringLiteral("05/08/2011 14:03:07"));
}

TEST_F(StatusStoreTest, AControlCharacterNoLongerLosesTheRun)
{
    writeFile("<Status>\n<Message>OLD</Message>\n</Status>");
    EXPECT_TRUE(load().isEmpty());
    // What a gateway answered with bytes XML 1.0 cannot hold, escaped or not.
    m_store.addStatus(record(QStringLiteral("R1"), QStringLiteral("05/08/2011 14:03:07"), QStringLiteral("bad\x01")));
    m_store.addStatus(record(QStringLiteral("R2"), QStringLiteral("05/08/2011 14:03:07"), QStringLiteral("\x0b")));
    saveQuietly(m_store);
    EXPECT_FALSE(m_store.changed());
    // Three messages, as the save merged OLD with the two new records. A control character is
    // written as its visible symbol, at U+2400 plus its code: 0x01 becomes U+2401 and 0x0b becomes
    // U+240B.
    const QList<OutsideXml::Message> messages = outsideMessages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].receipt, QStringLiteral("OLD"));
    EXPECT_EQ(messages[1].status, QStringLiteral("bad\u2401"));
    EXPECT_EQ(messages[2].status, QStringLiteral("\u240b"));
}

TEST_F(StatusStoreTest, OddTextsRoundTripAndAnOutsideParserReadsEveryRecord)
{
    startEmpty();
    struct Case
    {
        QString text; // in the record
        QString outside; // what another parser reads from the file
        QString readBack; // what the program reads back
    };
    const QString lone = QString(QChar(char16_t(0xD800)));
    // Three outcomes are covered. Control characters go out as symbols and come back as they were,
    // so readBack equals text. Characters that XML allows pass unchanged. The lone surrogate,
    // U+FFFE and U+FFFF each become U+FFFD, which cannot be undone, so there readBack equals
    // outside instead.
    const Case cases[] = {
        { QStringLiteral("soh\x01"), QStringLiteral("soh\u2401"), QStringLiteral("soh\x01") },
        { QStringLiteral("\x0bvt and \x1f"), QStringLiteral("\u240bvt and \u241f"), QStringLiteral("\x0bvt and \x1f") },
        { QString(QChar(u'\0')) + QStringLiteral("nul"), QStringLiteral("\u2400nul"),
            QString(QChar(u'\0')) + QStringLiteral("nul") },
        { QStringLiteral("bell\x07 bs\x08 ff\x0c esc\x1b"), QStringLiteral("bell\u2407 bs\u2408 ff\u240c esc\u241b"),
            QStringLiteral("bell\x07 bs\x08 ff\x0c esc\x1b") },
        // Allowed by XML 1.0, so written as they are.
        { QStringLiteral("del\x7f c1\u0085\u009f"), QStringLiteral("del\x7f c1\u0085\u009f"),
            QStringLiteral("del\x7f c1\u0085\u009f") },
        { QStringLiteral("tab\t lf\n cr\r"), QStringLiteral("tab\t lf\n cr\r"), QStringLiteral("tab\t lf\n cr\r") },
        { QStringLiteral("€ Œ š Ÿ ž"), QStringLiteral("€ Œ š Ÿ ž"), QStringLiteral("€ Œ š Ÿ ž") },
        // Not of the code page, and no XML either: replaced.
        { QStringLiteral("a") + lone + QStringLiteral("b\uFFFE\uFFFF"), QStringLiteral("a\uFFFDb\uFFFD\uFFFD"),
            QStringLiteral("a\uFFFDb\uFFFD\uFFFD") },
        { QStringLiteral("pair \U0001F600"), QStringLiteral("pair \U0001F600"), QStringLiteral("pair \U0001F600") },
        { QStringLiteral("& < > \" ' ]]>"), QStringLiteral("& < > \" ' ]]>"), QStringLiteral("& < > \" ' ]]>") },
    };
    // Ten cases, so the receipts run from R0 to R9. An eleventh would be R10, which sorts before
    // R2 and would break the comparison by position below.
    const int count = int(std::size(cases));
    for (int i = 0; i < count; ++i) {
        // The index before the text keeps the receipts distinct. Record 0 gets the day 00, which
        // is no calendar date, but the date is stored as text and ten records are far below the
        // limit.
        const QString& text = cases[i].text;
        // Every field, the receipt (the key) included.
        m_store.addStatus(std::make_unique<StatusRecord>(
            text, QStringLiteral("R%1 ").arg(i) + text, text, text, QStringLiteral("0%1/01/2011 00:00:00").arg(i)));
    }
    // Ten records must give 11 line breaks: one after the root tag, one after each message and
    // none at the end. A line feed written raw from one of the texts would raise that number.
    saveQuietly(m_store);

    // One line per record, and the file is well-formed for other parsers.
    EXPECT_EQ(readFile().count('\n'), count + 1);
    const QList<OutsideXml::Message> outside = outsideMessages();
    ASSERT_EQ(outside.size(), count);
    StatusStore reloaded;
    EXPECT_TRUE(reloaded.loadStatus(statusPath()).isEmpty());
    ASSERT_EQ(reloaded.count(), count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The file holds the records in receipt order; R0..R9 sort as written.
        const OutsideXml::Message& seen = outside[i];
        EXPECT_EQ(seen.receipt, QStringLiteral("R%1 ").arg(i) + c.outside);
        EXPECT_EQ(seen.phone, c.outside);
        EXPECT_EQ(seen.status, c.outside);
        EXPECT_EQ(seen.type, c.outside);
        // The key is built from readBack, since the receipt goes through the same replacement as
        // the other fields.
        const StatusRecord* back = reloaded.find(QStringLiteral("R%1 ").arg(i) + c.readBack);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Phone, c.readBack);
        EXPECT_EQ(back->Status, c.readBack);
        EXPECT_EQ(back->Type, c.readBack);
        EXPECT_EQ(back->Date, QStringLiteral("0%1/01/2011 00:00:00").arg(i));
    }
}

TEST_F(StatusStoreTest, AFailedWriteIsReportedAndLeavesWhatWasThere)
{
    // A folder where the file should be: nothing can replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Status.xml")));
    // The inner folder makes the outer one non-empty and serves as a witness: if it is still there
    // after the save, nothing was removed to make room.
    ASSERT_TRUE(QDir(statusPath()).mkdir(QStringLiteral("inside")));
    const qm::Notices loaded = m_store.loadStatus(statusPath());
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded[0].text.startsWith(QStringLiteral("Could not read the status file ") + statusPath()))
        << loaded[0].text.toStdString();
    m_store.addStatus(record(QStringLiteral("R1")));
    expectSaveRefused(m_store);
    EXPECT_TRUE(QFileInfo(statusPath() + QStringLiteral("/inside")).isDir());

    // The parent folders do not exist either. The save must report that and keep the change.
    StatusStore missingFolder;
    missingFolder.loadStatus(m_dir.filePath(QStringLiteral("no/such/folder/Status.xml")));
    missingFolder.addStatus(record(QStringLiteral("R1")));
    expectSaveRefused(missingFolder);
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, ASaveKeepsWhatOtherWritersPutThere)
{
    StatusStore desktop;
    StatusStore commandLine;
    // Both stores load before a file exists, so neither knows of the other's records. Anything
    // they learn later comes from the merge during a save.
    desktop.loadStatus(statusPath());
    commandLine.loadStatus(statusPath());
    desktop.addStatus(record(QStringLiteral("D1")));
    saveQuietly(desktop);
    commandLine.addStatus(record(QStringLiteral("C1")));
    saveQuietly(commandLine);
    // The later writer took the first one's record in, memory too.
    EXPECT_NE(commandLine.find(QStringLiteral("D1")), nullptr);
    // The same in the other direction: desktop last saw the file before C1 was written, and must
    // not wipe it out with its older view.
    desktop.addStatus(record(QStringLiteral("D2")));
    saveQuietly(desktop);
    EXPECT_NE(desktop.find(QStringLiteral("C1")), nullptr);

    QStringList receipts;
    for (const OutsideXml::Message& message : outsideMessages())
        receipts << message.receipt;
    // The file is in receipt order, not in the order of saving, which was D1, C1, D2.
    EXPECT_EQ(receipts, QStringList({ "C1", "D1", "D2" }));
}

TEST_F(StatusStoreTest, TheNewerStatusOfAReceiptWins)
{
    // Both start from R with the status a send gives it.
    struct Case
    {
        const char* name;
        const char* mine; // this store's update, or none
        const char* theirs; // the other writer's saved update, or none
        bool mineAddedAgain; // this store added R anew instead of updating it
        const char* expected;
    };
    // Three rules decide the result. A status this store did not touch gives way to the one in the
    // file. A status set through setStatus wins over the file, because it is saved later. A record
    // put in with addStatus gives way to the file, so the first status of a send cannot replace an
    // answer already received.
    const Case cases[] = {
        { "only the other writer asked the gateway", nullptr, "Delivered to Phone", false, "Delivered to Phone" },
        { "only this store asked", "Delivered to Phone", nullptr, false, "Delivered to Phone" },
        { "both asked: this later save holds the latest answer", "Expired", "Delivered to Phone", false, "Expired" },
        { "a fresh record never hides an answer", "Delivered to Gateway", "Delivered to Phone", true,
            "Delivered to Phone" },
        { "nobody asked", nullptr, nullptr, false, "Delivered to Gateway" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the result of the previous case, so that R starts again with the status of a new
        // record.
        QFile::remove(statusPath());
        {
            StatusStore first;
            first.loadStatus(statusPath());
            first.addStatus(record(QStringLiteral("R")));
            first.addStatus(record(QStringLiteral("S")));
            saveQuietly(first);
        }
        // Loads before the other writer saves, so that its view of R is out of date by the time it
        // saves itself.
        StatusStore mine;
        EXPECT_TRUE(mine.loadStatus(statusPath()).isEmpty());
        StatusRecord* held = mine.find(QStringLiteral("R"));
        ASSERT_NE(held, nullptr);
        if (c.theirs) {
            StatusStore theirs;
            theirs.loadStatus(statusPath());
            theirs.setStatus(*theirs.find(QStringLiteral("R")), QString::fromLatin1(c.theirs));
            saveQuietly(theirs);
        }
        if (c.mineAddedAgain) {
            mine.addStatus(
                record(QStringLiteral("R"), QStringLiteral("05/08/2011 14:03:07"), QString::fromLatin1(c.mine)));
            // The add replaced the record, so the old pointer must not be used any more.
            held = mine.find(QStringLiteral("R"));
        } else if (c.mine) {
            mine.setStatus(*held, QString::fromLatin1(c.mine));
        }
        // Gives this store a pending change in the cases where it does not touch R itself, so the
        // save has something to write.
        mine.setStatus(*mine.find(QStringLiteral("S")), QStringLiteral("touched"));
        saveQuietly(mine);
        // The record the Status tab points at is the one updated.
        EXPECT_EQ(mine.find(QStringLiteral("R")), held);
        // Read through the pointer taken before the save: the merge has to change the existing
        // record and not put another in its place.
        EXPECT_EQ(held->Status, QString::fromLatin1(c.expected));
        StatusStore reloaded;
        reloaded.loadStatus(statusPath());
        ASSERT_NE(reloaded.find(QStringLiteral("R")), nullptr);
        EXPECT_EQ(reloaded.find(QStringLiteral("R"))->Status, QString::fromLatin1(c.expected));
        // R and S, with no second entry for R from the merge.
        EXPECT_EQ(reloaded.count(), 2);
    }
}

TEST_F(StatusStoreTest, RecordsPastTheLimitOnDiskAreCountedWhenDropped)
{
    // Written by someone else: 1200 messages, of which a load sees 1000.
    QByteArray text = "<Status>\n";
    for (int i = 0; i < 1200; ++i)
        text += "<Message Date=\"" + StatusDate::format(QDateTime(QDate(2011, 1, 1), QTime(0, 0)).addSecs(i)).toLatin1()
            + "\">r" + QByteArray::number(i) + "</Message>\n";
    writeFile(text + "</Status>");
    EXPECT_TRUE(load().isEmpty());
    EXPECT_EQ(m_store.count(), 1000);
    m_store.addStatus(record(QStringLiteral("NEW"), QStringLiteral("01/01/2012 00:00:00")));
    const StatusStore::SaveOutcome saved = m_store.saveStatus();
    ASSERT_TRUE(saved.saved);
    // The save reads the whole file and not just the first 1000 children. Its 1200 messages and
    // NEW make 1201, so 201 have to go: r0 to r200.
    EXPECT_EQ(saved.dropped, 201);
    EXPECT_EQ(m_store.count(), 1000);
    // This record lay beyond what the load examined, so it can have reached memory only through
    // the merge.
    EXPECT_NE(m_store.find(QStringLiteral("r1199")), nullptr);
    EXPECT_NE(m_store.find(QStringLiteral("NEW")), nullptr);
    EXPECT_EQ(m_store.find(QStringLiteral("r200")), nullptr);
    EXPECT_EQ(outsideMessages().size(), 1000);
}

TEST_F(StatusStoreTest, AWriterWaitsForTheLockAndGivesUpWithAReason)
{
    {
        qm::StatusFile::WriteLock held(statusPath());
        ASSERT_TRUE(held.locked()) << held.errorString().toStdString();
        // The 50 limits the wait. The lock must also keep out a second holder in the same process,
        // as here, and not just other programs.
        qm::StatusFile::WriteLock second(statusPath(), 50);
        EXPECT_FALSE(second.locked());
        EXPECT_EQ(second.errorString(), StatusText::kStatusFileBusy);
    }
    // The end of the block released the first lock, so the same short limit is enough now.
    qm::StatusFile::WriteLock after(statusPath(), 50);
    EXPECT_TRUE(after.locked());
}

TEST_F(StatusStoreTest, WritersInSeveralProcessesAtOnceLoseNoRecord)
{
    // 4 workers times 15 rounds times 3 records make 180, well below the limit of 1000, so a
    // missing record cannot be explained by the removal of old ones.
    constexpr int kWorkers = 4;
    constexpr int kRounds = 15;
    constexpr int kRecords = 3;
    std::vector<std::unique_ptr<QProcess>> workers;
    // Starts all the workers before waiting for one, so that their saves overlap. Waiting inside
    // this loop would run them one after another and prove nothing about the lock.
    for (int w = 0; w < kWorkers; ++w) {
        auto worker = std::make_unique<QProcess>();
        worker->start(QStringLiteral(STATUS_STORE_WORKER),
            { statusPath(), QStringLiteral("W%1").arg(w), QString::number(kRecords), QString::number(kRounds) });
        ASSERT_TRUE(worker->waitForStarted());
        workers.push_back(std::move(worker));
    }
    for (auto& worker : workers) {
        // The limit of one minute replaces the default of 30 seconds, since the workers hold each
        // other up at the lock.
        ASSERT_TRUE(worker->waitForFinished(60000));
        EXPECT_EQ(worker->exitCode(), 0) << worker->readAllStandardError().constData();
    }
    const QList<OutsideXml::Message> messages = outsideMessages();
    EXPECT_EQ(messages.size(), kWorkers * kRounds * kRecords);
    QSet<QString> receipts;
    for (const OutsideXml::Message& message : messages)
        receipts.insert(message.receipt);
    // Checks the 180 expected receipts one by one. Together with the equal count above, this also
    // rules out duplicates.
    for (int w = 0; w < kWorkers; ++w)
        for (int r = 0; r < kRounds; ++r)
            for (int i = 0; i < kRecords; ++i)
                EXPECT_TRUE(receipts.contains(QStringLiteral("W%1-%2-%3").arg(w).arg(r).arg(i)));
}

} // namespace

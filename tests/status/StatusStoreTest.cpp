/*
 * Pins how delivery status records are loaded from an XML file, changed in memory and saved again.
 * Records are keyed by receipt, which is the text of a Message element; the other fields are its
 * attributes. A load sets the path that the later save writes to, so every test loads first, even
 * where no file exists. The changed flag goes up on an add or a status update and comes down only
 * when a save succeeds. What the user would be told is caught by the message recorder, and many
 * tests check a save by reading the file into a second store.
 */
#include "status/StatusStore.h"

#include "MessageRecorder.h"
#include "TempDir.h"
#include "status/StatusText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, recorder and store, so nothing carries over from one
// test to the next.
class StatusStoreTest : public ::testing::Test
{
protected:
    QString statusPath() const { return m_dir.filePath(QStringLiteral("Status.xml")); }

    // Opening for writing only empties an existing file, so loops can reuse the path. A failed
    // ASSERT leaves just this helper, and the test itself goes on.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(statusPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // EXPECT is used because ASSERT needs a function that returns void.
    QByteArray readFile() const
    {
        QFile file(statusPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Loads the file into the store.
    void load() { m_store.loadStatus(statusPath()); }
    // Start-up without a file, its warning forgotten.
    void startEmpty()
    {
        load();
        m_messages.clear();
    }

    // The arguments come in the order tests vary them, not in that of the StatusRecord
    // constructor, where the date is last. The caller owns the record until it moves it into
    // addStatus.
    static std::unique_ptr<StatusRecord> record(const QString& receipt,
        const QString& date = QStringLiteral("05/08/2011 14:03:07"),
        const QString& status = StatusText::kDeliveredToGateway)
    {
        return std::make_unique<StatusRecord>(
            QStringLiteral("+61400111"), receipt, status, QStringLiteral("SMS"), date);
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
    StatusStore m_store;
};

// Leaves the root element open, so callers append the end tag. To use another root they strip the
// first 8 characters, or 9 to lose the line feed too. Receipts run from r0 to r(count - 1).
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
    load();
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("Could not locate the status file."));
    EXPECT_EQ(m_messages.messages()[0].icon(), unsigned(qm::MB_ICONEXCLAMATION));
    EXPECT_EQ(m_store.count(), 0);
    // An empty store after a missing file counts as unchanged; only the add below makes it worth
    // saving.
    EXPECT_FALSE(m_store.changed());

    m_store.addStatus(record(QStringLiteral("R1")));
    EXPECT_TRUE(m_store.changed());
    ASSERT_TRUE(m_store.saveStatus());
    // Compares the exact bytes: attribute order, one record per line and no line feed after the
    // root's end tag.
    EXPECT_EQ(readFile(),
        QByteArray("<Status>\n<Message Date=\"05/08/2011 14:03:07\" Type=\"SMS\" Phone=\"+61400111\" "
                   "Status=\"Delivered to Gateway\">R1</Message>\n</Status>"));
    EXPECT_FALSE(m_store.changed());
}

TEST_F(StatusStoreTest, NoExecutablePathShowsTheSystemError)
{
    // The second argument is the system error code, which shows up in the message.
    m_store.loadStatus(QString(), 2);
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("GetModuleFileName failed (2)\r\n"));
    EXPECT_EQ(m_messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
    EXPECT_TRUE(m_store.path().isEmpty());

    // A save without a path must neither crash nor report success.
    m_store.addStatus(record(QStringLiteral("R1")));
    EXPECT_FALSE(m_store.saveStatus());
    // One message came from the load and one from the refused save.
    EXPECT_EQ(m_messages.count(), 2);
}

TEST_F(StatusStoreTest, OnlyTheFirstThousandChildrenAreExamined)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        int expected;
        const char* lastLoaded;
        const char* firstIgnored;
    };
    // The limit of 1000 applies to child elements of the root, not to records: three Other
    // elements use up three places, so only r0 to r996 load, which is 997. The line feeds between
    // elements take no place, and the root's name does not matter.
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
        store.loadStatus(statusPath());
        EXPECT_EQ(store.count(), c.expected);
        // The nested case loads nothing, so it has no last receipt to look up.
        if (c.lastLoaded) {
            EXPECT_NE(store.find(QString::fromLatin1(c.lastLoaded)), nullptr);
        }
        EXPECT_EQ(store.find(QString::fromLatin1(c.firstIgnored)), nullptr);
        // Leaving out the children beyond the limit does not mark the store as changed.
        EXPECT_FALSE(store.changed());
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, ReadsAttributesByNameWhateverTheirOrder)
{
    writeFile("<Status>\n"
              "<Message Status=\"Delivered\" Extra=\"x\" Type=\"MMS\" Date=\"09/08/2011 08:09:00\">A</Message>\n"
              "<Message Date=\"d1\" Type=\"SMS\" Phone=\"+1\" Status=\"first\">B</Message>\n"
              "<Message Date=\"d2\" Type=\"Fax\" Phone=\"+2\" Status=\"second\">B</Message>\n"
              "<Message phone=\"+3\">C</Message>\n"
              "</Status>");
    load();
    // Four elements give three records, because both B elements share one key.
    ASSERT_EQ(m_store.count(), 3);

    const StatusRecord* a = m_store.find(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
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

TEST_F(StatusStoreTest, UnreadableOrMalformedFilesLoadSilentlyAsEmpty)
{
    // Loading is all or nothing: the second text holds a complete Message before the error, yet no
    // record is kept. Unlike a missing file, none of these gives a warning.
    const QByteArray contents[] = {
        "",
        "<Status>\n<Message>A</Message>\n",
        "<Status><Message Date=\"a&b\">A</Message></Status>",
        "<Status><Message>A</Messag></Status>",
        "not xml at all",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.constData());
        writeFile(content);
        StatusStore store;
        store.loadStatus(statusPath());
        EXPECT_EQ(store.count(), 0);
        // The path is remembered even though nothing could be read from it.
        EXPECT_EQ(store.path(), statusPath());
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, SpecialCharactersSurviveASaveAndALoad)
{
    startEmpty();
    // An XML parser turns raw tabs and line breaks in attributes into spaces, and CR LF in element
    // text into LF, so these come back intact only if written as character references. The last
    // text checks that "]]>" is escaped and that a literal "&gt;" is not unescaped once too often.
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
        // The text goes into the receipt too, so it is tried as element content as well as in
        // attributes. The number in front keeps the keys distinct.
        auto r = record(QStringLiteral("R%1 %2").arg(i++).arg(text), QStringLiteral("01/02/2011 03:04:05"), text);
        r->Phone = text;
        r->Type = text;
        m_store.addStatus(std::move(r));
    }
    ASSERT_TRUE(m_store.saveStatus());

    StatusStore reloaded;
    reloaded.loadStatus(statusPath());
    ASSERT_EQ(reloaded.count(), m_store.count());
    // Walks the saved records rather than the reloaded ones, so a receipt damaged on the way fails
    // the lookup.
    for (const auto& [receipt, original] : m_store.records()) {
        SCOPED_TRACE(receipt.toStdString());
        const StatusRecord* back = reloaded.find(receipt);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Phone, original->Phone);
        EXPECT_EQ(back->Status, original->Status);
        EXPECT_EQ(back->Type, original->Type);
        EXPECT_EQ(back->Date, original->Date);
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(StatusStoreTest, AddReplacesByReceiptAndUpdatesSetTheChangedFlag)
{
    writeFile("<Status>\n<Message Status=\"old\">R1</Message>\n</Status>");
    load();
    EXPECT_FALSE(m_store.changed());

    StatusRecord* loaded = m_store.find(QStringLiteral("R1"));
    ASSERT_NE(loaded, nullptr);
    // The change goes through the store, since writing to the record directly would give the store
    // no chance to raise its flag.
    m_store.setStatus(*loaded, QStringLiteral("Delivered to Phone"));
    EXPECT_TRUE(m_store.changed());
    EXPECT_EQ(m_store.find(QStringLiteral("R1"))->Status, QStringLiteral("Delivered to Phone"));

    // Lowers the flag so that the next check proves the add raises it by itself.
    m_store.setChanged(false);
    m_store.addStatus(record(QStringLiteral("R1"), QStringLiteral("06/08/2011 10:00:00"), QStringLiteral("new")));
    EXPECT_TRUE(m_store.changed());
    EXPECT_EQ(m_store.count(), 1);
    // Looked up again instead of using loaded, which pointed to the record that has just been
    // replaced.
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
    // The number is padded to four digits, so T0100 is the hundredth minute after the start. The
    // dates run past midnight: T0960 falls on 10/08/2011 at 00:00:00.
    for (int i = 0; i < 1100; ++i)
        m_store.addStatus(
            record(QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0')), StatusDate::format(start.addSecs(60 * i))));
    for (int i = 0; i < 5; ++i)
        m_store.addStatus(record(QStringLiteral("bad%1").arg(i), QStringLiteral("not a date")));
    ASSERT_TRUE(m_store.saveStatus());

    StatusStore reloaded;
    reloaded.loadStatus(statusPath());
    EXPECT_EQ(reloaded.count(), 1000);
    // Of 1100 readable dates the 100 oldest go, T0000 to T0099, which makes T0100 the oldest one
    // kept. The five unreadable ones rank below all of these.
    EXPECT_EQ(reloaded.find(QStringLiteral("T0099")), nullptr);
    EXPECT_NE(reloaded.find(QStringLiteral("T0100")), nullptr);
    EXPECT_NE(reloaded.find(QStringLiteral("T1099")), nullptr);
    EXPECT_EQ(reloaded.find(QStringLiteral("bad0")), nullptr);
}

TEST_F(StatusStoreTest, UnreadableDatesAreDroppedOnlyWhenOverTheLimit)
{
    startEmpty();
    // 999 + 1 is exactly the limit, so nothing has to be dropped and the unreadable date is
    // written like the others.
    for (int i = 0; i < 999; ++i)
        m_store.addStatus(record(QStringLiteral("T%1").arg(i)));
    m_store.addStatus(record(QStringLiteral("bad"), QStringLiteral("??")));
    ASSERT_TRUE(m_store.saveStatus());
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
    // The order is day, month, year, and the result is in UTC. 08 and 09 must be read as decimal,
    // since they are not valid octal numbers. Outer blanks are accepted, but trailing text, other
    // separators, a missing time and impossible values such as 29 February 2011 or hour 24 give an
    // invalid QDateTime.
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
    // This argument is in local time, and its clock fields are printed as they stand.
    EXPECT_EQ(StatusDate::format(QDateTime(QDate(2011, 8, 5), QTime(14, 3, 7))), QStringLiteral("05/08/2011 14:03:07"));
}

TEST_F(StatusStoreTest, TextTheParserRefusesKeepsThePreviousFile)
{
    const QByteArray before = "<Status>\n<Message>OLD</Message>\n</Status>";
    writeFile(before);
    load();
    // A control character cannot stand in XML 1.0, escaped or not.
    m_store.addStatus(record(QStringLiteral("R1"), QStringLiteral("05/08/2011 14:03:07"), QStringLiteral("bad\x01")));
    // The text is refused before the file on disk is touched, so the earlier contents survive.
    EXPECT_FALSE(m_store.saveStatus());
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_TRUE(m_messages.messages()[0].text.startsWith(QStringLiteral("Error 0x00000003 on line 3, position ")))
        << m_messages.messages()[0].text.toStdString();
    EXPECT_TRUE(m_messages.messages()[0].text.contains(QStringLiteral("\r\nReason: ")));
    EXPECT_EQ(m_messages.messages()[0].icon(), unsigned(qm::MB_ICONEXCLAMATION));
    EXPECT_EQ(readFile(), before);
    // The flag stays up because the new record exists only in memory.
    EXPECT_TRUE(m_store.changed());
}

TEST_F(StatusStoreTest, AFailedWriteIsReportedAndLeavesWhatWasThere)
{
    // A folder where the file should be: nothing can replace it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Status.xml")));
    // The entry inside keeps the folder from being removed as an empty one to make room for the
    // file.
    ASSERT_TRUE(QDir(statusPath()).mkdir(QStringLiteral("inside")));
    m_store.loadStatus(statusPath());
    m_store.addStatus(record(QStringLiteral("R1")));
    EXPECT_FALSE(m_store.saveStatus());
    EXPECT_TRUE(QFileInfo(statusPath() + QStringLiteral("/inside")).isDir());

    StatusStore missingFolder;
    // The parent folders do not exist either, and a save is expected to fail rather than create
    // them.
    missingFolder.loadStatus(m_dir.filePath(QStringLiteral("no/such/folder/Status.xml")));
    missingFolder.addStatus(record(QStringLiteral("R1")));
    EXPECT_FALSE(missingFolder.saveStatus());

    // A lower bound, because the loads may add messages of their own to those of the two failed
    // saves. The last message belongs to the save into the missing folder.
    ASSERT_GE(m_messages.count(), 2);
    EXPECT_TRUE(m_messages.texts().last().startsWith(QStringLiteral("Could not save the status file ")));
    EXPECT_EQ(m_messages.messages().last().icon(), unsigned(qm::MB_ICONEXCLAMATION));
}

} // namespace

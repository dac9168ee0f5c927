/*
 * Checks the rules for following sent messages: which statuses are final, when a message is next
 * asked about, and how records are searched, exported and put into notes. The schedule is handed
 * the store and a time and gives back a receipt, or an empty string when nothing is due. Each
 * answer is reported to it before the next question, and as the time is an argument, hours pass in
 * a loop. The one thing changed outside a test's own objects is an environment variable, which the
 * last test removes again.
 */
#include "status/DeliverySchedule.h"

#include "status/DeliveryFollower.h"
#include "status/StatusExport.h"
#include "status/StatusStore.h"

#include <gtest/gtest.h>

namespace {

using qm::DeliverySchedule;

// Local time, as the clock of the program gives it.
QDateTime at(int hour, int minute, int second = 0, int day = 5)
{
    // A fixed month and year, so no result depends on the real clock.
    return QDateTime(QDate(2031, 8, day), QTime(hour, minute, second));
}

// The default status is not final, so a message added without one is followed while it is recent
// enough.
void add(StatusStore& store, const QString& receipt, const QDateTime& sent,
    const QString& status = QStringLiteral("Delivered to Gateway"), const QString& phone = QStringLiteral("+6140001"))
{
    // The store takes over the record. The date goes in as text, written by StatusDate so that the
    // schedule can read it back.
    store.addStatus(
        std::make_unique<StatusRecord>(phone, receipt, status, QStringLiteral("SMS"), StatusDate::format(sent)));
}

// Case does not matter, and the first word alone does not decide: Delivered is final, while
// Delivered to Gateway and Delivered to Network are steps. Accepted and an empty status count as
// steps too, so such messages go on being asked about.
TEST(FinalStatusTest, TellsTheLastWordFromAStepOnTheWay)
{
    for (const char* status :
        { "Delivered to Handset", "Delivered", "DELIVERED", "Failed", "Delivery failed", "Expired", "Rejected",
            "Undeliverable", "Not delivered", "Refused by Gateway", "Unknown receipt", "Cancelled", "Invalid number" })
        EXPECT_TRUE(qm::isFinalStatus(QString::fromLatin1(status))) << status;
    for (const char* status :
        { "Delivered to Gateway", "Queued", "Sent to Network", "Delivered to Network", "Pending", "", "Accepted" })
        EXPECT_FALSE(qm::isFinalStatus(QString::fromLatin1(status))) << status;
}

// The times at which the schedule asks about one message sent at 10:00, the
// clock moving on a second at a time and every call answered at once.
TEST(DeliveryScheduleTest, AsksSoonAfterSendingThenLessAndLessOften)
{
    StatusStore store;
    add(store, QStringLiteral("R1"), at(10, 0));
    DeliverySchedule schedule;
    QList<int> minutes;
    // Ends at 110 minutes, after the question at 108 and before the next one at 138.
    for (QDateTime now = at(10, 0); now < at(11, 50); now = now.addSecs(1)) {
        const QString due = schedule.due(store, now);
        if (due.isEmpty())
            continue;
        EXPECT_EQ(due, QStringLiteral("R1"));
        minutes << int(at(10, 0).secsTo(now) / 60);
        // The next interval runs from the time reported here: asked at 1, the message is due at 1
        // + 2 = 3, then at 3 + 5 = 8, 8 + 10 = 18 and 18 + 30 = 48.
        schedule.answered(due, DeliverySchedule::Answer::Status, now);
    }
    // 1, then 2, 5, 10 and 30 minutes apart, the last repeating.
    EXPECT_EQ(minutes, (QList<int> { 1, 3, 8, 18, 48, 78, 108 }));
}

TEST(DeliveryScheduleTest, FollowsOnlyTheLast48HoursAndWhatIsNotFinal)
{
    StatusStore store;
    const QDateTime now = at(12, 0, 0, 7);
    add(store, QStringLiteral("fresh"), now.addSecs(-3600));
    // A minute inside the 48 hours, where the next record is one second outside them.
    add(store, QStringLiteral("two days"), now.addSecs(-48 * 3600 + 60));
    add(store, QStringLiteral("older"), now.addSecs(-48 * 3600 - 1));
    add(store, QStringLiteral("delivered"), now.addSecs(-600), QStringLiteral("Delivered to Handset"));
    add(store, QStringLiteral("refused number"), now.addSecs(-600), QStringLiteral("Refused by Gateway"));
    // Queued is not final, so it is only the unreadable date that keeps this message from being
    // followed.
    store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+6140001"), QStringLiteral("bad date"),
        QStringLiteral("Queued"), QStringLiteral("SMS"), QStringLiteral("yesterday")));
    DeliverySchedule schedule;
    EXPECT_TRUE(schedule.follows(*store.find("fresh"), now));
    EXPECT_TRUE(schedule.follows(*store.find("two days"), now));
    EXPECT_FALSE(schedule.follows(*store.find("older"), now));
    EXPECT_FALSE(schedule.follows(*store.find("delivered"), now));
    EXPECT_FALSE(schedule.follows(*store.find("refused number"), now));
    EXPECT_FALSE(schedule.follows(*store.find("bad date"), now));

    // Due in turn, the most recently sent first, never two within the spacing.
    QStringList asked;
    // The first message is asked about at 0 seconds and the second at 20, when the spacing allows
    // it. The interval of 120 seconds would bring the first back at 120, where the loop has ended,
    // so each is asked about once.
    for (QDateTime t = now; t < now.addSecs(120); t = t.addSecs(1)) {
        const QString due = schedule.due(store, t);
        if (due.isEmpty())
            continue;
        asked << due;
        schedule.answered(due, DeliverySchedule::Answer::Status, t);
        // Looks 19 seconds ahead, one short of the spacing. The loop then goes back to t + 1, so
        // this relies on due leaving the schedule as it was.
        EXPECT_TRUE(schedule.due(store, t.addSecs(19)).isEmpty());
    }
    EXPECT_EQ(asked, (QStringList { "fresh", "two days" }));
}

TEST(DeliveryScheduleTest, ARefusedReceiptIsDroppedAndAnUnreachableGatewayRests)
{
    StatusStore store;
    add(store, QStringLiteral("A"), at(10, 0));
    add(store, QStringLiteral("B"), at(10, 0, 30));
    DeliverySchedule schedule;
    const QDateTime first = at(10, 2);
    // Both are past their first minute at 10:02. B was sent 30 seconds after A and so comes first.
    EXPECT_EQ(schedule.due(store, first), QStringLiteral("B"));
    schedule.answered(QStringLiteral("B"), DeliverySchedule::Answer::Refused, first);
    // The stored status is still Delivered to Gateway, so it is the refusal and not the status
    // that ends the following.
    EXPECT_FALSE(schedule.follows(*store.find("B"), first));
    EXPECT_EQ(schedule.due(store, first.addSecs(20)), QStringLiteral("A"));
    schedule.answered(QStringLiteral("A"), DeliverySchedule::Answer::Unreachable, first.addSecs(20));
    // Two minutes of rest, then A is due again at its next interval.
    EXPECT_TRUE(schedule.due(store, first.addSecs(139)).isEmpty());
    // The failed call was reported at 20 seconds, so the rest of 120 seconds ends at 140.
    EXPECT_EQ(schedule.due(store, first.addSecs(140)), QStringLiteral("A"));
}

TEST(StatusExportTest, FindsByNumberReceiptOrStatusIgnoringCase)
{
    const StatusRecord record(QStringLiteral("+61400111222"), QStringLiteral("R1042"),
        QStringLiteral("Delivered to Handset"), QStringLiteral("SMS"), QStringLiteral("05/08/2031 10:00:00"));
    struct Case
    {
        const char* text;
        bool found;
    };
    // Blanks around the text are ignored, so blanks alone match like an empty text. SMS and 2031
    // do occur in the record, but in its type and date, which are not searched.
    const Case cases[] = { { "", true }, { "  ", true }, { "0111", true }, { "r10", true }, { "HANDSET", true },
        { " handset ", true }, { "SMS", false }, { "2031", false }, { "R1043", false } };
    for (const Case& c : cases)
        EXPECT_EQ(qm::matchesStatusSearch(record, QString::fromLatin1(c.text)), c.found) << c.text;
}

// A field is quoted when it holds a comma, a quote or a line end, even a lone CR, and quotes
// inside it are doubled. A field that a spreadsheet could take for a formula gets an apostrophe in
// front, inside the quotes if there are any. +61400111222 and -61400 are a sign and digits only
// and stay as they are, while +1 (555) gets the apostrophe.
TEST(StatusExportTest, WritesRfc4180WithQuotesWhereNeededAndNoFormulas)
{
    const StatusRecord plain(QStringLiteral("+61400111222"), QStringLiteral("R1"), QStringLiteral("Queued"),
        QStringLiteral("SMS"), QStringLiteral("05/08/2031 10:00:00"));
    const StatusRecord awkward(QStringLiteral("+61400111223"), QStringLiteral("R,2"),
        QStringLiteral("Said \"no\"\nthen, yes"), QStringLiteral("SMS"), QStringLiteral("05/08/2031 10:01:00"));
    const StatusRecord formula(QStringLiteral("-61400"), QStringLiteral("=HYPERLINK(\"x\")"),
        QStringLiteral("@SUM(A1)"), QStringLiteral("SMS"), QStringLiteral("05/08/2031 10:02:00"));
    // The columns do not follow the order of the constructor's arguments, and the type is left
    // out. The last record ends with CR LF as well, and an export without records still has its
    // header line.
    EXPECT_EQ(qm::statusCsv({ &plain, &awkward, &formula }),
        QStringLiteral("Date,Receipt,Phone,Status\r\n"
                       "05/08/2031 10:00:00,R1,+61400111222,Queued\r\n"
                       "05/08/2031 10:01:00,\"R,2\",+61400111223,\"Said \"\"no\"\"\nthen, yes\"\r\n"
                       "05/08/2031 10:02:00,\"'=HYPERLINK(\"\"x\"\")\",-61400,'@SUM(A1)\r\n"));
    EXPECT_EQ(qm::statusCsv({}), QStringLiteral("Date,Receipt,Phone,Status\r\n"));
    EXPECT_EQ(qm::csvField(QStringLiteral("+1 (555)")), QStringLiteral("'+1 (555)"));
    EXPECT_EQ(qm::csvField(QStringLiteral("a\rb")), QStringLiteral("\"a\rb\""));
}

TEST(DeliveryNoteTest, SaysDeliveredNotDeliveredOrTheStepOnTheWay)
{
    struct Case
    {
        const char* status;
        const char* note;
    };
    // A final status that means arrival gives a note without the status itself, another final one
    // is quoted after the number, and a step is told with the number in front. Delivered to
    // Gateway begins like an arrival but has to take the third form.
    const Case cases[] = {
        { "Delivered to Handset", "Delivered to +61400111222" },
        { "Delivered", "Delivered to +61400111222" },
        { "Failed", "Not delivered to +61400111222: Failed" },
        { "Undeliverable", "Not delivered to +61400111222: Undeliverable" },
        { "Expired", "Not delivered to +61400111222: Expired" },
        { "Sent to Network", "+61400111222: Sent to Network" },
        { "Delivered to Gateway", "+61400111222: Delivered to Gateway" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(qm::DeliveryFollower::noteText(QStringLiteral("+61400111222"), QString::fromLatin1(c.status)),
            QString::fromLatin1(c.note))
            << c.status;
}

TEST(DeliveryNoteTest, TheEnvironmentShortensTheScheduleOnlyWithAListOfSeconds)
{
    struct Case
    {
        const char* value; // nullptr: not set
        QList<int> intervals;
        int spacing;
    };
    const QList<int> standard { 60, 120, 300, 600, 1800 };
    // One bad entry drops the whole list: 1,x and 0,5 give the standard intervals, not 1 or 5
    // alone. A valid list also lowers the spacing from 20 seconds to 1, since otherwise questions
    // could not follow each other at such short intervals.
    const Case cases[] = {
        { nullptr, standard, 20 },
        { "1,2,5", { 1, 2, 5 }, 1 },
        { " 3 ", { 3 }, 1 },
        { "1,x", standard, 20 },
        { "0,5", standard, 20 },
        { "", standard, 20 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        // The variable has to be in place before timingFromEnvironment is called. The row without
        // a value removes it, in case the process was started with one.
        if (c.value)
            qputenv("QUILLMOOR_FOLLOW_SECONDS", c.value);
        else
            qunsetenv("QUILLMOOR_FOLLOW_SECONDS");
        const qm::DeliverySchedule::Timing timing = qm::DeliveryFollower::timingFromEnvironment();
        EXPECT_EQ(timing.intervalsSeconds, c.intervals);
        EXPECT_EQ(timing.spacingSeconds, c.spacing);
    }
    // The environment belongs to the whole process, so a value left here could reach tests that
    // run later.
    qunsetenv("QUILLMOOR_FOLLOW_SECONDS");
}

} // namespace

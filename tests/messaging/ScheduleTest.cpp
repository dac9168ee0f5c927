#include "messaging/Schedule.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

// Runs a test in one time zone and puts the old one back.
class ScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is kept beside the value because qgetenv gives an empty array for an unset TZ
        // as well as for an empty one, and TearDown must tell them apart.
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_oldZone = qgetenv("TZ");
    }
    void TearDown() override
    {
        if (m_hadZone)
            qputenv("TZ", m_oldZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void useZone(const char* zone)
    {
        qputenv("TZ", zone);
        // The C library may go on using the zone it last read until tzset runs.
        tzset();
    }

private:
    bool m_hadZone = false;
    QByteArray m_oldZone;
};

struct Case
{
    const char* zone;
    const char* what;
    QDate date;
    QTime time;
    const char* local;
    const char* gmt;
};

// The autumn rows stay outside the hour that occurs twice, so each local time has one GMT value.
// On 2012/04/01 Sydney goes from GMT+11 to GMT+10: 01:00 less 11 hours is 14:00 the day before,
// 04:00 less 10 hours is 18:00.
const Case kCases[] = {
    { "Australia/Sydney", "summer, GMT+11", QDate(2011, 12, 25), QTime(9, 30), "2011/12/25 09:30:00",
        "2011/12/24 22:30:00" },
    { "Australia/Sydney", "winter, GMT+10", QDate(2011, 7, 1), QTime(9, 30), "2011/07/01 09:30:00",
        "2011/06/30 23:30:00" },
    { "Australia/Sydney", "before the spring change", QDate(2011, 10, 2), QTime(1, 30), "2011/10/02 01:30:00",
        "2011/10/01 15:30:00" },
    { "Australia/Sydney", "after the spring change", QDate(2011, 10, 2), QTime(3, 30), "2011/10/02 03:30:00",
        "2011/10/01 16:30:00" },
    { "Australia/Sydney", "before the autumn change", QDate(2012, 4, 1), QTime(1, 0), "2012/04/01 01:00:00",
        "2012/03/31 14:00:00" },
    { "Australia/Sydney", "after the autumn change", QDate(2012, 4, 1), QTime(4, 0), "2012/04/01 04:00:00",
        "2012/03/31 18:00:00" },
    { "Europe/Berlin", "before the spring change", QDate(2024, 3, 31), QTime(1, 30), "2024/03/31 01:30:00",
        "2024/03/31 00:30:00" },
    { "Europe/Berlin", "after the spring change", QDate(2024, 3, 31), QTime(3, 30), "2024/03/31 03:30:00",
        "2024/03/31 01:30:00" },
    { "Europe/Berlin", "after the autumn change", QDate(2024, 10, 27), QTime(4, 0), "2024/10/27 04:00:00",
        "2024/10/27 03:00:00" },
    { "Europe/Berlin", "across the year", QDate(2025, 1, 1), QTime(0, 15, 7), "2025/01/01 00:15:07",
        "2024/12/31 23:15:07" },
    { "UTC", "no offset", QDate(2011, 12, 16), QTime(14, 5), "2011/12/16 14:05:00", "2011/12/16 14:05:00" },
};

TEST_F(ScheduleTest, LocalTimeToGmtByTheRulesOfThatDate)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.zone) + ", " + c.what);
        useZone(c.zone);
        const qm::ScheduleTexts texts = qm::Schedule::textsFor(c.date, c.time);
        EXPECT_EQ(texts.local, QString::fromLatin1(c.local));
        EXPECT_EQ(texts.gmt, QString::fromLatin1(c.gmt));
    }
}

TEST_F(ScheduleTest, AMomentShowsAsLocalTimeAndGmt)
{
    useZone("Australia/Sydney");
    const QDateTime moment(QDate(2011, 12, 24), QTime(22, 30, 0, 999), Qt::UTC);
    EXPECT_EQ(qm::Schedule::textsFor(moment), (qm::ScheduleTexts { "2011/12/25 09:30:00", "2011/12/24 22:30:00" }));
    // The picker has no milliseconds.
    EXPECT_EQ(
        qm::Schedule::textsFor(QDate(2011, 12, 25), QTime(9, 30, 0, 500)).gmt, QStringLiteral("2011/12/24 22:30:00"));
}

TEST_F(ScheduleTest, ATimeTheClocksSkipMovesForwardByTheGap)
{
    const Case cases[] = {
        { "Europe/Berlin", "", QDate(2024, 3, 31), QTime(2, 30), "2024/03/31 03:30:00", "2024/03/31 01:30:00" },
        { "Europe/Berlin", "", QDate(2024, 3, 31), QTime(2, 0), "2024/03/31 03:00:00", "2024/03/31 01:00:00" },
        { "Australia/Sydney", "", QDate(2011, 10, 2), QTime(2, 59, 59), "2011/10/02 03:59:59", "2011/10/01 16:59:59" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local);
        useZone(c.zone);
        const qm::ScheduleTexts texts = qm::Schedule::textsFor(c.date, c.time);
        EXPECT_EQ(texts.local, QString::fromLatin1(c.local));
        EXPECT_EQ(texts.gmt, QString::fromLatin1(c.gmt));
    }
}

} // namespace

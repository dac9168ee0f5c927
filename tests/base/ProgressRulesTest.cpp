/*
 * Checks the rules for the single progress window and for the timer that limits how often its text
 * changes. A fake window made by the registered factory counts how often windows are created,
 * destroyed and raised, and a clock set by the test stands in for real time. Factory and clock are
 * global settings, so each fixture clears its own at the end.
 */
#include "base/Progress.h"

#include <gtest/gtest.h>

namespace {

// Global because the progress code owns the windows, and a window's destruction must still be
// countable once it is gone. The fixture sets them back to 0 for each test.
int g_created = 0;
int g_destroyed = 0;
int g_raised = 0;

class FakeWindow : public qm::ProgressWindow
{
public:
    explicit FakeWindow(const QString& text) : m_text(text) { ++g_created; }
    ~FakeWindow() override { ++g_destroyed; }
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    void showOnTop() override { ++g_raised; }

private:
    QString m_text;
};

class ProgressRules : public ::testing::Test
{
protected:
    ProgressRules()
    {
        g_created = g_destroyed = g_raised = 0;
        qm::setProgressWindowFactory([](const QString& text, QWidget*) -> std::unique_ptr<qm::ProgressWindow> {
            return std::make_unique<FakeWindow>(text);
        });
    }
    ~ProgressRules() override { qm::setProgressWindowFactory({}); }

    // Gives a visible marker when there is no window, so a failing comparison prints it and no
    // null pointer is followed.
    static QString shownText() { return qm::currentProgressWindow() ? qm::currentProgressWindow()->text() : "<none>"; }
};

} // namespace

TEST_F(ProgressRules, SecondShowKeepsTheFirstText)
{
    qm::showProgress("A");
    qm::showProgress("B");
    EXPECT_EQ(shownText(), "A");
    EXPECT_EQ(g_created, 1);
    // The second show makes no new window but still raises the one that is there.
    EXPECT_EQ(g_raised, 2);
}

TEST_F(ProgressRules, EmptyTextMeansTheDefault)
{
    qm::showProgress(QString());
    EXPECT_EQ(shownText(), "Connecting to the Quillmoor gateway.");
    qm::setProgressText("Loading 20 of 45");
    EXPECT_EQ(shownText(), "Loading 20 of 45");
    // An empty text means the default here too, not an empty window.
    qm::setProgressText(QString());
    EXPECT_EQ(shownText(), "Connecting to the Quillmoor gateway.");
}

TEST_F(ProgressRules, WithoutAWindowTextAndHideDoNothing)
{
    qm::setProgressText("ignored");
    qm::hideProgress();
    EXPECT_EQ(g_created, 0);
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
}

TEST_F(ProgressRules, HideDestroysOnceAndTheNextShowStartsAfresh)
{
    qm::showProgress("first");
    qm::hideProgress();
    // The second call finds no window, so the count of destroyed ones must stay at 1.
    qm::hideProgress();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
    qm::showProgress("second");
    EXPECT_EQ(shownText(), "second");
    EXPECT_EQ(g_created, 2);
}

// The timer against a clock the test sets: readings in milliseconds and
// whether each says a text is due.
struct TimerCase
{
    const char* name;
    qint64 interval;
    QList<qint64> readings; // the first one is the start
    // One entry fewer than the readings, since the timer's constructor uses up the first.
    QList<bool> due;
};

class ProgressTimerTest : public ::testing::TestWithParam<TimerCase>
{
protected:
    // The test's clock refers to local variables of the test body, so it must not stay set once
    // the test is over.
    ~ProgressTimerTest() override { qm::setProgressClock(nullptr); }
};

TEST_P(ProgressTimerTest, DueOncePerIntervalSinceTheLastText)
{
    const TimerCase& c = GetParam();
    qsizetype next = 0;
    // Each look at the clock takes the next reading. The loop below ends when they are used up,
    // which relies on due() reading the clock.
    qm::setProgressClock([&] { return c.readings.value(next++); });
    qm::ProgressTimer timer(c.interval);
    QList<bool> due;
    while (next < c.readings.size())
        due << timer.due();
    EXPECT_EQ(due, c.due);
}

// In "countsFromTheLastText" a text is due at 100. At 170 only 70 ms have passed, at 175 the full
// 75, and at 249 only 74 since then. In "longGapGivesOneText" the missed intervals are not made up
// for: 1000 is due, 1001 is not, 1076 is.
INSTANTIATE_TEST_SUITE_P(Readings, ProgressTimerTest,
    ::testing::Values(TimerCase { "standingClock", 75, { 10, 10, 10, 10 }, { false, false, false } },
        TimerCase { "exactlyOneInterval", 75, { 0, 74, 75, 149, 150 }, { false, true, false, true } },
        TimerCase { "countsFromTheLastText", 75, { 0, 100, 170, 175, 249 }, { true, false, true, false } },
        TimerCase { "longGapGivesOneText", 75, { 0, 1000, 1001, 1076 }, { true, false, true } },
        TimerCase { "defaultInterval", qm::kProgressIntervalMs,
            { 0, qm::kProgressIntervalMs - 1, qm::kProgressIntervalMs }, { false, true } }),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(ProgressClock, RealClockMovesForwardAndTheFakeOneIsUsedWhenSet)
{
    qm::setProgressClock([] { return qint64(42); });
    EXPECT_EQ(qm::progressClockMs(), 42);
    qm::setProgressClock(nullptr);
    const qint64 first = qm::progressClockMs();
    // Equal readings are allowed, because both may fall within the same millisecond.
    EXPECT_GE(qm::progressClockMs(), first);
}

/*
 * Tests the two ways of moving work off the window thread. waitOffThread returns the result to its
 * caller while events go on being handled, and startOffThread returns at once and reports later
 * through the event loop. Whether a wait leaves the caller's thread depends on the registered wait
 * indicator: without one the work runs inline. OffThreadTest therefore registers a counting
 * indicator for each test and puts the former one back, which the inline test relies on.
 */
#include "base/OffThread.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts the waits and what ran on the window thread while one was open.
class CountingIndicator : public qm::WaitIndicator
{
public:
    // The depth is raised before it is compared, so the first wait gives 1 and logs "begin", and
    // one opened inside it gives 2 and logs "begin nested".
    void beginWait() override { log.push_back(++depth > 1 ? "begin nested" : "begin"); }
    void endWait() override
    {
        --depth;
        log.push_back("end");
    }
    int depth = 0;
    std::vector<std::string> log;
};

class OffThreadTest : public ::testing::Test
{
protected:
    OffThreadTest() { previous = qm::setWaitIndicator(&indicator); }
    ~OffThreadTest() override { qm::setWaitIndicator(previous); }
    CountingIndicator indicator;
    qm::WaitIndicator* previous = nullptr;
};

// Returns whether the condition was met, so a timeout gives false. A condition that is never true
// turns this into a plain wait that handles events.
bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(OffThreadInline, WithoutAnIndicatorWorkRunsOnTheCallersThread)
{
    // An indicator left over from another test would send the work to a different thread and spoil
    // the comparison below.
    ASSERT_EQ(qm::waitIndicator(), nullptr);
    std::thread::id ranOn;
    const int result = qm::waitOffThread([&] {
        ranOn = std::this_thread::get_id();
        return 41 + 1;
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(OffThreadTest, WorkRunsElsewhereWhileTheWindowThreadKeepsItsEventsAndTheResultComesInOrder)
{
    std::thread::id ranOn;
    int timerTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerTicks; });
    ticker.start(5);
    std::vector<std::string> order;
    const QString result = qm::waitOffThread([&] {
        ranOn = std::this_thread::get_id();
        std::this_thread::sleep_for(150ms);
        return QStringLiteral("answer");
    });
    order.push_back("after the call");
    EXPECT_EQ(result, "answer");
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // The window thread was free: its timer went on firing during the call.
    EXPECT_GE(timerTicks, 5);
    EXPECT_EQ(indicator.log, (std::vector<std::string> { "begin", "end" }));
    EXPECT_EQ(indicator.depth, 0);
}

TEST_F(OffThreadTest, AWaitStartedFromTheNestedLoopEndsFirstAndBothResultsArrive)
{
    int inner = 0;
    // This timer can fire only from the event handling of the outer wait, so the inner wait sits
    // above the outer one on the same stack and has to return first. The outer work sleeps 200 ms
    // to leave time for that.
    QTimer::singleShot(20, [&] { inner = qm::waitOffThread([] { return 7; }); });
    const int outer = qm::waitOffThread([] {
        std::this_thread::sleep_for(200ms);
        return 5;
    });
    EXPECT_EQ(outer, 5);
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(indicator.log, (std::vector<std::string> { "begin", "begin nested", "end", "end" }));
}

TEST_F(OffThreadTest, VoidWorkAndWorkThatWritesThroughReferences)
{
    std::vector<int> written;
    // The vector needs no lock, because the caller touches it again only after the work has
    // finished and the call has returned.
    qm::waitOffThread([&] {
        for (int i = 0; i < 1000; ++i)
            written.push_back(i);
    });
    ASSERT_EQ(written.size(), 1000u);
    EXPECT_EQ(written.back(), 999);
}

TEST_F(OffThreadTest, AQuittingApplicationStillWaitsForTheWorkBeforeReturning)
{
    // Every loop of the thread ends at once; the result must be complete all the same.
    QTimer::singleShot(10, [] { QCoreApplication::exit(0); });
    std::atomic<bool> finished { false };
    // The exit comes after 10 ms and the work takes 100 ms. A wait that returned together with its
    // event loop would have no result to hand over yet.
    const int result = qm::waitOffThread([&] {
        std::this_thread::sleep_for(100ms);
        finished = true;
        return 3;
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 3);
}

TEST(OffThreadBackground, DoneRunsLaterOnTheWindowThreadWithTheResult)
{
    std::thread::id workOn;
    std::thread::id doneOn;
    QString seen;
    QObject receiver;
    // The done function is given the receiver as its context and must run on the window thread,
    // although the work ran on another.
    qm::startOffThread(
        &receiver,
        [&workOn] {
            workOn = std::this_thread::get_id();
            return QStringLiteral("status");
        },
        [&](QString result) {
            doneOn = std::this_thread::get_id();
            seen = result;
        });
    // Nothing is waited for: done comes from the event loop.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(runEventsUntil([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen, "status");
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_NE(workOn, std::this_thread::get_id());
}

TEST(OffThreadBackground, AReceiverThatIsGoneGetsNothing)
{
    // Atomic because the window thread polls it while the worker may be writing it, with no wait
    // to order the two.
    std::atomic<bool> workDone { false };
    bool doneRan = false;
    auto receiver = std::make_unique<QObject>();
    qm::startOffThread(
        receiver.get(),
        [&] {
            std::this_thread::sleep_for(50ms);
            workDone = true;
        },
        [&] { doneRan = true; });
    // The receiver goes while the work is still asleep. The work runs to its end all the same, and
    // only the report is dropped.
    receiver.reset();
    // This also keeps the local variables alive until the worker has written through its reference
    // to them.
    ASSERT_TRUE(runEventsUntil([&] { return workDone.load(); }));
    // Long enough for the report to have come, had it been sent.
    runEventsUntil([] { return false; }, 100);
    EXPECT_FALSE(doneRan);
}

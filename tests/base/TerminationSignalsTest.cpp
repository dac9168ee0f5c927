#include "base/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <cstring>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

void processEventsFor(int milliseconds)
{
    for (int i = 0; i < milliseconds / 10; ++i) {
        QCoreApplication::processEvents();
        usleep(10000);
    }
}

TEST(TerminationSignalsTest, EachSignalArrivesAsAQtSignalInOrder)
{
    qm::TerminationSignals termination;
    ASSERT_TRUE(termination.installed());
    QSignalSpy spy(&termination, &qm::TerminationSignals::received);
    // Without the handler each of these would end the test program.
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    processEventsFor(100);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].toInt(), SIGTERM);
    EXPECT_EQ(spy[1][0].toInt(), SIGHUP);
    EXPECT_EQ(spy[2][0].toInt(), SIGINT);
}

void otherHandler(int) { }

TEST(TerminationSignalsTest, ThePreviousHandlersComeBack)
{
    struct sigaction mine = {};
    mine.sa_handler = &otherHandler;
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(SIGHUP, &mine, &before), 0);
    {
        qm::TerminationSignals termination;
        struct sigaction during = {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, &otherHandler);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, &otherHandler);
    ::sigaction(SIGHUP, &before, nullptr);

    // A second object works like the first.
    qm::TerminationSignals again;
    QSignalSpy spy(&again, &qm::TerminationSignals::received);
    ::raise(SIGTERM);
    processEventsFor(50);
    EXPECT_EQ(spy.count(), 1);
}

TEST(TerminationSignalsTest, WorkInProgressIsNotCutShort)
{
    qm::TerminationSignals termination;
    QSignalSpy spy(&termination, &qm::TerminationSignals::received);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pthread_t reader = pthread_self();
    std::thread other([&] {
        usleep(50000);
        pthread_kill(reader, SIGTERM);
        usleep(50000);
        [[maybe_unused]] const ssize_t written = ::write(fds[1], "x", 1);
    });
    // A blocking read such as a gateway call's: it goes on after the signal.
    char byte = 0;
    const ssize_t got = ::read(fds[0], &byte, 1);
    const int error = errno;
    other.join();
    EXPECT_EQ(got, 1) << std::strerror(error);
    EXPECT_EQ(byte, 'x');
    processEventsFor(50);
    EXPECT_EQ(spy.count(), 1);
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Lets events run until condition holds or timeoutMs pass; gtest's own
// assertions then report the outcome. Same shape as the shared waitUntil,
// kept here until that one is in the repository.
template<typename Condition> bool waitForGateway(Condition condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

#include "base/AppServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

namespace {
class Counter : public QObject
{
public:
    int seen = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++seen;
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

TEST(PumpMessages, OneTurnFewerThanAsked)
{
    struct Case
    {
        int count;
        bool delivered;
    };
    for (const Case& c : { Case { 0, false }, Case { 1, false }, Case { 2, true }, Case { 20, true } }) {
        Counter counter;
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        qm::pumpMessages(c.count);
        EXPECT_EQ(counter.seen, c.delivered ? 1 : 0) << c.count;
        QCoreApplication::removePostedEvents(&counter);
    }
}

TEST(PumpMessages, QuitRequestIsDroppedLikeAnyOtherMessage)
{
    QCoreApplication::quit();
    qm::pumpMessages(3);
    Counter counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    qm::pumpMessages(3);
    EXPECT_EQ(counter.seen, 1);
}

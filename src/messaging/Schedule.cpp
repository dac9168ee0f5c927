#include "messaging/Schedule.h"

namespace qm {

namespace {
const QString kScheduleFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
}

namespace Schedule {

QString format(const QDateTime& moment)
{
    return moment.toString(kScheduleFormat);
}

ScheduleTexts textsFor(const QDateTime& moment)
{
    return { format(moment.toLocalTime()), format(moment.toUTC()) };
}

ScheduleTexts textsFor(QDate date, QTime time)
{
    // The picker works to the second.
    const QTime seconds(time.hour(), time.minute(), time.second());
    const QDateTime local(date, seconds, Qt::LocalTime);
    if (local.isValid() || !date.isValid() || !seconds.isValid())
        return textsFor(local);
    // A time the clocks skip: read it with the offset in force before the
    // change, as mktime() does, so that it moves forward by the gap.
    const QDateTime wallClock(date, seconds, Qt::UTC);
    const qint64 dayBefore = wallClock.toSecsSinceEpoch() - 24 * 3600;
    const int offsetBefore = QDateTime::fromSecsSinceEpoch(dayBefore, Qt::LocalTime).offsetFromUtc();
    return textsFor(wallClock.addSecs(-offsetBefore));
}

} // namespace Schedule

} // namespace qm

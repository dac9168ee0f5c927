#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace qm {

// The Schedule dialog's two texts for one moment: local time for the tab to
// show, GMT for the gateway, both "%Y/%m/%d %H:%M:%S".
struct ScheduleTexts
{
    QString local;
    QString gmt;

    bool operator==(const ScheduleTexts&) const = default;
};

namespace Schedule {

// The texts of a moment, such as the current time for "Today's Date/Time".
ScheduleTexts textsFor(const QDateTime& moment);

// The texts of the calendar's date and the picker's time read as local time,
// daylight saving decided by the system's time-zone rules for that date. A
// time the clocks skip in spring moves forward by the gap (02:30 becomes
// 03:30), and both texts show the moved time.
ScheduleTexts textsFor(QDate date, QTime time);

// "2011/12/16 14:05:00" from a date and time, without any zone conversion.
QString format(const QDateTime& moment);

} // namespace Schedule

} // namespace qm

#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

class StatusStore;
class StatusRecord;

namespace qm {

// True when the gateway will say nothing more about a message: delivered to
// the handset, failed, expired, refused and the like. "Delivered to Gateway"
// and the steps on the way ("Queued", "Sent to Network") are not final.
bool isFinalStatus(const QString& status);

// Which sent message the program asks the gateway about next, and when:
// soon after sending, then less and less often, only messages of the last
// hours whose status is not final, and never more than one call per
// spacing. It keeps no clock of its own: every question comes with the time
// (local time, as the records' Date is written), so a test can drive it.
class DeliverySchedule
{
public:
    struct Timing
    {
        // The wait before the first question (after the Date of sending) and
        // between the next ones; the last one repeats.
        QList<int> intervalsSeconds { 60, 120, 300, 600, 1800 };
        int followHours = 48;
        // Between two calls of the schedule: at most three a minute.
        int spacingSeconds = 20;
        // After a call that brought no answer, the gateway rests this long.
        int restAfterFailureSeconds = 120;
    };

    enum class Answer {
        Status, // the gateway answered with a status
        Refused, // it answered with an error code: the receipt is not asked about again
        Unreachable, // no answer: the receipt waits its next interval, the gateway rests
    };

    DeliverySchedule() = default;
    explicit DeliverySchedule(Timing timing) : m_timing(std::move(timing)) { }

    const Timing& timing() const { return m_timing; }

    // Whether record is followed at now: readable Date within the hours,
    // status not final, receipt neither empty nor refused.
    bool follows(const StatusRecord& record, const QDateTime& now) const;
    // The receipt to ask about at now, or empty: the most recently sent of
    // those due, once the spacing and any rest have passed.
    QString due(const StatusStore& store, const QDateTime& now) const;
    // Marks the call about receipt as made at now, with what it brought.
    void answered(const QString& receipt, Answer answer, const QDateTime& now);
    // When receipt is next due (invalid when it is not followed).
    QDateTime dueTime(const StatusRecord& record, const QDateTime& now) const;

private:
    struct Asked
    {
        int times = 0;
        QDateTime last; // wall clock
        bool refused = false;
    };

    Timing m_timing;
    QHash<QString, Asked> m_asked;
    QDateTime m_lastCall; // wall clock
    QDateTime m_restUntil;
};

} // namespace qm

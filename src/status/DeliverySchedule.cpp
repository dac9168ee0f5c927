#include "status/DeliverySchedule.h"

#include "status/StatusRecord.h"
#include "status/StatusStore.h"

namespace qm {

namespace {

// The records' Date is local wall-clock time and StatusDate::parse reads it
// as such (marked UTC): the same form for the clock's time.
QDateTime wallClock(const QDateTime& localTime)
{
    const QDateTime local = localTime.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// Words of the statuses after which the gateway has nothing more to say.
const char* const kFinalWords[] = { "handset", "fail", "expire", "reject", "undeliver", "not delivered", "deleted",
    "refused", "unknown", "cancel", "blocked", "invalid", "barred" };

} // namespace

bool isFinalStatus(const QString& status)
{
    const QString text = status.trimmed().toLower();
    for (const char* word : kFinalWords) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    // "Delivered" on its own is the end; "Delivered to Gateway" (or to the
    // network) is a step on the way.
    return text.startsWith(QLatin1String("delivered")) && !text.contains(QLatin1String("gateway"))
        && !text.contains(QLatin1String("network"));
}

bool DeliverySchedule::follows(const StatusRecord& record, const QDateTime& now) const
{
    if (record.Receipt.isEmpty() || isFinalStatus(record.Status))
        return false;
    const auto asked = m_asked.constFind(record.Receipt);
    if (asked != m_asked.constEnd() && asked->refused)
        return false;
    const QDateTime sent = StatusDate::parse(record.Date);
    if (!sent.isValid())
        return false;
    const qint64 age = sent.secsTo(wallClock(now));
    // A Date ahead of the clock (a clock set back) is followed as if just sent.
    return age <= qint64(m_timing.followHours) * 3600;
}

QDateTime DeliverySchedule::dueTime(const StatusRecord& record, const QDateTime& now) const
{
    if (!follows(record, now) || m_timing.intervalsSeconds.isEmpty())
        return {};
    const auto asked = m_asked.constFind(record.Receipt);
    if (asked == m_asked.constEnd() || asked->times == 0)
        return StatusDate::parse(record.Date).addSecs(m_timing.intervalsSeconds.first());
    const int step = int(qMin<qsizetype>(asked->times, m_timing.intervalsSeconds.size() - 1));
    return asked->last.addSecs(m_timing.intervalsSeconds.at(step));
}

QString DeliverySchedule::due(const StatusStore& store, const QDateTime& now) const
{
    const QDateTime wall = wallClock(now);
    if (m_lastCall.isValid() && m_lastCall.secsTo(wall) < m_timing.spacingSeconds)
        return {};
    if (m_restUntil.isValid() && wall < m_restUntil)
        return {};
    QString chosen;
    QDateTime chosenSent;
    for (const auto& [receipt, record] : store.records()) {
        if (!record)
            continue;
        const QDateTime dueAt = dueTime(*record, now);
        if (!dueAt.isValid() || dueAt > wall)
            continue;
        const QDateTime sent = StatusDate::parse(record->Date);
        if (chosen.isEmpty() || sent > chosenSent) {
            chosen = receipt;
            chosenSent = sent;
        }
    }
    return chosen;
}

void DeliverySchedule::answered(const QString& receipt, Answer answer, const QDateTime& now)
{
    const QDateTime wall = wallClock(now);
    Asked& asked = m_asked[receipt];
    ++asked.times;
    asked.last = wall;
    asked.refused = answer == Answer::Refused;
    m_lastCall = wall;
    if (answer == Answer::Unreachable)
        m_restUntil = wall.addSecs(m_timing.restAfterFailureSeconds);
}

} // namespace qm

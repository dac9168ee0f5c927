#include "status/DeliveryFollower.h"

#include "base/DesktopNotifier.h"
#include "base/OffThread.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"
#include "gateway/Login.h"
#include "status/StatusStore.h"
#include "status/StatusText.h"

namespace qm {

namespace {

bool isDelivered(const QString& status)
{
    const QString text = status.toLower();
    return isFinalStatus(status) && text.contains(QLatin1String("deliver"))
        && !text.contains(QLatin1String("undeliver")) && !text.contains(QLatin1String("not deliver"));
}

} // namespace

DeliveryFollower::DeliveryFollower(GatewaySession& session, StatusStore& status, DesktopNotifier& notifier,
    QObject* parent, DeliverySchedule::Timing timing)
    : QObject(parent)
    , m_session(session)
    , m_status(status)
    , m_notifier(notifier)
    , m_schedule(std::move(timing))
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_call([this](const GatewaySession& copy, const QString& receipt, StatusAnswer answer) {
        // The worker gets copies only; the answer comes back to the window thread.
        startOffThread(
            this,
            [copy, receipt] {
                std::pair<int, StatusResponse> result;
                GatewayClient client(copy);
                result.first = client.getStatus(copy.sessionId, receipt, result.second);
                return result;
            },
            [answer](std::pair<int, StatusResponse> result) { answer(result.first, result.second); });
    })
{
    connect(&m_timer, &QTimer::timeout, this, &DeliveryFollower::tick);
}

void DeliveryFollower::start(int pollMilliseconds)
{
    m_timer.start(pollMilliseconds);
}

QString DeliveryFollower::noteText(const QString& phone, const QString& status)
{
    if (isDelivered(status))
        return StatusText::kNoteDelivered.arg(phone);
    if (isFinalStatus(status))
        return StatusText::kNoteNotDelivered.arg(phone, status);
    return StatusText::kNoteStatus.arg(phone, status);
}

DeliverySchedule::Timing DeliveryFollower::timingFromEnvironment()
{
    DeliverySchedule::Timing timing;
    const QString text = qEnvironmentVariable("QUILLMOOR_FOLLOW_SECONDS");
    if (text.isEmpty())
        return timing;
    QList<int> intervals;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int seconds = piece.trimmed().toInt(&ok);
        if (!ok || seconds < 1)
            return timing;
        intervals << seconds;
    }
    timing.intervalsSeconds = intervals;
    timing.spacingSeconds = 1;
    timing.restAfterFailureSeconds = intervals.first();
    return timing;
}

void DeliveryFollower::tick()
{
    if (m_inFlight || !m_call || m_session.sessionId.isEmpty())
        return;
    if (m_paused) {
        if (m_session.sessionId == m_expiredSession)
            return;
        m_paused = false;
        emit pausedChanged(false);
    }
    if (m_busy && m_busy())
        return;
    const QString receipt = m_schedule.due(m_status, m_clock());
    if (receipt.isEmpty())
        return;

    GatewaySession copy = m_session;
    copy.limits.callDeadlineSeconds = qMin(copy.limits.callDeadlineSeconds, kCallDeadlineSeconds);
    const QString sessionId = copy.sessionId;
    m_inFlight = true;
    m_call(copy, receipt, [this, receipt, sessionId](int callStatus, const StatusResponse& response) {
        onAnswer(receipt, sessionId, callStatus, response);
    });
}

void DeliveryFollower::onAnswer(
    const QString& receipt, const QString& sessionId, int callStatus, const StatusResponse& response)
{
    m_inFlight = false;
    const QDateTime now = m_clock();
    if (callStatus != 0) {
        m_schedule.answered(receipt, DeliverySchedule::Answer::Unreachable, now);
        return;
    }
    if (response.nErrorCode == qm::kSessionExpiredCode) {
        // Not counted against the receipt: it is asked about after the login.
        m_expiredSession = sessionId;
        if (!m_paused) {
            m_paused = true;
            emit pausedChanged(true);
        }
        return;
    }
    if (response.nErrorCode != 0) {
        m_schedule.answered(receipt, DeliverySchedule::Answer::Refused, now);
        return;
    }
    m_schedule.answered(receipt, DeliverySchedule::Answer::Status, now);
    // The record may have left the history while the call was out.
    StatusRecord* record = m_status.find(receipt);
    if (!record || record->Status == response.sStatus)
        return;
    m_status.setStatus(*record, response.sStatus);
    const QString phone = record->Phone;
    const QString status = record->Status;
    saveHistory();
    emit statusChanged(receipt);
    m_notifier.notify(StatusText::kNoteSummary, noteText(phone, status));
}

void DeliveryFollower::saveHistory()
{
    const StatusStore::SaveOutcome saved = m_status.saveStatus();
    qm::Notices fresh;
    for (const qm::Notice& notice : saved.notices) {
        if (m_toldNotices.contains(notice.text))
            continue;
        m_toldNotices << notice.text;
        fresh << notice;
    }
    if (!fresh.isEmpty())
        emit historyNotices(fresh);
}

} // namespace qm

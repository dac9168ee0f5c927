#pragma once

#include "base/Notice.h"
#include "gateway/GatewayTypes.h"
#include "status/DeliverySchedule.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class StatusStore;
struct GatewaySession;

namespace qm {

class DesktopNotifier;

// Follows the delivery of what was sent while the program runs: on the
// DeliverySchedule's times it asks the gateway (getStatus) about one
// message at a time, in the background, takes a changed status into the
// history (saved at once), tells the Status tab and puts a note on the
// desktop. It never starts while another gateway call is under way, and
// rests while the session has expired until the user logs in again.
class DeliveryFollower : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Runs on the window thread with what the call brought.
    using StatusAnswer = std::function<void(int callStatus, const StatusResponse& response)>;
    // Starts one getStatus for receipt with session, a copy made for the
    // call; answer runs later, on the window thread.
    using StatusCall = std::function<void(const GatewaySession& session, const QString& receipt, StatusAnswer answer)>;

    // A background call gives up sooner than one the user waits for, so that
    // the user's next call never waits long behind it.
    static constexpr int kCallDeadlineSeconds = 20;

    DeliveryFollower(GatewaySession& session, StatusStore& status, DesktopNotifier& notifier, QObject* parent = nullptr,
        DeliverySchedule::Timing timing = {});

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // In place of the call on a worker thread of its own.
    void setStatusCall(StatusCall call) { m_call = std::move(call); }
    // True while another gateway call is under way; the follower then waits.
    void setGatewayBusy(std::function<bool()> busy) { m_busy = std::move(busy); }

    // Looks at the schedule every pollMilliseconds from now on.
    void start(int pollMilliseconds = 5000);
    void stop() { m_timer.stop(); }
    // One look: starts at most one call.
    void tick();

    bool callInFlight() const { return m_inFlight; }
    // The session expired in a call of the follower; it rests until the
    // session changes.
    bool paused() const { return m_paused; }
    const DeliverySchedule& schedule() const { return m_schedule; }

    // The note for a record whose status changed: "Delivered to +61400111222".
    static QString noteText(const QString& phone, const QString& status);

    // The timing given in QUILLMOOR_FOLLOW_SECONDS ("60,120,300": the waits
    // of the schedule, for trials and tests that cannot wait minutes): a call
    // a second at most and the first wait as the rest after no answer. The
    // schedule's own timing without it, or when it is not a list of numbers.
    static DeliverySchedule::Timing timingFromEnvironment();

signals:
    void statusChanged(const QString& receipt);
    void pausedChanged(bool paused);
    // What saving the history had to tell (each text once in a run).
    void historyNotices(const qm::Notices& notices);

private:
    void onAnswer(const QString& receipt, const QString& sessionId, int callStatus, const StatusResponse& response);
    void saveHistory();

    GatewaySession& m_session;
    StatusStore& m_status;
    DesktopNotifier& m_notifier;
    DeliverySchedule m_schedule;
    Clock m_clock;
    StatusCall m_call;
    std::function<bool()> m_busy;
    QTimer m_timer;
    bool m_inFlight = false;
    bool m_paused = false;
    QString m_expiredSession;
    QStringList m_toldNotices;
};

} // namespace qm

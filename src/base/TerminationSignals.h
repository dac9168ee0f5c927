#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace qm {

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, Ctrl+C, a closed
// terminal) as a Qt signal on the thread that made the object, so that the
// program can end through its normal shutdown. The handler itself only writes
// the signal's number into a pipe; nothing of Qt runs inside it. One object at
// a time; it puts the previous handlers back when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the pipe could not be made; the default actions then stay.
    bool installed() const { return m_notifier != nullptr; }

signals:
    // Once per signal delivered, in order.
    void received(int signalNumber);

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
};

} // namespace qm

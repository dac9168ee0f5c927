#pragma once

#include <QObject>
#include <csignal>
#include <iterator>

class QSocketNotifier;

namespace qm {

// The signals by which a desktop, a terminal or a service manager asks a
// program to end.
inline constexpr int kTerminationSignals[] = { SIGTERM, SIGINT, SIGHUP };
using TerminationActions = struct sigaction[std::size(kTerminationSignals)];

// One handler for all of them, restarting interrupted system calls so that
// file and socket work under way is not cut short; the actions they had go
// into previous, for restoreTerminationActions.
void installTerminationHandler(void (*handler)(int), TerminationActions& previous);
void restoreTerminationActions(const TerminationActions& previous);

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
    TerminationActions m_previous = {};
};

} // namespace qm

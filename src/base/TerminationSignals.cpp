/*
 * Carries termination signals into Qt through a pipe: onSignal writes one byte, the notifier wakes
 * the event loop of the object's thread, and drain() emits received() for each byte read. The pipe
 * is global because a plain signal handler gets no pointer to an object.
 */
#include "base/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

namespace {

int g_pipe[2] = { -1, -1 };

void onSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: a full pipe already holds enough to wake the reader.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void installTerminationHandler(void (*handler)(int), TerminationActions& previous)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        ::sigaction(kTerminationSignals[i], &action, &previous[i]);
}

void restoreTerminationActions(const TerminationActions& previous)
{
    for (std::size_t i = 0; i < std::size(kTerminationSignals); ++i)
        ::sigaction(kTerminationSignals[i], &previous[i], nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    Q_ASSERT(g_pipe[0] < 0);
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    // Comes last, so that the pipe exists before a signal can write to it.
    installTerminationHandler(&onSignal, m_previous);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The old actions return first, so that later signals do not write to a closed pipe.
    restoreTerminationActions(m_previous);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::drain()
{
    unsigned char bytes[16];
    ssize_t got;
    // Ends once the pipe is empty: being non-blocking, read() then returns -1 instead of waiting.
    while ((got = ::read(g_pipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < got; ++i)
            emit received(bytes[i]);
    }
}

} // namespace qm

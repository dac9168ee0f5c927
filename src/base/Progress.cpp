/*
 * Keeps at most one progress window, made by the installed factory when showProgress finds none
 * and destroyed by hideProgress or a change of factory. A separate, replaceable clock lets
 * ProgressTimer pace the text updates of long loops.
 */
#include "base/Progress.h"

#include "base/AppServices.h"

#include <QElapsedTimer>

namespace qm {

namespace {
struct ProgressState
{
    ProgressWindowFactory factory;
    std::unique_ptr<ProgressWindow> window;
};

ProgressState& state()
{
    static ProgressState s;
    return s;
}

ProgressClock& clock()
{
    static ProgressClock c;
    return c;
}

qint64 steadyMs()
{
    // Started on the first call, so times count from then and only their differences mean
    // anything.
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.elapsed();
}
} // namespace

void setProgressWindowFactory(ProgressWindowFactory factory)
{
    state().window.reset();
    state().factory = std::move(factory);
}

void showProgress(const QString& text, QWidget* parent)
{
    ProgressState& s = state();
    if (!s.window) {
        if (!s.factory)
            return;
        s.window = s.factory(text.isEmpty() ? kDefaultProgressText : text, parent);
        if (!s.window)
            return;
    }
    // An existing window keeps the text it was made with.
    s.window->showOnTop();
}

void setProgressText(const QString& text)
{
    ProgressState& s = state();
    if (!s.window)
        return;
    s.window->setText(text.isEmpty() ? kDefaultProgressText : text);
    pumpMessages(20);
}

void hideProgress()
{
    state().window.reset();
}

ProgressWindow* currentProgressWindow()
{
    return state().window.get();
}

void setProgressClock(ProgressClock c)
{
    clock() = std::move(c);
}

qint64 progressClockMs()
{
    const ProgressClock& c = clock();
    return c ? c() : steadyMs();
}

ProgressTimer::ProgressTimer(qint64 intervalMs) : m_intervalMs(intervalMs), m_last(progressClockMs()) { }

bool ProgressTimer::due(qint64 nowMs)
{
    if (nowMs - m_last < m_intervalMs)
        return false;
    // The next interval counts from this call, not from the missed deadline: with 75 ms and a
    // start at 0, a call at 100 returns true and the next text is due at 175.
    m_last = nowMs;
    return true;
}

} // namespace qm

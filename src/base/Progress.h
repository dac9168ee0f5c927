#pragma once

#include "base/UiText.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

// The one progress window of the process. The logic layers call these three
// functions; the desktop program installs a factory that makes the window.
namespace qm {

inline constexpr qm::UiText kDefaultProgressText { "Progress",
    QT_TRANSLATE_NOOP("Progress", "Connecting to the Quillmoor gateway.") };

class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void showOnTop() = 0;
    // Before a wait: the window is on screen and painted.
    virtual void paintNow() { }
};

using ProgressWindowFactory = std::function<std::unique_ptr<ProgressWindow>(const QString& text, QWidget* parent)>;

// Without a factory (the command line) the functions do nothing.
void setProgressWindowFactory(ProgressWindowFactory factory);

void showProgress(const QString& text, QWidget* parent = nullptr);
void setProgressText(const QString& text);
void hideProgress();

// The current window, or null; for tests and for dialogs that raise it.
ProgressWindow* currentProgressWindow();

// A long loop gives the window a new text at most this often: often enough
// to show that it works, seldom enough that the repaint that comes with each
// text costs nothing next to the work.
inline constexpr qint64 kProgressIntervalMs = 75;

// Milliseconds on a monotonic clock. Tests replace the clock; null restores
// the real one.
using ProgressClock = std::function<qint64()>;
void setProgressClock(ProgressClock clock);
qint64 progressClockMs();

// Tells a loop when its next progress text is due: once an interval has
// passed since it started, and then since the text before.
class ProgressTimer
{
public:
    explicit ProgressTimer(qint64 intervalMs = kProgressIntervalMs);
    bool due() { return due(progressClockMs()); }
    // With the time the caller has read already.
    bool due(qint64 nowMs);

private:
    qint64 m_intervalMs;
    qint64 m_last;
};

} // namespace qm

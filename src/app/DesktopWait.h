#pragma once

#include "base/OffThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qm {

// How the desktop program waits for work off the window thread: the busy
// cursor, the progress window painted before the work starts, and no input
// for the windows that were open when the wait began (keys, mouse, access
// keys, the close box). A wait that lasts also disables those windows, so
// that assistive technology sees them as such and cannot act on them; a
// short one leaves them as they look. Windows opened during the wait (a
// message box) take input as usual.
class DesktopWaitIndicator : public QObject, public WaitIndicator
{
    Q_OBJECT
public:
    // How long a wait runs before the windows behind it are disabled.
    static constexpr int kDisableAfterMs = 250;

    DesktopWaitIndicator();
    ~DesktopWaitIndicator() override;

    void beginWait() override;
    void endWait() override;

    int depth() const { return m_depth; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isBehind(const QObject* object) const;
    void disableWindowsBehind();

    struct Disabled
    {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };

    int m_depth = 0;
    QList<QPointer<QWidget>> m_behind;
    QList<Disabled> m_disabled;
    QTimer m_disableTimer;
};

// Makes waitOffThread() use a DesktopWaitIndicator for the rest of the run.
void installDesktopWaits();

} // namespace qm

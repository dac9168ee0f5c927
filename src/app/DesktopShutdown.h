#pragma once

#include "base/MessageBox.h"
#include "base/TerminationSignals.h"

#include <QObject>
#include <QTimer>

class CBrevantApp;
class QSessionManager;

namespace qm {

// Ends the desktop program through its normal shutdown (the history saved,
// the gateway session ended) when the desktop asks it to: SIGTERM, SIGINT or
// SIGHUP, or the session manager's quit at a logout. The windows that are
// open close, innermost first, until start-up returns; a message asked for
// meanwhile is not shown but goes to stderr with its safe answer (OK, No,
// Cancel), since nobody is there to read it.
class DesktopShutdown : public QObject
{
    Q_OBJECT
public:
    explicit DesktopShutdown(CBrevantApp& app, QObject* parent = nullptr);
    ~DesktopShutdown() override;
    DesktopShutdown(const DesktopShutdown&) = delete;
    DesktopShutdown& operator=(const DesktopShutdown&) = delete;

    bool requested() const { return m_requested; }

    // Starts the shutdown; later calls do nothing.
    void request();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeInnermostWindow();
    // The session manager may end the program soon after asking: the
    // history goes to disk at once, without a window.
    void commitData(QSessionManager& manager);

    CBrevantApp& m_app;
    TerminationSignals m_signals;
    QTimer m_closer;
    bool m_requested = false;
    MessageBoxHandler m_previousHandler;
};

// Brings the program's window to the front: the modal dialog on top, else
// the main window, else any visible window (a later start asked for it).
void raiseProgramWindow(QWidget* mainWindow);

} // namespace qm

/*
 * Turns several signs that the program must end into one pass through its normal shutdown.
 * Termination signals, a Quit event and aboutToQuit all lead to request(), which acts once: it
 * asks the application object to quit, puts in a message box handler that answers by itself, and
 * closes windows one at a time on a timer. commitData saves the history without starting that
 * shutdown.
 */
#include "app/DesktopShutdown.h"

#include "app/CBrevantApp.h"
#include "status/StatusStore.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QWidget>
#include <cstdio>

namespace qm {

namespace {

// How often the next open window is closed while the shutdown runs.
constexpr int kCloseEveryMs = 10;

// Only the type bits of the style decide, so icon or default-button bits do not change the answer.
int quietAnswer(const QString& text, unsigned style)
{
    std::fprintf(stderr, "quillmoor: %s\n", qPrintable(text));
    switch (style & MB_TYPEMASK) {
    case MB_YESNO:
        return IDNO;
    case MB_YESNOCANCEL:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

DesktopShutdown::DesktopShutdown(CBrevantApp& app, QObject* parent) : QObject(parent), m_app(app)
{
    connect(&m_signals, &TerminationSignals::received, this, &DesktopShutdown::request);
    m_closer.setInterval(kCloseEveryMs);
    connect(&m_closer, &QTimer::timeout, this, &DesktopShutdown::closeInnermostWindow);
    // A logout's quit arrives as a Quit event even though no app.exec() runs.
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DesktopShutdown::request);
    // Direct, so that the save is done before the signal returns to the session manager; a queued
    // one could come too late.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &DesktopShutdown::commitData, Qt::DirectConnection);
}

DesktopShutdown::~DesktopShutdown()
{
    qApp->removeEventFilter(this);
    if (m_requested)
        setMessageBoxHandler(m_previousHandler);
}

void DesktopShutdown::request()
{
    // One shutdown can arrive by several routes. A second pass would store quietAnswer as the
    // previous handler and lose the real one.
    if (m_requested)
        return;
    m_requested = true;
    if (!m_app.quitRequested())
        m_app.requestQuit(0);
    m_previousHandler = setMessageBoxHandler(&quietAnswer);
    closeInnermostWindow();
    m_closer.start();
}

bool DesktopShutdown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::Quit)
        request();
    return QObject::eventFilter(watched, event);
}

void DesktopShutdown::closeInnermostWindow()
{
    // A popup such as an open menu lies above the modal dialog, so it goes first. Each tick closes
    // one window at most: a dialog's exec() has to return before the one beneath is innermost.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void DesktopShutdown::commitData(QSessionManager&)
{
    StatusStore& history = m_app.status();
    if (!history.changed())
        return;
    for (const Notice& notice : history.saveStatus().notices)
        std::fprintf(stderr, "quillmoor: %s\n", qPrintable(notice.text));
}

void raiseProgramWindow(QWidget* mainWindow)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = mainWindow;
    if (!window) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible()) {
                window = candidate;
                break;
            }
        }
    }
    if (!window)
        return;
    // Restored even when a modal dialog is the window to raise, so that the dialog does not come
    // up without it.
    if (mainWindow && mainWindow->isMinimized())
        mainWindow->showNormal();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

} // namespace qm

/*
 * Keeps the user out of the windows already open while work runs elsewhere. beginWait records the
 * visible top-level windows, filters events for the whole application and starts a timer;
 * eventFilter swallows input meant for the recorded windows, and when the timer fires they are
 * disabled as well. endWait undoes this. Waits nest through m_depth, and only the outermost pair
 * sets up and tears down, so each beginWait needs its endWait.
 */
#include "app/DesktopWait.h"

#include "app/CProgressDlg.h"
#include "base/Progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <algorithm>

namespace qm {

namespace {

// Paint, timer and focus events are not listed, so a window behind goes on drawing itself during
// the wait.
bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The widget an event's receiver belongs to: itself, or the widget that owns
// a shortcut or an action.
const QWidget* owningWidget(const QObject* object)
{
    for (; object; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<const QWidget*>(object);
    }
    return nullptr;
}

} // namespace

DesktopWaitIndicator::DesktopWaitIndicator()
{
    m_disableTimer.setSingleShot(true);
    m_disableTimer.setInterval(kDisableAfterMs);
    connect(&m_disableTimer, &QTimer::timeout, this, &DesktopWaitIndicator::disableWindowsBehind);
}

DesktopWaitIndicator::~DesktopWaitIndicator()
{
    if (m_depth > 0 && qApp)
        qApp->removeEventFilter(this);
    // Clears the registration only if it is still this object's, so an indicator installed later
    // stays.
    if (waitIndicator() == this)
        setWaitIndicator(nullptr);
}

void DesktopWaitIndicator::beginWait()
{
    // The list is made once, at the outermost wait; a nested wait does not add windows opened
    // since.
    if (m_depth++ == 0) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->isVisible())
                m_behind.append(window);
        }
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_disableTimer.start();
    }
    // Also done for nested waits, whose progress window or text may be new. It comes after the
    // filter is installed because paintNow() can process events, and input would otherwise reach
    // the windows behind.
    if (ProgressWindow* progress = currentProgressWindow())
        progress->paintNow();
}

void DesktopWaitIndicator::endWait()
{
    // At depth 0 a stray call is ignored; at depth 2 the count drops to 1 and the outer wait goes
    // on.
    if (m_depth == 0 || --m_depth > 0)
        return;
    // If the wait ends before the timer fires, m_disabled is empty and the loop below has nothing
    // to restore.
    m_disableTimer.stop();
    qApp->removeEventFilter(this);
    for (const Disabled& entry : std::as_const(m_disabled)) {
        // The pointer is null if the window was destroyed during the wait.
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        // Disabling took the focus away; the user goes on where they were.
        if (entry.focus && entry.focus->isEnabled())
            entry.focus->setFocus(Qt::OtherFocusReason);
    }
    m_disabled.clear();
    m_behind.clear();
    QApplication::restoreOverrideCursor();
}

bool DesktopWaitIndicator::isBehind(const QObject* object) const
{
    const QWidget* widget = owningWidget(object);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    return std::any_of(
        m_behind.cbegin(), m_behind.cend(), [window](const QPointer<QWidget>& behind) { return behind == window; });
}

bool DesktopWaitIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && event->spontaneous() && isBehind(watched)) {
        // Refuses a close that comes from the window system. The program's own close() calls are
        // not spontaneous and pass.
        event->ignore();
        return true;
    }
    if (isUserInput(event) && isBehind(watched)) {
        // Accepted as well as filtered, so that Qt does not offer the event to the parent widget
        // next.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopWaitIndicator::disableWindowsBehind()
{
    for (const QPointer<QWidget>& window : std::as_const(m_behind)) {
        // A window that was disabled before the wait is not recorded, so endWait does not enable
        // it by mistake.
        if (!window || !window->isEnabled() || qobject_cast<CProgressDlg*>(window.data()))
            continue;
        // The focus widget is read first, since disabling the window takes the focus away.
        m_disabled.append({ window, window->focusWidget() });
        window->setEnabled(false);
    }
    // A progress window that belongs to a window disabled here keeps its looks.
    for (const QPointer<QWidget>& window : std::as_const(m_behind)) {
        if (auto* progress = qobject_cast<CProgressDlg*>(window.data()))
            progress->setEnabled(true);
    }
}

void installDesktopWaits()
{
    auto* indicator = new DesktopWaitIndicator;
    // qApp owns the indicator and deletes it; the destructor then takes it out of use.
    indicator->setParent(qApp);
    setWaitIndicator(indicator);
}

} // namespace qm

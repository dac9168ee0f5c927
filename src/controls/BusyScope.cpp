/*
 * Ties the progress window, a disabled page window and the wait cursor to one object's lifetime.
 */
#include "controls/BusyScope.h"

#include "base/Progress.h"

#include <QApplication>
#include <QWidget>

namespace qm {

BusyScope::BusyScope(const QString& text, QWidget* page) : m_window(page ? page->window() : nullptr)
{
    showProgress(text, m_window);
    if (m_window)
        m_window->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyScope::~BusyScope()
{
    // The action may have deleted the window; the QPointer is then null.
    if (m_window)
        m_window->setEnabled(true);
    hideProgress();
    QApplication::restoreOverrideCursor();
}

} // namespace qm

#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace qm {

// A long action of a tab page: the progress window with text over the page's
// window, that window disabled and the wait cursor, all restored on every
// way out.
class BusyScope
{
public:
    BusyScope(const QString& text, QWidget* page);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QPointer<QWidget> m_window;
};

} // namespace qm

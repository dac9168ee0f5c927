#pragma once

#include <QString>

namespace qm {

// A short note on the desktop, outside the program's windows: what the
// program learnt while the user looked elsewhere. The desktop program shows
// it through the desktop's notification service; tests record it.
class DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    // Shows summary and body in place of the note this notifier showed
    // last, so that a run of news stays one note on the screen.
    virtual void notify(const QString& summary, const QString& body) = 0;
};

} // namespace qm

/*
 * Makes a trial connection to the X server, closes it again, and turns a failure into a line to
 * print.
 */
#include "app/DisplayCheck.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

namespace qm {

QString displayProblem()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // With QT_QPA_PLATFORM empty, X is assumed unless WAYLAND_DISPLAY is set. Otherwise the prefix
    // decides: "xcb" is tested, "offscreen" is not.
    const bool x11 = platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                        : platform.startsWith(QLatin1String("xcb"));
    if (!x11)
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so the error has to be asked
    // for, and the object released either way.
    const bool opened = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    if (opened)
        return {};
    if (display.isEmpty())
        return QCoreApplication::translate("DisplayCheck",
            "quillmoor: no display to open (DISPLAY is not set); start it on a desktop, or under "
            "xvfb-run.");
    return QCoreApplication::translate(
        "DisplayCheck", "quillmoor: cannot open the display \"%1\"; start it on a desktop, or under xvfb-run.")
        .arg(display);
}

} // namespace qm

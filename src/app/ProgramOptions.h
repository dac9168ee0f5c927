#pragma once

#include "base/SiteOverride.h"

#include <QString>
#include <QStringList>

namespace qm {

// The desktop program's command line, read before QApplication so that
// --help and --version work without a display.
struct DesktopOptions
{
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    // Usage: the problem, in Qt's words or ours.
    QString problem;
    // --site; an empty host when not given.
    SiteOverride site;
};

// arguments as main() has them, the program's name first. Qt's own options
// (-platform, -style, -display, ...) are accepted and left to QApplication.
DesktopOptions readDesktopOptions(const QStringList& arguments);

QString desktopHelpText();

// "quillmoor 2.24.100" and the gateway protocol this client speaks, for
// both programs' --version.
QString versionText(const QString& program);

// The two lines of bad usage: "program: problem" and the hint to --help.
QString usageText(const QString& program, const QString& problem);

// The desktop file's id, so that the desktop matches windows to the menu entry.
inline const QString kDesktopFileName = QStringLiteral("com.quillmoor.MessagingClient");

} // namespace qm

#pragma once

#include <QColor>
#include <QIcon>

class QApplication;
class QWidget;

namespace qm {

// Every dialog and control background; dialog text is black.
inline const QColor kDialogBackground = QColor(214, 239, 255);

// The application icon (16, 32 and larger sizes).
QIcon applicationIcon();

// Gives a dialog the application icon as its small and large icon.
void setDialogIcons(QWidget* dialog);

// The program-wide palette: dialog background and black text.
void applyDialogColours(QApplication& app);

} // namespace qm

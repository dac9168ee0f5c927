#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class CAnimatedPicture;
class QApplication;
class QDialog;
class QLabel;
class QLineEdit;
class QPoint;
class QWidget;

// What the program's dialogs share: colours, icons, the left strip, the
// connecting animation.
namespace qm {

// Every dialog and control background; dialog text is black.
inline const QColor kDialogBackground = QColor(214, 239, 255);
// The connecting animation among the resources.
inline constexpr int kAnimationResource = 203;

// The application icon (16, 32 and larger sizes).
QIcon applicationIcon();

// Gives a dialog the application icon as its small and large icon.
void setDialogIcons(QWidget* dialog);

// The program-wide palette: dialog background and black text.
void applyDialogColours(QApplication& app);

// The bitmap strip down the dialog's left edge, as tall as the dialog.
QLabel* addLeftStrip(QDialog* dialog);
// The connecting animation at pos, loaded and playing.
CAnimatedPicture* addAnimation(QDialog* dialog, const QPoint& pos);
// A search box with its clear button, both named for assistive technology.
void enableNamedClearButton(QLineEdit* box);

// Line breaks as the gateway and the string table write them ("\r\n", "\r")
// in the form Qt's text widgets show.
QString plainLineBreaks(QString text);

} // namespace qm

#pragma once

#include <QString>

class CAnimatedPicture;
class QDialog;
class QLabel;
class QPoint;

// Pieces the About, upgrade and news dialogs share.
namespace qm::shell {

inline constexpr int kAnimationResource = 203;

// The bitmap strip down the dialog's left edge, as tall as the dialog.
QLabel* addLeftStrip(QDialog* dialog);
// The connecting animation at pos, loaded and playing.
CAnimatedPicture* addAnimation(QDialog* dialog, const QPoint& pos);
// Line breaks as the gateway and the string table write them ("\r\n", "\r")
// in the form Qt's text widgets show.
QString plainLineBreaks(QString text);

} // namespace qm::shell

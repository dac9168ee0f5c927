#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class CFlatButton;
class QPushButton;
class QWidget;

// Buttons the tab pages build alike.
namespace qm {

// A standard flat push button that is never the default button; its
// accessible name is the caption without "&".
CFlatButton* makeStandardButton(const QString& caption, const QString& objectName, QWidget* parent);

// The logo button of the tab pages, at rect with the logo drawn at iconSize:
// flat, never the default button, named "About Quillmoor Client". The tab
// connects its click to its request for the About dialog.
QPushButton* makeLogoButton(QWidget* parent, const QRect& rect, const QSize& iconSize);

} // namespace qm

#pragma once

#include <QRect>
#include <QSize>

class QPushButton;
class QWidget;

namespace qm {

// The logo button of the tab pages, at rect with the logo drawn at iconSize:
// flat, never the default button, named "About Quillmoor Client". The tab
// connects its click to its request for the About dialog.
QPushButton* makeLogoButton(QWidget* parent, const QRect& rect, const QSize& iconSize);

} // namespace qm

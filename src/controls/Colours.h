#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The program's own light-blue colours suit only a light desktop. Under a
// dark palette the windows keep their layout and every control, the custom
// ones too, takes its colours from the theme instead.
namespace qm {

// True when palette shows dark text on a light window.
bool isLightPalette(const QPalette& palette);

// Whether the program's own colours are in use; true until start-up finds a
// dark desktop.
bool programColours();
void setProgramColours(bool on);

// The colours that the custom controls paint with.
enum class SkinColour {
    ListBackground, // lists and their headers
    ListText,
    FaceTop, // a button face's gradient, top to bottom
    FaceBottom,
    FaceHover, // the bottom of a face under the mouse, a frame, a mark's edge
    ButtonText,
    LinkText,
    MarkBackground, // inside a check box or radio mark
    MarkPressed,
    Mark, // the tick or dot
};

// The program's colour for role, or the theme's from palette.
QColor skinColour(SkinColour role, const QPalette& palette);

// A style sheet that fills a strip with a gradient from `from` to `to`
// (horizontal or top to bottom); on a dark desktop from the theme's
// highlight to its window colour.
QString gradientSheet(Qt::Orientation orientation, const QColor& from, const QColor& to, const QPalette& palette);

} // namespace qm

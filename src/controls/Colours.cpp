#include "controls/Colours.h"

namespace qm {
namespace {
bool g_programColours = true;
} // namespace

bool isLightPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() >= palette.color(QPalette::WindowText).lightness();
}

bool programColours()
{
    return g_programColours;
}

void setProgramColours(bool on)
{
    g_programColours = on;
}

QColor skinColour(SkinColour role, const QPalette& palette)
{
    if (g_programColours) {
        switch (role) {
        case SkinColour::ListBackground:
            return QColor(240, 249, 255);
        case SkinColour::ListText:
            return Qt::black;
        case SkinColour::FaceTop:
        case SkinColour::MarkBackground:
            return Qt::white;
        case SkinColour::FaceBottom:
        case SkinColour::MarkPressed:
            return QColor(130, 205, 255);
        case SkinColour::FaceHover:
            return QColor(104, 129, 145);
        case SkinColour::ButtonText:
        case SkinColour::Mark:
            return QColor(50, 50, 240);
        case SkinColour::LinkText:
            return QColor(0, 0, 224);
        }
    }
    switch (role) {
    case SkinColour::ListBackground:
        return palette.color(QPalette::Base);
    case SkinColour::ListText:
        return palette.color(QPalette::Text);
    case SkinColour::FaceTop:
        return palette.color(QPalette::Button).lighter(130);
    case SkinColour::FaceBottom:
        return palette.color(QPalette::Button);
    case SkinColour::FaceHover:
        return palette.color(QPalette::Highlight);
    case SkinColour::ButtonText:
        return palette.color(QPalette::ButtonText);
    case SkinColour::LinkText:
        return palette.color(QPalette::Link);
    case SkinColour::MarkBackground:
        return palette.color(QPalette::Base);
    case SkinColour::MarkPressed:
        return palette.color(QPalette::Button);
    case SkinColour::Mark:
        return palette.color(QPalette::Text);
    }
    return palette.color(QPalette::Text);
}

QString gradientSheet(Qt::Orientation orientation, const QColor& from, const QColor& to, const QPalette& palette)
{
    const QColor start = g_programColours ? from : palette.color(QPalette::Highlight);
    const QColor end = g_programColours ? to : palette.color(QPalette::Window);
    const char* const direction = orientation == Qt::Horizontal ? "x2:1, y2:0" : "x2:0, y2:1";
    return QStringLiteral("background: qlineargradient(x1:0, y1:0, %1, stop:0 %2, stop:1 %3);")
        .arg(QLatin1String(direction), start.name(), end.name());
}

} // namespace qm

#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

// Dialog layouts are given in dialog units: a quarter of the font's average
// character width across, an eighth of its height down. The layouts were
// drawn for a narrow dialog font; the wider desktop fonts here get a little
// more room across so that captions are not cut.
namespace qm {

struct DialogUnits
{
    explicit DialogUnits(const QFont& font);
    int x(int units) const { return int(units * m_baseX / 4.0 + 0.5); }
    int y(int units) const { return (units * m_baseY + 4) / 8; }
    QPoint point(int ux, int uy) const { return { x(ux), y(uy) }; }
    QSize size(int ux, int uy) const { return { x(ux), y(uy) }; }
    QRect rect(int ux, int uy, int uw, int uh) const { return { point(ux, uy), size(uw, uh) }; }

private:
    double m_baseX;
    int m_baseY;
};

} // namespace qm

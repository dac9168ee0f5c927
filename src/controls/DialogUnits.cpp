/*
 * Measures a font to get the base sizes from which dialog units are converted to pixels.
 */
#include "controls/DialogUnits.h"

#include <QFontMetrics>

namespace qm {

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    constexpr double kWideFontRoom = 1.12;
    // Letters totalling 364 pixels average 364 / 52 = 7, widened to 7.84.
    m_baseX = qMax(1.0, metrics.horizontalAdvance(alphabet) / 52.0 * kWideFontRoom);
    m_baseY = qMax(1, metrics.height());
}

} // namespace qm

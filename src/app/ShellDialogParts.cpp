/*
 * Builds the picture strip and the animation as children of a dialog, which therefore owns and
 * deletes them, and normalises line breaks in text.
 */
#include "app/ShellDialogParts.h"

#include "controls/CAnimatedPicture.h"
#include "controls/ControlResources.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>

namespace qm::shell {

QLabel* addLeftStrip(QDialog* dialog)
{
    initControlResources();
    auto* strip = new QLabel(dialog);
    strip->setObjectName(QStringLiteral("leftStrip"));
    strip->setAccessibleName(QStringLiteral("Quillmoor"));
    const QPixmap bitmap(QStringLiteral(":/controls/left-strip.png"));
    strip->setPixmap(bitmap);
    strip->setScaledContents(true);
    // The height is read once here, so the dialog needs its final height before this call; a later
    // resize does not stretch the strip.
    strip->setGeometry(0, 0, bitmap.width(), dialog->height());
    return strip;
}

CAnimatedPicture* addAnimation(QDialog* dialog, const QPoint& pos)
{
    auto* animation = new CAnimatedPicture(dialog);
    animation->setObjectName(QStringLiteral("animation"));
    animation->setAccessibleName(QStringLiteral("Connecting animation"));
    animation->move(pos);
    animation->load(kAnimationResource, QStringLiteral("AVI"));
    animation->start();
    return animation;
}

QString plainLineBreaks(QString text)
{
    // Pairs must go first: "a\r\nb" becomes "a\nb", while replacing "\r" first would give
    // "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace qm::shell

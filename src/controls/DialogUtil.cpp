#include "controls/DialogUtil.h"

#include "controls/CAnimatedPicture.h"
#include "controls/Colours.h"
#include "controls/ControlResources.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace qm {

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : { 16, 22, 32, 48, 64, 128, 256 })
            i.addFile(QStringLiteral(":/icons/quillmoor-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}

void setDialogIcons(QWidget* dialog)
{
    if (dialog)
        dialog->setWindowIcon(applicationIcon());
}

void applyDialogColours(QApplication& app)
{
    app.setWindowIcon(applicationIcon());
    // A dark desktop keeps its palette: light-blue windows beside its dark
    // edit boxes would be neither.
    setProgramColours(isLightPalette(app.palette()));
    if (!programColours())
        return;
    QPalette palette = app.palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, kDialogBackground);
        palette.setColor(group, QPalette::Button, kDialogBackground);
    }
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    app.setPalette(palette);
}

QLabel* addLeftStrip(QDialog* dialog)
{
    initControlResources();
    auto* strip = new QLabel(dialog);
    strip->setObjectName(QStringLiteral("leftStrip"));
    strip->setAccessibleName(QStringLiteral("Quillmoor"));
    const QPixmap bitmap(QStringLiteral(":/controls/left-strip.png"));
    strip->setPixmap(bitmap);
    strip->setScaledContents(true);
    strip->setGeometry(0, 0, bitmap.width(), dialog->height());
    return strip;
}

void enableNamedClearButton(QLineEdit* box)
{
    box->setClearButtonEnabled(true);
    for (QAction* action : box->actions()) {
        action->setText(QCoreApplication::translate("DialogUtil", "Clear"));
        action->setToolTip(QCoreApplication::translate("DialogUtil", "Clear"));
    }
    for (QToolButton* button : box->findChildren<QToolButton*>())
        button->setAccessibleName(QCoreApplication::translate("DialogUtil", "Clear"));
}

CAnimatedPicture* addAnimation(QDialog* dialog, const QPoint& pos)
{
    auto* animation = new CAnimatedPicture(dialog);
    animation->setObjectName(QStringLiteral("animation"));
    animation->setAccessibleName(QCoreApplication::translate("DialogUtil", "Connecting animation"));
    animation->move(pos);
    animation->load(kAnimationResource, QStringLiteral("AVI"));
    animation->start();
    return animation;
}

QString plainLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace qm

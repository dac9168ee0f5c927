/*
 * Builds the program's icon once from bundled images and shares it between the application and
 * single dialogs, and recolours the application palette so that windows and buttons have one
 * background.
 */
#include "app/DialogUtil.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace qm {

QIcon applicationIcon()
{
    // Filled on the first call and kept, so later dialogs share one icon instead of reading the
    // image list again.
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
    QPalette palette = app.palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, kDialogBackground);
        palette.setColor(group, QPalette::Button, kDialogBackground);
    }
    // Disabled text keeps the colour it had, so a disabled control still looks different from an
    // enabled one.
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::black);
    app.setPalette(palette);
    app.setWindowIcon(applicationIcon());
}

} // namespace qm

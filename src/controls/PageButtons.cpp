#include "controls/PageButtons.h"

#include "controls/CFlatButton.h"
#include "controls/ControlResources.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPixmap>
#include <QPushButton>

namespace qm {

CFlatButton* makeStandardButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new CFlatButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setStandardLook();
    button->setAutoDefault(false);
    return button;
}

QPushButton* makeLogoButton(QWidget* parent, const QRect& rect, const QSize& iconSize)
{
    initControlResources();
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("logoButton"));
    button->setAccessibleName(QCoreApplication::translate("PageButtons", "About Quillmoor Client"));
    // The logo bitmap keeps magenta for its transparent parts.
    QPixmap logo(QStringLiteral(":/controls/logo.png"));
    logo.setMask(logo.createMaskFromColor(QColor(255, 0, 255)));
    button->setIcon(QIcon(logo));
    button->setIconSize(iconSize);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setGeometry(rect);
    return button;
}

} // namespace qm

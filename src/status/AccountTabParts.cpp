/*
 * Builds the buttons, labels and logo that the account tabs have in common, and gives them the
 * program's session and a wait cursor. The widgets get a Qt parent, which deletes them, so callers
 * keep plain pointers.
 */
#include "status/AccountTabParts.h"

#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPushButton>

namespace qm::account {

CFlatButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new CFlatButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setStandardLook();
    // An auto-default button in a dialog could be pressed by Enter while another control has the
    // focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton* makeLogoButton(QWidget* tab)
{
    const qm::DialogUnits du(tab->font());
    auto* button = new QPushButton(tab);
    button->setObjectName(QStringLiteral("logoButton"));
    button->setAccessibleName(QStringLiteral("About Quillmoor Client"));
    // The logo bitmap keeps magenta for its transparent parts.
    QPixmap logo(QStringLiteral(":/controls/logo.png"));
    logo.setMask(logo.createMaskFromColor(QColor(255, 0, 255)));
    button->setIcon(QIcon(logo));
    button->setIconSize(du.size(60, 18));
    button->setFlat(true);
    button->setAutoDefault(false);
    // The left edge is 530 - 70 = 460 and the right edge 524, six units inside the tab's design
    // width.
    button->setGeometry(du.rect(kTabWidth - 70, 233, 64, 22));
    // The tab is the context object, so the connection ends with it and the lambda cannot run on a
    // deleted tab.
    QObject::connect(button, &QPushButton::clicked, tab, [tab] { showAbout(tab); });
    return button;
}

QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAccessibleName(QString(text).remove(QLatin1Char('&')).trimmed());
    return label;
}

void showAbout(QWidget* tab)
{
    CAboutDlg dialog(tab);
    dialog.exec();
}

const GatewaySession& session()
{
    // Static because a reference to it is returned and has to outlive the call.
    static const GatewaySession none;
    return theApp() ? theApp()->session() : none;
}

WaitCursor::WaitCursor()
{
    // Qt stacks override cursors, so each one set here needs the single restore in the destructor,
    // also on an early return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace qm::account

/*
 * Builds the controls the account tabs share, so that they look and are named alike.
 */
#include "status/AccountTabParts.h"

#include "controls/DialogUnits.h"
#include "controls/PageButtons.h"

#include <QLabel>

namespace qm::account {

CFlatButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    return qm::makeStandardButton(text, objectName, parent);
}

QPushButton* makeLogoButton(QWidget* tab)
{
    const qm::DialogUnits du(tab->font());
    // In a tab of 530 by 260 units this leaves 6 units free at the right and 5 below.
    return qm::makeLogoButton(tab, du.rect(kTabWidth - 70, 233, 64, 22), du.size(60, 18));
}

QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Screen readers get "Refresh" for "&Refresh".
    label->setAccessibleName(QString(text).remove(QLatin1Char('&')).trimmed());
    return label;
}

} // namespace qm::account

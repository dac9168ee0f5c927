#include "status/CStatusListCtrl.h"

#include "controls/ColumnWidths.h"
#include "status/StatusTabText.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

CStatusListCtrl::CStatusListCtrl(QWidget* parent) : CSkinListCtrl(parent) { }

void CStatusListCtrl::setupColumns()
{
    setup();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setColumnCount(4);
    setHeaderLabels({ StatusTabText::kDateColumn, StatusTabText::kReceiptColumn, StatusTabText::kPhoneColumn,
        StatusTabText::kStatusColumn });
    qm::fitColumns(this, { 120, 200, 100, 300 });
}

QMenu* CStatusListCtrl::createContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("statusMenu"));
    QAction* status = menu->addAction(StatusTabText::kStatusMenuItem);
    status->setObjectName(QStringLiteral("statusAction"));
    return menu;
}

void CStatusListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint at = event->globalPos();
    // From the keyboard the menu opens at the current row, not at the mouse.
    if (event->reason() == QContextMenuEvent::Keyboard && currentItem())
        at = viewport()->mapToGlobal(visualItemRect(currentItem()).bottomLeft());
    // exec blocks until the menu closes and returns null when it is dismissed, which then emits
    // nothing. The unique_ptr deletes the menu on return instead of leaving it with the list, its
    // parent.
    std::unique_ptr<QMenu> menu(createContextMenu());
    if (menu->exec(at))
        emit statusRequested();
}

/*
 * Shows groups as a tree with icons painted in code, and reports menu choices, Delete and
 * double-clicks through commandRequested. The menu has two ways in, a right-button press and the
 * keyboard, and both end in runMenu(). The mouse handlers are split so that one right click opens
 * one menu and leaves the selection alone, since the commands act on the selected item.
 */
#include "addressbook/CGroupTreeCtrl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <memory>

namespace {

// Paints one icon on a transparent pixmap. Most coordinates end in .5 because a one-pixel pen is
// centred on its path: a line at 1.5 covers exactly the pixel from 1 to 2, while one at 2.0 would
// blur over two pixels.
QPixmap drawImage(CGroupTreeCtrl::Image which)
{
    QPixmap pixmap(CGroupTreeCtrl::kImageWidth, CGroupTreeCtrl::kImageHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case CGroupTreeCtrl::AddressBookImage:
        p.setPen(QColor(30, 60, 140));
        p.setBrush(QColor(70, 120, 210));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 12), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 4.5, 6, 3));
        break;
    case CGroupTreeCtrl::GroupImage:
    case CGroupTreeCtrl::PersonalImage: {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(250, 210, 90));
        QPainterPath folder;
        folder.moveTo(1.5, 3.5);
        folder.lineTo(6.5, 3.5);
        folder.lineTo(7.5, 5.0);
        folder.lineTo(14.5, 5.0);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        p.drawPath(folder);
        // The personal image is the same folder with a head and shoulders painted over it, so this
        // has to follow drawPath().
        if (which == CGroupTreeCtrl::PersonalImage) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 90, 200));
            p.drawEllipse(QRectF(6.5, 6.0, 3, 3));
            p.drawRoundedRect(QRectF(5.0, 9.5, 6, 3.5), 1.5, 1.5);
        }
        break;
    }
    case CGroupTreeCtrl::AllContactsImage:
        p.setPen(QColor(30, 100, 60));
        // Three overlapping sheets, painted from back to front. i = 2 comes first at offset 5.5 in
        // grey (200, 200, 200), and i = 0 last at offset 1.5 in green (120, 200, 140), on top of
        // the others.
        for (int i = 2; i >= 0; --i) {
            p.setBrush(QColor(120 + 40 * i, 200, 140 + 30 * i));
            p.drawRect(QRectF(1.5 + 2 * i, 1.5 + 2 * i, 9, 9));
        }
        break;
    }
    return pixmap;
}

} // namespace

CGroupTreeCtrl::CGroupTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIconSize(QSize(kImageWidth, kImageHeight));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The enum value is the index into m_images, which has room for four. A new image needs a
    // larger array, an entry in this list and a case in drawImage().
    for (Image which : { AddressBookImage, GroupImage, PersonalImage, AllContactsImage })
        m_images[which] = QIcon(drawImage(which));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem*, int) { emit commandRequested(qm::AddressBookCommand::Edit); });
}

QMenu* CGroupTreeCtrl::createContextMenu()
{
    return qm::createAddressBookMenu(this, true);
}

void CGroupTreeCtrl::runMenu(const QPoint& globalPos)
{
    std::unique_ptr<QMenu> menu(createContextMenu());
    if (QAction* chosen = menu->exec(globalPos))
        emit commandRequested(qm::AddressBookCommand(chosen->data().toInt()));
}

void CGroupTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // The right button opens the menu without moving the selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        // A press on the empty area below the items is swallowed and opens no menu.
        if (itemAt(event->position().toPoint()))
            runMenu(event->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CGroupTreeCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu came with the press already.
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept();
        return;
    }
    // Opened from the keyboard, the menu appears at the middle of the current item. Without a
    // visible current item the rectangle is invalid, and the viewport's top left corner is used.
    // Item rectangles are in viewport coordinates, hence the mapping through viewport().
    const QRect current = visualItemRect(currentItem());
    runMenu(viewport()->mapToGlobal(current.isValid() ? current.center() : QPoint(0, 0)));
}

void CGroupTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit commandRequested(qm::AddressBookCommand::Delete);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

#pragma once

#include "addressbook/CContactListCtrl.h"

#include <QIcon>
#include <QTreeWidget>
#include <array>

// The Contacts tab's tree of groups, with its images and a context menu
// that acts on the current selection, not on the item under the mouse.
class CGroupTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    // The images of the nodes, in the order of the image list.
    enum Image { AddressBookImage, GroupImage, PersonalImage, AllContactsImage };
    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 15;

    explicit CGroupTreeCtrl(QWidget* parent = nullptr);

    QIcon image(Image which) const { return m_images[which]; }
    QMenu* createContextMenu();

signals:
    void commandRequested(qm::AddressBookCommand command);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runMenu(const QPoint& globalPos);

    std::array<QIcon, 4> m_images;
};

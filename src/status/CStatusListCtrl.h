#pragma once

#include "controls/CSkinListCtrl.h"

class QMenu;

// The Status tab's list: the skinned list with a one-item context menu.
class CStatusListCtrl : public CSkinListCtrl
{
    Q_OBJECT

public:
    enum Column { DateColumn, ReceiptColumn, PhoneColumn, StatusColumn };

    explicit CStatusListCtrl(QWidget* parent = nullptr);

    // The skin, colours and the four columns. Call once after creation.
    void setupColumns();

    // The menu with its one item "Status"; the caller owns it.
    QMenu* createContextMenu();

signals:
    // The user chose "Status" from the context menu.
    void statusRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

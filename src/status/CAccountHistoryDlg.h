#pragma once

#include "controls/AnchorLayout.h"
#include "status/AccountContext.h"

#include <QWidget>

class CFlatButton;
class CSkinListCtrl;
class QLabel;
class QPushButton;
namespace qm {
struct AccountHistoryRow;
}

// The Account History tab: the account's last transactions as the gateway
// reports them, fetched when the tab is first shown and on "&Refresh".
class CAccountHistoryDlg : public QWidget
{
    Q_OBJECT

public:
    enum Column { IdColumn, DateColumn, AmountColumn, DescriptionColumn };

    explicit CAccountHistoryDlg(const qm::AccountContext& account, QWidget* parent = nullptr);

    // Empties the list and fills it from the gateway's answer.
    void refresh();

signals:
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectControls();
    void anchorControls();
    void fillList(const QList<qm::AccountHistoryRow>& rows);

    qm::AccountContext m_account;
    // The first fetch waits until the user opens the tab.
    bool m_fetched = false;
    AnchorLayout m_layout;
    bool m_anchored = false;

    QLabel* m_note = nullptr;
    CSkinListCtrl* m_list = nullptr;
    CFlatButton* m_refreshButton = nullptr;
    QPushButton* m_logoButton = nullptr;
};

#pragma once

#include "controls/AnchorLayout.h"
#include "status/AccountContext.h"

#include <QString>
#include <QWidget>

class CFlatButton;
class CStatusListCtrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StatusRecord;
struct StatusResponse;

// The Status tab: the sent messages of one type, newest first, and the
// gateway's current delivery status of the selected one.
class CStatusDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CStatusDlg(const qm::AccountContext& account, QWidget* parent = nullptr);

    // Makes current the first type that begins with type, ignoring case.
    void selectType(const QString& type);
    QString selectedType() const;

    // Rebuilds the list from the status store for the selected type.
    void refillList();
    // Asks the gateway for the status of the selected row.
    void requestStatus();
    // Asks the gateway for the status of every listed row, one after another.
    void refreshAll();
    // Writes the listed rows to a CSV file the user chooses.
    void exportList();
    // Shows the record's status where its row is listed (the delivery
    // followed in the background changed it).
    void showRecordStatus(const QString& receipt);
    // Says under the list that following the delivery waits for a login.
    void setFollowPaused(bool paused);
    // The receipts of the rows listed now, in their order.
    QStringList listedReceipts() const;

    CStatusListCtrl* statusList() const { return m_list; }
    // The record a row shows; null when the store no longer holds it. Rows
    // keep the receipt, never the record: a save may take in or drop records.
    StatusRecord* rowRecord(int row) const;

signals:
    void aboutRequested();
    // The session expired: after the message the user logs in again.
    void loginRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectControls();
    void anchorControls();
    // Makes current the row of receipt, if it is listed.
    void selectReceipt(const QString& receipt);
    QString currentReceipt() const;
    // getStatus for receipt, off the window thread; the call status.
    int fetchStatus(const QString& receipt, StatusResponse& response) const;

    qm::AccountContext m_account;
    AnchorLayout m_layout;
    bool m_anchored = false;

    QLabel* m_typeLabel = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QLineEdit* m_searchBox = nullptr;
    CStatusListCtrl* m_list = nullptr;
    CFlatButton* m_getStatusButton = nullptr;
    CFlatButton* m_refreshAllButton = nullptr;
    CFlatButton* m_exportButton = nullptr;
    QLabel* m_followNote = nullptr;
    QPushButton* m_logoButton = nullptr;
};

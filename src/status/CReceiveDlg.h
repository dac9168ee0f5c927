#pragma once

#include "controls/AnchorLayout.h"
#include "status/AccountContext.h"

#include <QString>
#include <QWidget>

class CFlatButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Receive Messages tab: the operator's numbers at which this account
// receives messages, each beside the account's user name.
class CReceiveDlg : public QWidget
{
    Q_OBJECT

public:
    enum Region { Australia, Malaysia, China, RegionCount };

    explicit CReceiveDlg(const qm::AccountContext& account, QWidget* parent = nullptr);

signals:
    void aboutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row
    {
        QLabel* label = nullptr;
        QLineEdit* number = nullptr;
        QLabel* at = nullptr;
        QLineEdit* user = nullptr;
    };

    void createControls();
    void createRow(Region region, const QString& caption, int top);
    void writeControls();
    // An account under a parent account (a name with "@") has no number of its own.
    void showParentAccountLayout();
    void anchorControls();

    // The six display texts: each region's number and the account's name.
    QString m_number[RegionCount];
    QString m_userName[RegionCount];

    AnchorLayout m_layout;
    bool m_anchored = false;

    QLabel* m_banner = nullptr;
    QLabel* m_intro = nullptr;
    QGroupBox* m_numberGroup = nullptr;
    Row m_rows[RegionCount];
    QLabel* m_freeNote = nullptr;
    CFlatButton* m_link = nullptr;
    QFrame* m_separator = nullptr;
    QLabel* m_commercialNote = nullptr;
    QPushButton* m_logoButton = nullptr;
};

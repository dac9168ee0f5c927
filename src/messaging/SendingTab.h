#pragma once

#include "controls/AnchorLayout.h"
#include "messaging/MessageCost.h"
#include "messaging/MessagingContext.h"
#include "messaging/RecipientList.h"
#include "messaging/SendSequence.h"

#include <QList>
#include <QString>
#include <QWidget>

class CFlatButton;
class CRecipientEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

struct DialogUnits;

// What the SMS tab and the MMS, WAP and fax tabs share: the banner, the
// recipients and their Contacts box, the schedule, the sender ID, the row
// of buttons at the bottom with the logo, and the handlers behind them.
// Each tab adds its own controls above the Contacts box, its Send and its
// Clear. The tab reaches the main window only through its signals.
class SendingTab : public QWidget
{
    Q_OBJECT
public:
    const RecipientList& recipients() const { return m_recipients; }
    QString scheduleText() const { return m_scheduleText; }
    QString scheduleGmt() const { return m_scheduleGmt; }

    // The handlers, public so that the command line and tests see the same steps.
    virtual void onSend() = 0;
    virtual void onClear() = 0;
    // The user has put something into the message that was not sent yet.
    virtual bool hasUnsentMessage() const = 0;
    void onSelectContacts();
    void onRemoveSelected();
    void onGetStatus();
    void onAddContacts();
    void onSetSchedule();
    void onSenderId();

signals:
    // The Status tab with the tab's message type selected.
    void statusTabRequested(const QString& messageType);
    void contactsTabRequested();
    // The session expired: after the message the user logs in again.
    void loginRequested();
    void aboutRequested();

protected:
    // messageType is "SMS", "MMS", "WAP" or "Fax": the Status tab's type.
    SendingTab(const MessagingContext& context, RecipientList::Tab recipients, const QString& messageType,
        bool sendsSenderId, const QString& objectName, QWidget* parent);

    void createBanner(const DialogUnits& du, const QString& text);
    // The Contacts label at contactsTop (dialog units) and everything below it.
    void createSharedControls(const DialogUnits& du, int contactsTop);
    void connectSharedControls();
    // The shared anchors; the tab adds its own, then recordAnchors().
    void anchorSharedControls();
    void recordAnchors();
    // The shared controls in tab order, from the Contacts box to the logo.
    QList<QWidget*> sharedTabOrder() const;

    // Copies what the tab's controls hold into its fields before a handler acts.
    virtual void updateFields() { }
    void showSharedFields();
    // Clear: no recipients and no schedule; the selection set stays.
    void clearSharedFields();

    // Progress around the gateway operation, and the question before a send
    // that takes more messages than the profile's limit.
    qm::SendHooks sendHooks(const qm::MessageCost& cost);
    // The end of a send: its notice, a new login after an expired session,
    // and after success the tab cleared and the Status tab of its type.
    void finishSend(const qm::SendResult& result);

    void resizeEvent(QResizeEvent* event) override;

    MessagingContext m_context;
    RecipientList m_recipients;
    QString m_scheduleText;
    QString m_scheduleGmt;
    AnchorLayout m_layout;

    QLabel* m_banner = nullptr;
    CRecipientEdit* m_contactsBox = nullptr;
    QLabel* m_scheduleLabel = nullptr;
    QLineEdit* m_scheduleBox = nullptr;
    CFlatButton* m_scheduleButton = nullptr;
    CFlatButton* m_senderIdButton = nullptr; // none on the WAP tab
    QFrame* m_separator = nullptr;
    CFlatButton* m_addContactsButton = nullptr;
    CFlatButton* m_selectContactsButton = nullptr;
    CFlatButton* m_getStatusButton = nullptr;
    CFlatButton* m_sendButton = nullptr;
    CFlatButton* m_clearButton = nullptr;
    QPushButton* m_logoButton = nullptr;

private:
    QString m_messageType;
    bool m_sendsSenderId;
    bool m_anchored = false;
};

} // namespace qm

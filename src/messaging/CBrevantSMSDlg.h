#pragma once

#include "controls/AnchorLayout.h"
#include "messaging/RecipientList.h"
#include "messaging/SmsText.h"

#include <QWidget>

class CFlatButton;
class CRecipientEdit;
class CLimitedTextEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct SmsComposition;

// The SMS tab: the message box with live counting in the standard or Unicode
// character set, normal or flash type, recipients, schedule and sender ID,
// templates, and the send through the shared send sequence.
class CBrevantSMSDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CBrevantSMSDlg(QWidget* parent = nullptr);

    const RecipientList& recipients() const { return m_recipients; }
    QString scheduleText() const { return m_scheduleText; }
    QString scheduleGmt() const { return m_scheduleGmt; }

    // The handlers, public so that the command line and tests see the same steps.
    void onSend();
    void onClear();
    void onSelectContacts();
    void onRemoveSelected();
    void onGetStatus();
    void onAddContacts();
    void onSetSchedule();
    void onSenderId();
    void onLoadTemplate();
    void onSaveTemplate();
    void onTemplateHelp();
    void onEncodingChanged(SmsEncoding encoding);
    void recount();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectControls();
    void anchorControls();
    void updateFields();
    void showFields();
    // Algorithm of composing: counts, rewrites a cut-back box, shows a notice.
    SmsComposition compose();
    void showAbout();

    RecipientList m_recipients { RecipientList::Tab::Sms };
    SmsEncoding m_encoding = SmsEncoding::Standard;
    bool m_flash = false;
    QString m_scheduleText;
    QString m_scheduleGmt;
    int m_totalSms = 1;
    int m_charactersRemaining = 760;
    bool m_recountBusy = false;
    AnchorLayout m_layout;
    bool m_anchored = false;

    QLabel* m_banner = nullptr;
    CLimitedTextEdit* m_messageBox = nullptr;
    QLineEdit* m_totalBox = nullptr;
    QLineEdit* m_remainingBox = nullptr;
    CFlatButton* m_loadTemplateButton = nullptr;
    CFlatButton* m_saveTemplateButton = nullptr;
    CFlatButton* m_helpButton = nullptr;
    CFlatButton* m_standardSetButton = nullptr;
    CFlatButton* m_unicodeButton = nullptr;
    CFlatButton* m_standardTypeButton = nullptr;
    CFlatButton* m_flashButton = nullptr;
    CRecipientEdit* m_contactsBox = nullptr;
    QLabel* m_scheduleLabel = nullptr;
    QLineEdit* m_scheduleBox = nullptr;
    CFlatButton* m_scheduleButton = nullptr;
    CFlatButton* m_senderIdButton = nullptr;
    QFrame* m_separator = nullptr;
    CFlatButton* m_addContactsButton = nullptr;
    CFlatButton* m_selectContactsButton = nullptr;
    CFlatButton* m_getStatusButton = nullptr;
    CFlatButton* m_sendButton = nullptr;
    CFlatButton* m_clearButton = nullptr;
    QPushButton* m_logoButton = nullptr;
};

#pragma once

#include "controls/AnchorLayout.h"
#include "messaging/MediaSend.h"
#include "messaging/RecipientList.h"

#include <QWidget>

class CFlatButton;
class CLimitedTextEdit;
class CRecipientEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qm {
struct DialogUnits;
}

// What the MMS, WAP and fax tabs share: a file chosen with Browse, an
// optional text (description or sender note), recipients, schedule, sender
// ID and the send of MediaSend. The tab's MediaTab row holds what differs.
class CMediaSendDlg : public QWidget
{
    Q_OBJECT
public:
    const MediaTab& mediaTab() const { return m_tab; }
    const RecipientList& recipients() const { return m_recipients; }
    QString filePath() const { return m_filePath; }
    QString text() const { return m_text; }
    QString scheduleText() const { return m_scheduleText; }
    QString scheduleGmt() const { return m_scheduleGmt; }

    // The handlers, public so that tests see the same steps.
    void onBrowse();
    void onSend();
    void onClear();
    void onSelectContacts();
    void onRemoveSelected();
    void onGetStatus();
    void onAddContacts();
    void onSetSchedule();
    void onSenderId();
    void onTextChanged();

protected:
    CMediaSendDlg(MediaKind kind, const QString& objectName, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    // The tab's own controls above the Contacts box; returns where that box's label goes (dialog units).
    int createUpperControls(const qm::DialogUnits& du);
    void connectControls();
    void anchorControls();
    void updateFields();
    void showFields();
    void showAbout();

    const MediaTab& m_tab;
    RecipientList m_recipients;
    QString m_filePath;
    QString m_text;
    int m_charactersRemaining = 0;
    QString m_scheduleText;
    QString m_scheduleGmt;
    AnchorLayout m_layout;
    bool m_anchored = false;

    QLabel* m_banner = nullptr;
    CLimitedTextEdit* m_textBox = nullptr; // description or sender note; none on the fax tab
    QLineEdit* m_remainingBox = nullptr; // WAP only
    QLineEdit* m_fileBox = nullptr;
    CFlatButton* m_browseButton = nullptr;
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
};

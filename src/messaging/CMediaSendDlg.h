#pragma once

#include "messaging/MediaSend.h"
#include "messaging/SendingTab.h"

class CFlatButton;
namespace qm {
class CLimitedTextEdit;
}
class QLineEdit;

namespace qm {

// What the MMS, WAP and fax tabs add to every sending tab: a file chosen
// with Browse, an optional text (description or sender note), and the send
// of MediaSend. The tab's MediaTab row holds what differs between the three.
class CMediaSendDlg : public SendingTab
{
    Q_OBJECT
public:
    const MediaTab& mediaTab() const { return m_tab; }
    QString filePath() const { return m_filePath; }
    QString text() const { return m_text; }

    // The handlers, public so that tests see the same steps.
    void onBrowse();
    void onSend() override;
    void onClear() override;
    bool hasUnsentMessage() const override;
    void onTextChanged();

protected:
    CMediaSendDlg(MediaKind kind, const QString& objectName, const qm::MessagingContext& context, QWidget* parent);

private:
    void createControls();
    // The tab's own controls above the Contacts box; returns where that box's label goes (dialog units).
    int createUpperControls(const qm::DialogUnits& du);
    void connectControls();
    void anchorControls();
    void updateFields() override;
    void showFields();

    const MediaTab& m_tab;
    QString m_filePath;
    QString m_text;
    int m_charactersRemaining = 0;

    qm::CLimitedTextEdit* m_textBox = nullptr; // description or sender note; none on the fax tab
    QLineEdit* m_remainingBox = nullptr; // WAP only
    QLineEdit* m_fileBox = nullptr;
    CFlatButton* m_browseButton = nullptr;
};

} // namespace qm

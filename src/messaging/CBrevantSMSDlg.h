#pragma once

#include "messaging/SendingTab.h"
#include "messaging/SmsText.h"

class CFlatButton;
namespace qm {
class CLimitedTextEdit;
}
class QLabel;
class QLineEdit;
namespace qm {
struct SmsComposition;
}

// The SMS tab: the message box with live counting in the standard or Unicode
// character set, normal or flash type, and templates; the recipients,
// schedule and sender ID of every sending tab; the send through the shared
// send sequence.
class CBrevantSMSDlg : public qm::SendingTab
{
    Q_OBJECT
public:
    explicit CBrevantSMSDlg(const qm::MessagingContext& context, QWidget* parent = nullptr);

    // The handlers, public so that the command line and tests see the same steps.
    void onSend() override;
    void onClear() override;
    bool hasUnsentMessage() const override;
    void onLoadTemplate();
    void onSaveTemplate();
    void onTemplateHelp();
    void onEncodingChanged(qm::SmsEncoding encoding);
    void recount();
    // Replaces typographic and special characters by plain ones after the
    // user saw them; one undo step takes it back.
    void onUsePlainCharacters();

private:
    void createControls();
    void connectControls();
    void anchorControls();
    void updateFields() override;
    void showFields();
    // Algorithm of composing: counts, rewrites a cut-back box, shows a notice.
    qm::SmsComposition compose();
    // The marks in the box and the cost line under the counters.
    void showCost();

    qm::SmsEncoding m_encoding = qm::SmsEncoding::Standard;
    bool m_flash = false;
    int m_totalSms = 1;
    int m_charactersRemaining = 760;
    bool m_recountBusy = false;

    qm::CLimitedTextEdit* m_messageBox = nullptr;
    QLineEdit* m_totalBox = nullptr;
    QLineEdit* m_remainingBox = nullptr;
    QLabel* m_costLine = nullptr;
    CFlatButton* m_plainButton = nullptr;
    CFlatButton* m_loadTemplateButton = nullptr;
    CFlatButton* m_saveTemplateButton = nullptr;
    CFlatButton* m_helpButton = nullptr;
    CFlatButton* m_standardSetButton = nullptr;
    CFlatButton* m_unicodeButton = nullptr;
    CFlatButton* m_standardTypeButton = nullptr;
    CFlatButton* m_flashButton = nullptr;
};

/*
 * Builds the SMS tab and keeps its counts, marks and cost line in step with the message. A change
 * of the text runs recount, which calls compose: it reads the option buttons, lets composeSmsText
 * judge the text, writes a changed text back to the box and stores the totals. Sending and saving
 * a template also call compose first, so both use the text it returns and not the raw box.
 * m_recountBusy stops the box's own change signal from starting a second count during that
 * rewrite. The recipients, the schedule and the shared controls come from SendingTab.
 */
#include "messaging/CBrevantSMSDlg.h"

#include "base/MessageBox.h"
#include "base/Notice.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "messaging/CLoadTemplateDlg.h"
#include "messaging/CRecipientEdit.h"
#include "messaging/CSaveTemplateDlg.h"
#include "messaging/MessagingText.h"
#include "messaging/SendingTabParts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using qm::tabparts::button;
using qm::tabparts::label;

// rect is relative to parent, which is a group box for the options of this tab. The group name
// ties options together: one pair uses GroupEncoding, the other GroupType.
CFlatButton* option(QWidget* parent, const QString& caption, const char* name, const QString& group, const QRect& rect)
{
    CFlatButton* b = button(parent, caption, name, rect);
    b->setKind(CFlatButton::kRadioKind);
    b->setRadioGroup(group);
    return b;
}

QLineEdit* numberBox(QWidget* parent, const char* name, const QString& accessible, const QRect& rect)
{
    return qm::tabparts::readOnlyBox(parent, name, accessible, rect);
}

} // namespace

CBrevantSMSDlg::CBrevantSMSDlg(const qm::MessagingContext& context, QWidget* parent)
    : SendingTab(
        context, RecipientList::Tab::Sms, QStringLiteral("SMS"), true, QStringLiteral("CBrevantSMSDlg"), parent)
{
    // The order matters: connecting, counting and anchoring all use the controls made here.
    createControls();
    connectControls();
    // The dialog starts in the standard set, then counts.
    onEncodingChanged(qm::SmsEncoding::Standard);
    showFields();
    anchorControls();
}

void CBrevantSMSDlg::createControls()
{
    // Positions are given in dialog units and converted with the dialog's font, so the layout
    // follows the font size.
    const qm::DialogUnits du(font());
    resize(du.size(380, 262));

    createBanner(du, QCoreApplication::translate("CBrevantSMSDlg", "SMS Messaging"));

    QLabel* messageLabel
        = label(this, QCoreApplication::translate("CBrevantSMSDlg", "&Message:"), du.rect(7, 20, 100, 8));
    m_messageBox = new qm::CLimitedTextEdit(this, 760);
    m_messageBox->setObjectName(QStringLiteral("messageBox"));
    m_messageBox->setAccessibleName(QCoreApplication::translate("CBrevantSMSDlg", "Message"));
    m_messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the message.
    m_messageBox->setTabChangesFocus(true);
    m_messageBox->setGeometry(du.rect(7, 30, 300, 56));
    // Without this link Alt+M, from the label's text, would not reach the box.
    messageLabel->setBuddy(m_messageBox);

    label(this, QCoreApplication::translate("CBrevantSMSDlg", "Total SMS:"), du.rect(7, 91, 40, 10));
    m_totalBox = numberBox(
        this, "totalSms", QCoreApplication::translate("CBrevantSMSDlg", "Total SMS"), du.rect(48, 89, 30, 12));
    label(this, QCoreApplication::translate("CBrevantSMSDlg", "Characters remaining:"), du.rect(90, 91, 78, 10));
    m_remainingBox = numberBox(this, "charactersRemaining",
        QCoreApplication::translate("CBrevantSMSDlg", "Characters remaining"), du.rect(168, 89, 30, 12));
    m_plainButton = button(this, MessagingText::kUsePlainCharacters, "plainCharactersButton", du.rect(210, 88, 97, 14));
    m_costLine = label(this, QString(), du.rect(7, 102, 366, 9));
    m_costLine->setObjectName(QStringLiteral("costLine"));
    // Its text is its accessible name: a screen reader reads the cost itself.
    m_costLine->setAccessibleDescription(QCoreApplication::translate("CBrevantSMSDlg", "What the message costs"));
    m_costLine->setTextFormat(Qt::PlainText);

    m_loadTemplateButton = button(this, QCoreApplication::translate("CBrevantSMSDlg", "Load Template"),
        "loadTemplateButton", du.rect(313, 30, 60, 14));
    m_saveTemplateButton = button(this, QCoreApplication::translate("CBrevantSMSDlg", "Save Template"),
        "saveTemplateButton", du.rect(313, 47, 60, 14));
    m_helpButton = button(this, QStringLiteral("?"), "templateHelpButton", du.rect(313, 64, 16, 14));
    m_helpButton->setAccessibleName(QCoreApplication::translate("CBrevantSMSDlg", "Template help"));

    auto* encoding = new QGroupBox(QCoreApplication::translate("CBrevantSMSDlg", "Message Encoding:"), this);
    encoding->setGeometry(du.rect(7, 112, 200, 50));
    m_standardSetButton = option(encoding, QCoreApplication::translate("CBrevantSMSDlg", "Standard character set"),
        "standardSetButton", QStringLiteral("GroupEncoding"), du.rect(6, 10, 90, 12));
    m_unicodeButton = option(encoding, QCoreApplication::translate("CBrevantSMSDlg", "Unicode (Languages support)"),
        "unicodeButton", QStringLiteral("GroupEncoding"), du.rect(98, 10, 98, 12));
    QLabel* encodingNote = label(encoding,
        QCoreApplication::translate("CBrevantSMSDlg",
            "Select Unicode to send Chinese, Japanese, Korean, Vietnamese, Indian, Arabic and other non "
            "English character sets messages."),
        du.rect(6, 24, 190, 26));
    encodingNote->setWordWrap(true);

    auto* type = new QGroupBox(QCoreApplication::translate("CBrevantSMSDlg", "Message Type:"), this);
    type->setGeometry(du.rect(213, 112, 160, 50));
    m_standardTypeButton = option(type, QCoreApplication::translate("CBrevantSMSDlg", "Standard"), "standardTypeButton",
        QStringLiteral("GroupType"), du.rect(6, 10, 60, 12));
    m_flashButton = option(type, QCoreApplication::translate("CBrevantSMSDlg", "Flash"), "flashButton",
        QStringLiteral("GroupType"), du.rect(70, 10, 60, 12));
    QLabel* typeNote = label(type,
        QCoreApplication::translate("CBrevantSMSDlg", "Select Flash to flash the message on the mobile phone."),
        du.rect(6, 24, 150, 26));
    typeNote->setWordWrap(true);
    // setChecked does not emit clicked, so the constructor has to call onEncodingChanged itself to
    // put the starting choice into effect.
    m_standardSetButton->setChecked(true);
    m_standardTypeButton->setChecked(true);

    createSharedControls(du, 165);

    // The keyboard follows this list, not the order of creation: m_plainButton was made before the
    // template buttons but comes after them. The pairs are linked from front to back, as
    // setTabOrder needs for a chain.
    const QList<QWidget*> order = QList<QWidget*> { m_messageBox, m_loadTemplateButton, m_saveTemplateButton,
        m_helpButton, m_plainButton, m_standardSetButton, m_unicodeButton, m_standardTypeButton, m_flashButton }
        + sharedTabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CBrevantSMSDlg::connectControls()
{
    // textChanged also fires when the program sets the text, so loading a template or replacing
    // characters brings its own recount.
    connect(m_messageBox, &QPlainTextEdit::textChanged, this, &CBrevantSMSDlg::recount);
    // Goes through the button rather than calling onSend, so the key does nothing while the button
    // is disabled.
    connect(m_messageBox, &qm::CLimitedTextEdit::sendKeyPressed, m_sendButton, &QAbstractButton::animateClick);
    connect(m_loadTemplateButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onLoadTemplate);
    connect(m_saveTemplateButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSaveTemplate);
    connect(m_helpButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onTemplateHelp);
    connect(m_plainButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onUsePlainCharacters);
    // Every change of the recipients shows in the Contacts box.
    connect(m_contactsBox, &QPlainTextEdit::textChanged, this, &CBrevantSMSDlg::showCost);
    connect(
        m_standardSetButton, &QAbstractButton::clicked, this, [this] { onEncodingChanged(qm::SmsEncoding::Standard); });
    connect(m_unicodeButton, &QAbstractButton::clicked, this, [this] { onEncodingChanged(qm::SmsEncoding::Unicode); });
    connectSharedControls();
}

void CBrevantSMSDlg::anchorControls()
{
    anchorSharedControls();
    // Both edges follow the right side, so these buttons move without changing width. The message
    // box and the cost line tie only their right edge and so grow wider. recordAnchors comes after
    // the last anchor is added.
    for (QWidget* control : { m_loadTemplateButton, m_saveTemplateButton, m_helpButton }) {
        m_layout.addAnchor(control, AnchorLayout::kLeft, AnchorLayout::kRight);
        m_layout.addAnchor(control, AnchorLayout::kRight, AnchorLayout::kRight);
    }
    m_layout.addAnchor(m_messageBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_costLine, AnchorLayout::kRight, AnchorLayout::kRight);
    recordAnchors();
}

// Copies the option buttons into the members; showFields goes the other way, from members to
// boxes. Until this runs, m_encoding may still hold the choice before the last click.
void CBrevantSMSDlg::updateFields()
{
    m_encoding = m_unicodeButton->isChecked() ? qm::SmsEncoding::Unicode : qm::SmsEncoding::Standard;
    m_flash = m_flashButton->isChecked();
}

void CBrevantSMSDlg::showFields()
{
    m_totalBox->setText(QString::number(m_totalSms));
    m_remainingBox->setText(QString::number(m_charactersRemaining));
    showSharedFields();
}

// Besides returning the text and its counts, this can show a notice and rewrite the box. The
// totals it stores belong to the returned composition.
qm::SmsComposition CBrevantSMSDlg::compose()
{
    updateFields();
    qm::SmsComposition composition = qm::composeSmsText(m_messageBox->toPlainText(), m_encoding);
    if (!composition.notice.isEmpty())
        qm::messageBox(composition.notice, qm::MB_ICONSTOP);
    if (composition.boxChanged) {
        // The rewrite must not start another recount.
        const bool busy = m_recountBusy;
        m_recountBusy = true;
        m_messageBox->setPlainText(composition.box);
        // setPlainText leaves the cursor at the start; the user goes on typing at the end.
        m_messageBox->moveCursor(QTextCursor::End);
        // The former value is put back, not false: recount calls with the flag already set and
        // still needs it, while onSend and onSaveTemplate call with it clear.
        m_recountBusy = busy;
    }
    m_totalSms = composition.totalSms;
    m_charactersRemaining = composition.charactersRemaining;
    return composition;
}

// Runs on each change of the text, and also when the encoding changes or the tab is cleared. The
// flag is set around compose because that may write to the box, which would call this again.
void CBrevantSMSDlg::recount()
{
    if (m_recountBusy)
        return;
    m_recountBusy = true;
    compose();
    m_totalBox->setText(QString::number(m_totalSms));
    m_remainingBox->setText(QString::number(m_charactersRemaining));
    showCost();
    m_recountBusy = false;
}

// Also runs when only the recipients change, since their number is part of the cost. It then
// relies on m_totalSms and m_encoding from the last count.
void CBrevantSMSDlg::showCost()
{
    // Before the controls exist the first recount has nothing to show.
    if (!m_costLine)
        return;
    const QString box = m_messageBox->toPlainText();
    m_messageBox->setMarks(qm::smsMarks(box, m_encoding));
    m_costLine->setText(qm::smsCostLine(box, m_encoding, m_totalSms, qm::countNumbers(m_recipients.numbers())));
}

// Checks and asks first and edits last: the box stays as it is when there is nothing to replace,
// when the result would not fit, or when the user declines the preview.
void CBrevantSMSDlg::onUsePlainCharacters()
{
    const qm::PlainCharacters plain = qm::plainCharacters(m_messageBox->rawText());
    if (plain.changes.isEmpty()) {
        qm::messageBox(MessagingText::kNothingToReplace, qm::MB_ICONINFORMATION);
        return;
    }
    // A longer text would be cut back, and a cut cannot be undone.
    updateFields();
    // A trial on the replaced text, without touching the box. boxChanged means it would not
    // survive composing unaltered, so it is refused before the user is asked.
    const qm::SmsComposition after = qm::composeSmsText(plain.text, m_encoding);
    if (after.boxChanged || plain.text.size() > m_messageBox->inputLimit()) {
        qm::messageBox(MessagingText::kPlainTooLong, qm::MB_ICONSTOP);
        return;
    }
    if (!qm::askYesNo(qm::plainCharactersPreview(plain)))
        return;
    // One edit block, last edit first so that the earlier positions hold.
    QTextCursor cursor(m_messageBox->document());
    // The block makes all replacements a single undo step, and textChanged comes once at its end,
    // so recount sees only the finished text.
    cursor.beginEditBlock();
    // With edits at 2 and 10, each turning one character into three, doing the one at 2 first
    // would move the other to 12.
    for (auto edit = plain.edits.crbegin(); edit != plain.edits.crend(); ++edit) {
        cursor.setPosition(edit->position);
        cursor.setPosition(edit->position + edit->length, QTextCursor::KeepAnchor);
        cursor.insertText(edit->replacement);
    }
    cursor.endEditBlock();
}

// The button must already be checked when this is called: recount reads the encoding from the
// buttons, not from the parameter.
void CBrevantSMSDlg::onEncodingChanged(qm::SmsEncoding encoding)
{
    const qm::SmsCharsetSwitch change = qm::switchSmsCharacterSet(m_messageBox->toPlainText(), encoding);
    m_messageBox->setInputLimit(change.inputLimit);
    if (change.clearBox) {
        if (!change.notice.isEmpty())
            qm::messageBox(change.notice, qm::MB_ICONSTOP);
        m_messageBox->clear();
    }
    // Needed even when the text stays, because the same text can count differently in the new set
    // and no textChanged has reported that.
    recount();
}

void CBrevantSMSDlg::onSend()
{
    const qm::SmsComposition composition = compose();
    // An empty text means either that nothing was typed or that the text was refused; refusal
    // tells which, and its words are shown if there are any.
    if (composition.text.isEmpty()) {
        qm::messageBox(
            composition.refusal.isEmpty() ? MessagingText::kNoSmsMessage : composition.refusal, qm::MB_ICONSTOP);
        return;
    }
    qm::Notices refusals;
    // The balance is looked at only once the recipients have passed, so a failed recipient check
    // is shown without it.
    if (!m_recipients.checkForSend(refusals) || !qm::checkBalance(m_context.zeroBalance, refusals)) {
        qm::showNotices(refusals);
        return;
    }
    // Taken from the composition about to be sent, with the SMS count and the number of recipients
    // kept apart: a text of 2 SMS to 3 numbers gives 2 and 3.
    const qm::MessageCost cost { composition.totalSms, qm::countNumbers(m_recipients.numbers()) };
    finishSend(qm::sendMessage(qm::smsRequest(composition.text, m_flash, m_recipients.numbers(), m_scheduleText,
                                   m_scheduleGmt, m_context.account.settings.keptSenderPhoneNumber()),
        m_context.account.session, m_context.account.status, sendHooks(cost)));
}

void CBrevantSMSDlg::onClear()
{
    updateFields();
    m_messageBox->clear();
    clearSharedFields();
    showFields();
    // Comes last, when the message and the shared fields are both cleared, so that counts and cost
    // are worked out from the final state.
    recount();
}

// Only the message counts; recipients entered without any text are not reported as unsent.
bool CBrevantSMSDlg::hasUnsentMessage() const
{
    return !m_messageBox->toPlainText().isEmpty();
}

void CBrevantSMSDlg::onLoadTemplate()
{
    CLoadTemplateDlg dialog(m_context.account.settings.getTemplatesFolder(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replaces the whole message. The change signal then recounts it, so a template too long for
    // the current encoding is handled as typed text is.
    m_messageBox->setPlainText(qm::plainLineBreaks(dialog.messageText()));
    // Loaded before the box is filled, because the box's change signal runs showCost, which counts
    // the numbers in m_recipients.
    m_recipients.loadTemplate(dialog.contactsText());
    m_contactsBox->setPlainText(m_recipients.text());
}

// Saves the composed text, which can differ from what was typed, and refuses an empty one with the
// same messages as onSend.
void CBrevantSMSDlg::onSaveTemplate()
{
    const qm::SmsComposition composition = compose();
    if (composition.text.isEmpty()) {
        qm::messageBox(
            composition.refusal.isEmpty() ? MessagingText::kNoSmsMessage : composition.refusal, qm::MB_ICONSTOP);
        return;
    }
    CSaveTemplateDlg dialog(
        m_context.account.settings.getTemplatesFolder(), m_recipients.text(), composition.text, this);
    dialog.exec();
}

void CBrevantSMSDlg::onTemplateHelp()
{
    qm::messageBox(MessagingText::kTemplateHelp, qm::MB_ICONINFORMATION);
}

#include "messaging/CBrevantSMSDlg.h"

#include "addressbook/CSelectContactsDlg.h"
#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "base/MessageBox.h"
#include "base/Progress.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "messaging/CLoadTemplateDlg.h"
#include "messaging/CRecipientEdit.h"
#include "messaging/CSaveTemplateDlg.h"
#include "messaging/CSenderIdDlg.h"
#include "messaging/MessagingText.h"
#include "messaging/SendSequence.h"
#include "messaging/SendingTabParts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using qm::tabparts::button;
using qm::tabparts::label;
using qm::tabparts::mainWindow;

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

CBrevantSMSDlg::CBrevantSMSDlg(QWidget* parent) : QWidget(parent), m_scheduleText(MessagingText::kSendMessageNow)
{
    setObjectName(QStringLiteral("CBrevantSMSDlg"));
    createControls();
    connectControls();
    // The dialog starts in the standard set, then counts.
    onEncodingChanged(SmsEncoding::Standard);
    showFields();
    anchorControls();
}

void CBrevantSMSDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(380, 262));

    m_banner = label(this, QStringLiteral("SMS Messaging"), du.rect(7, 2, 366, 16));
    m_banner->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = m_banner->font();
    bannerFont.setBold(true);
    m_banner->setFont(bannerFont);

    QLabel* messageLabel = label(this, QStringLiteral("&Message:"), du.rect(7, 20, 100, 8));
    m_messageBox = new CLimitedTextEdit(this, 760);
    m_messageBox->setObjectName(QStringLiteral("messageBox"));
    m_messageBox->setAccessibleName(QStringLiteral("Message"));
    m_messageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_messageBox->setTabChangesFocus(true);
    m_messageBox->setGeometry(du.rect(7, 30, 300, 62));
    messageLabel->setBuddy(m_messageBox);

    label(this, QStringLiteral("Total SMS:"), du.rect(7, 97, 40, 10));
    m_totalBox = numberBox(this, "totalSms", QStringLiteral("Total SMS"), du.rect(48, 95, 30, 12));
    label(this, QStringLiteral("Characters remaining:"), du.rect(90, 97, 78, 10));
    m_remainingBox
        = numberBox(this, "charactersRemaining", QStringLiteral("Characters remaining"), du.rect(168, 95, 30, 12));

    m_loadTemplateButton
        = button(this, QStringLiteral("Load Template"), "loadTemplateButton", du.rect(313, 30, 60, 14));
    m_saveTemplateButton
        = button(this, QStringLiteral("Save Template"), "saveTemplateButton", du.rect(313, 47, 60, 14));
    m_helpButton = button(this, QStringLiteral("?"), "templateHelpButton", du.rect(313, 64, 16, 14));
    m_helpButton->setAccessibleName(QStringLiteral("Template help"));

    auto* encoding = new QGroupBox(QStringLiteral("Message Encoding:"), this);
    encoding->setGeometry(du.rect(7, 110, 200, 52));
    m_standardSetButton = option(encoding, QStringLiteral("Standard character set"), "standardSetButton",
        QStringLiteral("GroupEncoding"), du.rect(6, 10, 90, 12));
    m_unicodeButton = option(encoding, QStringLiteral("Unicode (Languages support)"), "unicodeButton",
        QStringLiteral("GroupEncoding"), du.rect(98, 10, 98, 12));
    QLabel* encodingNote = label(encoding,
        QStringLiteral("Select Unicode to send Chinese, Japanese, Korean, Vietnamese, Indian, Arabic and other non "
                       "English character sets messages."),
        du.rect(6, 24, 190, 26));
    encodingNote->setWordWrap(true);

    auto* type = new QGroupBox(QStringLiteral("Message Type:"), this);
    type->setGeometry(du.rect(213, 110, 160, 52));
    m_standardTypeButton = option(
        type, QStringLiteral("Standard"), "standardTypeButton", QStringLiteral("GroupType"), du.rect(6, 10, 60, 12));
    m_flashButton
        = option(type, QStringLiteral("Flash"), "flashButton", QStringLiteral("GroupType"), du.rect(70, 10, 60, 12));
    QLabel* typeNote = label(
        type, QStringLiteral("Select Flash to flash the message on the mobile phone."), du.rect(6, 24, 150, 26));
    typeNote->setWordWrap(true);
    m_standardSetButton->setChecked(true);
    m_standardTypeButton->setChecked(true);

    QLabel* contactsLabel = label(this, MessagingText::kContactsLabel, du.rect(7, 165, 366, 8));
    m_contactsBox = new CRecipientEdit(this);
    m_contactsBox->setObjectName(QStringLiteral("contactsBox"));
    m_contactsBox->setAccessibleName(QStringLiteral("Contacts"));
    m_contactsBox->setGeometry(du.rect(7, 175, 366, 36));
    contactsLabel->setBuddy(m_contactsBox);

    m_scheduleLabel = label(this, QStringLiteral("Schedule messages to be sent at:"), du.rect(7, 217, 110, 10));
    m_scheduleBox
        = numberBox(this, "scheduleBox", QStringLiteral("Schedule messages to be sent at"), du.rect(118, 215, 90, 12));
    m_scheduleButton = button(this, QStringLiteral("Set Date/Time"), "scheduleButton", du.rect(212, 214, 60, 14));
    m_senderIdButton = button(this, QStringLiteral("Sender ID"), "senderIdButton", du.rect(276, 214, 50, 14));

    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(du.rect(7, 232, 366, 2));

    m_addContactsButton
        = button(this, QStringLiteral("&Add / Import Contacts"), "addContactsButton", du.rect(7, 240, 72, 14));
    m_selectContactsButton
        = button(this, QStringLiteral("&Select Contacts..."), "selectContactsButton", du.rect(82, 240, 62, 14));
    m_getStatusButton = button(this, QStringLiteral("&Get Status"), "getStatusButton", du.rect(147, 240, 46, 14));
    m_sendButton = qm::tabparts::sendButton(this, du.rect(196, 240, 46, 14));
    m_clearButton = button(this, QStringLiteral("Clear"), "clearButton", du.rect(245, 240, 40, 14));

    m_logoButton = qm::tabparts::logoButton(this, du.rect(310, 236, 64, 22), du.size(60, 18));

    QWidget* order[] = { m_messageBox, m_loadTemplateButton, m_saveTemplateButton, m_helpButton, m_standardSetButton,
        m_unicodeButton, m_standardTypeButton, m_flashButton, m_contactsBox, m_scheduleButton, m_senderIdButton,
        m_addContactsButton, m_selectContactsButton, m_getStatusButton, m_sendButton, m_clearButton, m_logoButton };
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CBrevantSMSDlg::connectControls()
{
    connect(m_messageBox, &QPlainTextEdit::textChanged, this, &CBrevantSMSDlg::recount);
    connect(m_loadTemplateButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onLoadTemplate);
    connect(m_saveTemplateButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSaveTemplate);
    connect(m_helpButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onTemplateHelp);
    connect(m_standardSetButton, &QAbstractButton::clicked, this, [this] { onEncodingChanged(SmsEncoding::Standard); });
    connect(m_unicodeButton, &QAbstractButton::clicked, this, [this] { onEncodingChanged(SmsEncoding::Unicode); });
    connect(m_contactsBox, &CRecipientEdit::deletePressed, this, &CBrevantSMSDlg::onRemoveSelected);
    connect(m_scheduleButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSetSchedule);
    connect(m_senderIdButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSenderId);
    connect(m_addContactsButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onAddContacts);
    connect(m_selectContactsButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSelectContacts);
    connect(m_getStatusButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onGetStatus);
    connect(m_sendButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onSend);
    connect(m_clearButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::onClear);
    connect(m_logoButton, &QAbstractButton::clicked, this, &CBrevantSMSDlg::showAbout);
}

void CBrevantSMSDlg::anchorControls()
{
    m_layout.attach(this);
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_addContactsButton, m_selectContactsButton, m_getStatusButton, m_sendButton,
            m_clearButton, m_separator, m_scheduleLabel, m_scheduleBox, m_scheduleButton, m_senderIdButton }) {
        m_layout.addAnchor(control, AnchorLayout::kTop, AnchorLayout::kBottom);
        m_layout.addAnchor(control, AnchorLayout::kBottom, AnchorLayout::kBottom);
    }
    for (QWidget* control :
        std::initializer_list<QWidget*> { m_logoButton, m_loadTemplateButton, m_saveTemplateButton, m_helpButton }) {
        m_layout.addAnchor(control, AnchorLayout::kLeft, AnchorLayout::kRight);
        m_layout.addAnchor(control, AnchorLayout::kRight, AnchorLayout::kRight);
    }
    m_layout.addAnchor(m_logoButton, AnchorLayout::kTop, AnchorLayout::kBottom);
    m_layout.addAnchor(m_logoButton, AnchorLayout::kBottom, AnchorLayout::kBottom);
    m_layout.addAnchor(m_banner, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_messageBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kBottom, AnchorLayout::kBottom);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CBrevantSMSDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_anchored)
        m_layout.resize(width(), height());
}

void CBrevantSMSDlg::updateFields()
{
    m_encoding = m_unicodeButton->isChecked() ? SmsEncoding::Unicode : SmsEncoding::Standard;
    m_flash = m_flashButton->isChecked();
}

void CBrevantSMSDlg::showFields()
{
    m_totalBox->setText(QString::number(m_totalSms));
    m_remainingBox->setText(QString::number(m_charactersRemaining));
    m_contactsBox->setPlainText(m_recipients.text());
    m_scheduleBox->setText(m_scheduleText);
}

SmsComposition CBrevantSMSDlg::compose()
{
    updateFields();
    SmsComposition composition = composeSmsText(m_messageBox->toPlainText(), m_encoding);
    if (!composition.notice.isEmpty())
        qm::messageBox(composition.notice, qm::MB_ICONSTOP);
    if (composition.boxChanged) {
        // The rewrite must not start another recount.
        const bool busy = m_recountBusy;
        m_recountBusy = true;
        m_messageBox->setPlainText(composition.box);
        m_messageBox->moveCursor(QTextCursor::End);
        m_recountBusy = busy;
    }
    m_totalSms = composition.totalSms;
    m_charactersRemaining = composition.charactersRemaining;
    return composition;
}

void CBrevantSMSDlg::recount()
{
    if (m_recountBusy)
        return;
    m_recountBusy = true;
    compose();
    m_totalBox->setText(QString::number(m_totalSms));
    m_remainingBox->setText(QString::number(m_charactersRemaining));
    m_recountBusy = false;
}

void CBrevantSMSDlg::onEncodingChanged(SmsEncoding encoding)
{
    const SmsCharsetSwitch change = switchSmsCharacterSet(m_messageBox->toPlainText(), encoding);
    m_messageBox->setInputLimit(change.inputLimit);
    if (change.clearBox) {
        if (!change.notice.isEmpty())
            qm::messageBox(change.notice, qm::MB_ICONSTOP);
        m_messageBox->clear();
    }
    recount();
}

void CBrevantSMSDlg::onSend()
{
    const SmsComposition composition = compose();
    if (composition.text.isEmpty()) {
        qm::messageBox(
            composition.refusal.isEmpty() ? MessagingText::kNoSmsMessage : composition.refusal, qm::MB_ICONSTOP);
        return;
    }
    if (!m_recipients.checkForSend())
        return;
    CBrevantApp* app = theApp();
    if (!app || !checkBalance(app->zeroBalance()))
        return;

    SendHooks hooks;
    hooks.showProgress = [this] { qm::showProgress(QString(), this); };
    hooks.hideProgress = [] { qm::hideProgress(); };
    hooks.relogin = [] {
        CLoginDlg login;
        login.exec();
    };
    const SendResult result = sendMessage(smsRequest(composition.text, m_flash, m_recipients.numbers(), m_scheduleText,
                                              m_scheduleGmt, app->keptSenderPhoneNumber()),
        app->session(), app->status(), hooks);
    if (result.outcome == SendResult::Outcome::Sent) {
        onClear();
        onGetStatus();
    }
}

void CBrevantSMSDlg::onClear()
{
    updateFields();
    m_messageBox->clear();
    m_recipients.clear();
    m_scheduleText = MessagingText::kSendMessageNow;
    showFields();
    recount();
}

void CBrevantSMSDlg::onSelectContacts()
{
    qm::tabparts::selectRecipients(m_recipients, m_contactsBox, this);
}

void CBrevantSMSDlg::onRemoveSelected()
{
    updateFields();
    qm::tabparts::removeSelectedRecipients(m_recipients, m_contactsBox);
}

void CBrevantSMSDlg::onGetStatus()
{
    if (CBrevantDlg* window = mainWindow())
        window->showStatusTab(QStringLiteral("SMS"));
}

void CBrevantSMSDlg::onAddContacts()
{
    if (CBrevantDlg* window = mainWindow())
        window->showContactsTab();
}

void CBrevantSMSDlg::onSetSchedule()
{
    qm::tabparts::chooseSchedule(this, m_scheduleText, m_scheduleGmt, m_scheduleBox);
}

void CBrevantSMSDlg::onSenderId()
{
    CSenderIdDlg dialog;
    dialog.exec();
}

void CBrevantSMSDlg::onLoadTemplate()
{
    CLoadTemplateDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_messageBox->setPlainText(qm::plainLineBreaks(dialog.messageText()));
    m_recipients.loadTemplate(dialog.contactsText());
    m_contactsBox->setPlainText(m_recipients.text());
}

void CBrevantSMSDlg::onSaveTemplate()
{
    const SmsComposition composition = compose();
    if (composition.text.isEmpty()) {
        qm::messageBox(
            composition.refusal.isEmpty() ? MessagingText::kNoSmsMessage : composition.refusal, qm::MB_ICONSTOP);
        return;
    }
    CSaveTemplateDlg dialog(m_recipients.text(), composition.text, this);
    dialog.exec();
}

void CBrevantSMSDlg::onTemplateHelp()
{
    qm::messageBox(MessagingText::kTemplateHelp, qm::MB_ICONINFORMATION);
}

void CBrevantSMSDlg::showAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

#include "messaging/SendingTab.h"

#include "addressbook/AddressBook.h"
#include "addressbook/CSelectContactsDlg.h"
#include "base/MessageBox.h"
#include "base/Notice.h"
#include "base/Progress.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/PageButtons.h"
#include "messaging/CRecipientEdit.h"
#include "messaging/CScheduleDlg.h"
#include "messaging/CSenderIdDlg.h"
#include "messaging/MessagingText.h"
#include "messaging/SendingTabParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

namespace qm {

using tabparts::button;
using tabparts::label;

SendingTab::SendingTab(const MessagingContext& context, RecipientList::Tab recipients, const QString& messageType,
    bool sendsSenderId, const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_recipients(recipients)
    , m_scheduleText(MessagingText::kSendMessageNow)
    , m_messageType(messageType)
    , m_sendsSenderId(sendsSenderId)
{
    setObjectName(objectName);
}

void SendingTab::createBanner(const DialogUnits& du, const QString& text)
{
    m_banner = label(this, text, du.rect(7, 2, 366, 16));
    m_banner->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = m_banner->font();
    bannerFont.setBold(true);
    m_banner->setFont(bannerFont);
}

void SendingTab::createSharedControls(const DialogUnits& du, int contactsTop)
{
    QLabel* contactsLabel = label(this, MessagingText::kContactsLabel, du.rect(7, contactsTop, 366, 8));
    m_contactsBox = new CRecipientEdit(this);
    m_contactsBox->setObjectName(QStringLiteral("contactsBox"));
    m_contactsBox->setAccessibleName(QCoreApplication::translate("SendingTab", "Contacts"));
    m_contactsBox->setGeometry(du.rect(7, contactsTop + 10, 366, 201 - contactsTop));
    contactsLabel->setBuddy(m_contactsBox);

    m_scheduleLabel = label(
        this, QCoreApplication::translate("SendingTab", "Schedule messages to be sent at:"), du.rect(7, 217, 110, 10));
    m_scheduleBox = tabparts::readOnlyBox(this, "scheduleBox",
        QCoreApplication::translate("SendingTab", "Schedule messages to be sent at"), du.rect(118, 215, 90, 12));
    m_scheduleButton = button(
        this, QCoreApplication::translate("SendingTab", "Set Date/Time"), "scheduleButton", du.rect(212, 214, 60, 14));
    if (m_sendsSenderId)
        m_senderIdButton = button(
            this, QCoreApplication::translate("SendingTab", "Sender ID"), "senderIdButton", du.rect(276, 214, 50, 14));

    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(du.rect(7, 232, 366, 2));

    m_addContactsButton = button(this, QCoreApplication::translate("SendingTab", "&Add / Import Contacts"),
        "addContactsButton", du.rect(7, 240, 72, 14));
    m_selectContactsButton = button(this, QCoreApplication::translate("SendingTab", "&Select Contacts..."),
        "selectContactsButton", du.rect(82, 240, 62, 14));
    m_getStatusButton = button(
        this, QCoreApplication::translate("SendingTab", "&Get Status"), "getStatusButton", du.rect(147, 240, 46, 14));
    m_sendButton = tabparts::sendButton(this, du.rect(196, 240, 46, 14));
    m_clearButton
        = button(this, QCoreApplication::translate("SendingTab", "Clear"), "clearButton", du.rect(245, 240, 40, 14));
    m_logoButton = makeLogoButton(this, du.rect(310, 236, 64, 22), du.size(60, 18));
}

QList<QWidget*> SendingTab::sharedTabOrder() const
{
    QList<QWidget*> order { m_contactsBox, m_scheduleButton };
    if (m_senderIdButton)
        order << m_senderIdButton;
    order << m_addContactsButton << m_selectContactsButton << m_getStatusButton << m_sendButton << m_clearButton
          << m_logoButton;
    return order;
}

void SendingTab::connectSharedControls()
{
    connect(m_contactsBox, &CRecipientEdit::deletePressed, this, &SendingTab::onRemoveSelected);
    connect(m_scheduleButton, &QAbstractButton::clicked, this, &SendingTab::onSetSchedule);
    if (m_senderIdButton)
        connect(m_senderIdButton, &QAbstractButton::clicked, this, &SendingTab::onSenderId);
    connect(m_addContactsButton, &QAbstractButton::clicked, this, &SendingTab::onAddContacts);
    connect(m_selectContactsButton, &QAbstractButton::clicked, this, &SendingTab::onSelectContacts);
    connect(m_getStatusButton, &QAbstractButton::clicked, this, &SendingTab::onGetStatus);
    connect(m_sendButton, &QAbstractButton::clicked, this, [this] { onSend(); });
    connect(m_clearButton, &QAbstractButton::clicked, this, [this] { onClear(); });
    connect(m_logoButton, &QAbstractButton::clicked, this, &SendingTab::aboutRequested);
}

void SendingTab::anchorSharedControls()
{
    m_layout.attach(this);
    QList<QWidget*> bottom { m_addContactsButton, m_selectContactsButton, m_getStatusButton, m_sendButton,
        m_clearButton, m_separator, m_scheduleLabel, m_scheduleBox, m_scheduleButton };
    if (m_senderIdButton)
        bottom << m_senderIdButton;
    for (QWidget* control : std::as_const(bottom)) {
        m_layout.addAnchor(control, AnchorLayout::kTop, AnchorLayout::kBottom);
        m_layout.addAnchor(control, AnchorLayout::kBottom, AnchorLayout::kBottom);
    }
    m_layout.addCornerAnchors(m_logoButton);
    m_layout.addAnchor(m_banner, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kBottom, AnchorLayout::kBottom);
}

void SendingTab::recordAnchors()
{
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void SendingTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_anchored)
        m_layout.resize(width(), height());
}

void SendingTab::showSharedFields()
{
    m_contactsBox->setPlainText(m_recipients.text());
    m_scheduleBox->setText(m_scheduleText);
}

void SendingTab::clearSharedFields()
{
    m_recipients.clear();
    m_scheduleText = MessagingText::kSendMessageNow;
}

void SendingTab::onSelectContacts()
{
    // The selection dialog works on the tab's selection set; the box then
    // shows what it gives, and the bad-number message comes after.
    m_recipients.clear();
    CSelectContactsDlg dialog(m_context.addressBook, m_recipients.selection(), m_recipients.contactKind(), this);
    dialog.exec();
    const QString badNumbers = m_recipients.rebuild(m_context.addressBook.contacts);
    m_contactsBox->setPlainText(m_recipients.text());
    if (!badNumbers.isEmpty())
        messageBox(badNumbers, MB_ICONSTOP);
}

void SendingTab::onRemoveSelected()
{
    updateFields();
    const QTextCursor cursor = m_contactsBox->textCursor();
    if (!cursor.hasSelection())
        return;
    Notices notices;
    const RecipientList::RemoveResult result = m_recipients.removeSelected(
        cursor.selectionStart(), cursor.selectionEnd(), m_context.addressBook.contacts, askYesNo, notices);
    showNotices(notices);
    if (result == RecipientList::RemoveResult::Removed)
        m_contactsBox->setPlainText(m_recipients.text());
}

void SendingTab::onGetStatus()
{
    emit statusTabRequested(m_messageType);
}

void SendingTab::onAddContacts()
{
    emit contactsTabRequested();
}

void SendingTab::onSetSchedule()
{
    CScheduleDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_scheduleText = dialog.localText();
    m_scheduleGmt = dialog.gmtText();
    m_scheduleBox->setText(m_scheduleText);
}

void SendingTab::onSenderId()
{
    CSenderIdDlg dialog(m_context.account.settings);
    dialog.exec();
}

qm::SendHooks SendingTab::sendHooks(const qm::MessageCost& cost)
{
    qm::SendHooks hooks;
    hooks.showProgress = [this] { showProgress(QString(), this); };
    hooks.hideProgress = [] { hideProgress(); };
    const int limit = m_context.account.settings.largeSendLimit();
    hooks.confirm = [cost, limit] {
        const std::optional<QString> question = largeSendQuestion(cost, limit);
        return !question || askYesNo(*question);
    };
    return hooks;
}

void SendingTab::finishSend(const qm::SendResult& result)
{
    // A send the user called off has nothing more to tell.
    if (!result.notice.text.isEmpty())
        showNotice(result.notice);
    showNotices(result.historyNotices);
    if (result.outcome == qm::SendResult::Outcome::SessionExpired)
        emit loginRequested();
    if (result.outcome == qm::SendResult::Outcome::Sent) {
        onClear();
        onGetStatus();
    }
}

} // namespace qm

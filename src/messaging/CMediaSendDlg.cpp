#include "messaging/CMediaSendDlg.h"

#include "addressbook/CSelectContactsDlg.h"
#include "app/CAboutDlg.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "base/MessageBox.h"
#include "base/Progress.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "messaging/CRecipientEdit.h"
#include "messaging/CSenderIdDlg.h"
#include "messaging/FileChooser.h"
#include "messaging/MessagingText.h"
#include "messaging/SendingTabParts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qm::tabparts;

namespace {

QString bannerText(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Mms:
        return QStringLiteral("MMS Messaging");
    case MediaKind::Wap:
        return QStringLiteral("WAP Messaging");
    case MediaKind::Fax:
        break;
    }
    return QStringLiteral("Fax Messaging");
}

} // namespace

CMediaSendDlg::CMediaSendDlg(MediaKind kind, const QString& objectName, QWidget* parent)
    : QWidget(parent)
    , m_tab(::mediaTab(kind))
    , m_recipients(m_tab.recipients)
    , m_charactersRemaining(m_tab.boxLimit)
    , m_scheduleText(MessagingText::kSendMessageNow)
{
    setObjectName(objectName);
    createControls();
    connectControls();
    showFields();
    anchorControls();
}

int CMediaSendDlg::createUpperControls(const qm::DialogUnits& du)
{
    const auto fileRow = [this, &du](const QString& caption, int y) {
        QLabel* fileLabel = label(this, caption, du.rect(7, y + 2, 44, 8));
        m_fileBox = readOnlyBox(this, "fileBox", QString(caption).remove(QLatin1Char(':')), du.rect(52, y, 250, 12));
        fileLabel->setBuddy(m_fileBox);
        m_browseButton = button(this, QStringLiteral("&Browse..."), "browseButton", du.rect(306, y - 1, 50, 14));
    };
    const auto textBox = [this, &du](const QString& caption, const char* name, int height) {
        QLabel* textLabel = label(this, caption, du.rect(7, 20, 100, 8));
        m_textBox = new CLimitedTextEdit(this, m_tab.boxLimit);
        m_textBox->setObjectName(QLatin1String(name));
        m_textBox->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
        m_textBox->setTabChangesFocus(true);
        m_textBox->setGeometry(du.rect(7, 30, 366, height));
        textLabel->setBuddy(m_textBox);
    };

    switch (m_tab.kind) {
    case MediaKind::Mms:
        textBox(QStringLiteral("Description:"), "descriptionBox", 52);
        m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fileRow(QStringLiteral("Source File:"), 88);
        return 108;
    case MediaKind::Wap:
        textBox(QStringLiteral("Sender Note:"), "senderNoteBox", 30);
        m_remainingBox
            = readOnlyBox(this, "charactersRemaining", QStringLiteral("Characters remaining"), du.rect(7, 64, 24, 12));
        label(this, QStringLiteral("Characters remaining"), du.rect(34, 66, 90, 8));
        fileRow(QStringLiteral("Source File:"), 84);
        return 104;
    case MediaKind::Fax:
        break;
    }
    fileRow(QStringLiteral("Fax File:"), 24);
    return 44;
}

void CMediaSendDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(380, 262));

    m_banner = label(this, bannerText(m_tab.kind), du.rect(7, 2, 366, 16));
    m_banner->setObjectName(QStringLiteral("banner"));
    QFont bannerFont = m_banner->font();
    bannerFont.setBold(true);
    m_banner->setFont(bannerFont);

    const int contactsTop = createUpperControls(du);
    QLabel* contactsLabel = label(this, MessagingText::kContactsLabel, du.rect(7, contactsTop, 366, 8));
    m_contactsBox = new CRecipientEdit(this);
    m_contactsBox->setObjectName(QStringLiteral("contactsBox"));
    m_contactsBox->setAccessibleName(QStringLiteral("Contacts"));
    m_contactsBox->setGeometry(du.rect(7, contactsTop + 10, 366, 201 - contactsTop));
    contactsLabel->setBuddy(m_contactsBox);

    m_scheduleLabel = label(this, QStringLiteral("Schedule messages to be sent at:"), du.rect(7, 217, 110, 10));
    m_scheduleBox = readOnlyBox(
        this, "scheduleBox", QStringLiteral("Schedule messages to be sent at"), du.rect(118, 215, 90, 12));
    m_scheduleButton = button(this, QStringLiteral("Set Date/Time"), "scheduleButton", du.rect(212, 214, 60, 14));
    if (m_tab.sendsSenderId)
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
    m_sendButton = sendButton(this, du.rect(196, 240, 46, 14));
    m_clearButton = button(this, QStringLiteral("Clear"), "clearButton", du.rect(245, 240, 40, 14));
    m_logoButton = logoButton(this, du.rect(310, 236, 64, 22), du.size(60, 18));

    QList<QWidget*> order;
    if (m_textBox)
        order << m_textBox;
    order << m_browseButton << m_contactsBox << m_scheduleButton;
    if (m_senderIdButton)
        order << m_senderIdButton;
    order << m_addContactsButton << m_selectContactsButton << m_getStatusButton << m_sendButton << m_clearButton
          << m_logoButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CMediaSendDlg::connectControls()
{
    if (m_textBox)
        connect(m_textBox, &QPlainTextEdit::textChanged, this, &CMediaSendDlg::onTextChanged);
    connect(m_browseButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onBrowse);
    connect(m_contactsBox, &CRecipientEdit::deletePressed, this, &CMediaSendDlg::onRemoveSelected);
    connect(m_scheduleButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onSetSchedule);
    if (m_senderIdButton)
        connect(m_senderIdButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onSenderId);
    connect(m_addContactsButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onAddContacts);
    connect(m_selectContactsButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onSelectContacts);
    connect(m_getStatusButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onGetStatus);
    connect(m_sendButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onSend);
    connect(m_clearButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onClear);
    connect(m_logoButton, &QAbstractButton::clicked, this, &CMediaSendDlg::showAbout);
}

void CMediaSendDlg::anchorControls()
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
    if (m_textBox)
        m_layout.addAnchor(m_textBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kRight, AnchorLayout::kRight);
    m_layout.addAnchor(m_contactsBox, AnchorLayout::kBottom, AnchorLayout::kBottom);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CMediaSendDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_anchored)
        m_layout.resize(width(), height());
}

void CMediaSendDlg::updateFields()
{
    if (m_textBox)
        m_text = m_textBox->toPlainText();
}

void CMediaSendDlg::showFields()
{
    m_fileBox->setText(m_filePath);
    if (m_textBox && m_textBox->toPlainText() != m_text)
        m_textBox->setPlainText(m_text);
    if (m_remainingBox)
        m_remainingBox->setText(QString::number(m_charactersRemaining));
    m_contactsBox->setPlainText(m_recipients.text());
    m_scheduleBox->setText(m_scheduleText);
}

void CMediaSendDlg::onTextChanged()
{
    updateFields();
    if (!m_remainingBox)
        return;
    m_charactersRemaining = m_tab.boxLimit - int(m_text.size());
    m_remainingBox->setText(QString::number(m_charactersRemaining));
}

void CMediaSendDlg::onBrowse()
{
    // A description typed before Browse survives it.
    updateFields();
    const std::optional<QString> chosen = qm::chooseFile(this);
    if (!chosen)
        return;
    m_filePath = *chosen;
    showFields();
}

void CMediaSendDlg::onSend()
{
    updateFields();
    CBrevantApp* app = theApp();
    if (!app)
        return;
    MediaMessage message;
    message.filePath = m_filePath;
    message.text = m_text;
    message.scheduleText = m_scheduleText;
    message.scheduleGmt = m_scheduleGmt;
    message.senderId = app->keptSenderPhoneNumber();

    SendHooks hooks;
    hooks.showProgress = [this] { qm::showProgress(QString(), this); };
    hooks.hideProgress = [] { qm::hideProgress(); };
    hooks.relogin = [] {
        CLoginDlg login;
        login.exec();
    };
    const std::optional<SendResult> result
        = sendMedia(m_tab, message, m_recipients, app->zeroBalance(), app->session(), app->status(), hooks);
    if (result && result->outcome == SendResult::Outcome::Sent) {
        onClear();
        onGetStatus();
    }
}

void CMediaSendDlg::onClear()
{
    updateFields();
    m_filePath.clear();
    m_text.clear();
    m_recipients.clear();
    m_scheduleText = MessagingText::kSendMessageNow;
    m_charactersRemaining = m_tab.boxLimit;
    showFields();
}

void CMediaSendDlg::onSelectContacts()
{
    qm::tabparts::selectRecipients(m_recipients, m_contactsBox, this);
}

void CMediaSendDlg::onRemoveSelected()
{
    updateFields();
    qm::tabparts::removeSelectedRecipients(m_recipients, m_contactsBox);
}

void CMediaSendDlg::onGetStatus()
{
    if (CBrevantDlg* window = mainWindow())
        window->showStatusTab(m_tab.type);
}

void CMediaSendDlg::onAddContacts()
{
    if (CBrevantDlg* window = mainWindow())
        window->showContactsTab();
}

void CMediaSendDlg::onSetSchedule()
{
    qm::tabparts::chooseSchedule(this, m_scheduleText, m_scheduleGmt, m_scheduleBox);
}

void CMediaSendDlg::onSenderId()
{
    CSenderIdDlg dialog;
    dialog.exec();
}

void CMediaSendDlg::showAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

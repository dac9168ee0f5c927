#include "messaging/CMediaSendDlg.h"

#include "base/Notice.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "messaging/FileChooser.h"
#include "messaging/MessagingText.h"
#include "messaging/SendingTabParts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace qm {

using namespace qm::tabparts;

namespace {

QString bannerText(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Mms:
        return QCoreApplication::translate("CMediaSendDlg", "MMS Messaging");
    case MediaKind::Wap:
        return QCoreApplication::translate("CMediaSendDlg", "WAP Messaging");
    case MediaKind::Fax:
        break;
    }
    return QCoreApplication::translate("CMediaSendDlg", "Fax Messaging");
}

} // namespace

CMediaSendDlg::CMediaSendDlg(
    MediaKind kind, const QString& objectName, const qm::MessagingContext& context, QWidget* parent)
    : SendingTab(context, qm::mediaTab(kind).recipients, qm::mediaTab(kind).type, qm::mediaTab(kind).sendsSenderId,
        objectName, parent)
    , m_tab(qm::mediaTab(kind))
    , m_charactersRemaining(m_tab.boxLimit)
{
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
        m_browseButton = button(this, QCoreApplication::translate("CMediaSendDlg", "&Browse..."), "browseButton",
            du.rect(306, y - 1, 50, 14));
    };
    const auto textBox = [this, &du](const QString& caption, const char* name, int height) {
        QLabel* textLabel = label(this, caption, du.rect(7, 20, 100, 8));
        m_textBox = new qm::CLimitedTextEdit(this, m_tab.boxLimit);
        m_textBox->setObjectName(QLatin1String(name));
        m_textBox->setAccessibleName(QString(caption).remove(QLatin1Char(':')));
        m_textBox->setTabChangesFocus(true);
        m_textBox->setGeometry(du.rect(7, 30, 366, height));
        textLabel->setBuddy(m_textBox);
    };

    switch (m_tab.kind) {
    case MediaKind::Mms:
        textBox(QCoreApplication::translate("CMediaSendDlg", "Description:"), "descriptionBox", 52);
        m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        fileRow(QCoreApplication::translate("CMediaSendDlg", "Source File:"), 88);
        return 108;
    case MediaKind::Wap:
        textBox(QCoreApplication::translate("CMediaSendDlg", "Sender Note:"), "senderNoteBox", 30);
        m_remainingBox = readOnlyBox(this, "charactersRemaining",
            QCoreApplication::translate("CMediaSendDlg", "Characters remaining"), du.rect(7, 64, 24, 12));
        label(this, QCoreApplication::translate("CMediaSendDlg", "Characters remaining"), du.rect(34, 66, 90, 8));
        fileRow(QCoreApplication::translate("CMediaSendDlg", "Source File:"), 84);
        return 104;
    case MediaKind::Fax:
        break;
    }
    fileRow(QCoreApplication::translate("CMediaSendDlg", "Fax File:"), 24);
    return 44;
}

void CMediaSendDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(380, 262));
    createBanner(du, bannerText(m_tab.kind));
    createSharedControls(du, createUpperControls(du));

    QList<QWidget*> order;
    if (m_textBox)
        order << m_textBox;
    order << m_browseButton << sharedTabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CMediaSendDlg::connectControls()
{
    if (m_textBox) {
        connect(m_textBox, &QPlainTextEdit::textChanged, this, &CMediaSendDlg::onTextChanged);
        connect(m_textBox, &qm::CLimitedTextEdit::sendKeyPressed, m_sendButton, &QAbstractButton::animateClick);
    }
    connect(m_browseButton, &QAbstractButton::clicked, this, &CMediaSendDlg::onBrowse);
    connectSharedControls();
}

void CMediaSendDlg::anchorControls()
{
    anchorSharedControls();
    if (m_textBox)
        m_layout.addAnchor(m_textBox, AnchorLayout::kRight, AnchorLayout::kRight);
    recordAnchors();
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
    showSharedFields();
}

// Keeps m_text in step with typing. The count is the limit minus the length in UTF-16 units: with
// a limit of 100, 30 plain letters leave 70, while a typical emoji uses up two.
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
    // A cancelled choice keeps the earlier path.
    if (!chosen)
        return;
    m_filePath = *chosen;
    showFields();
}

void CMediaSendDlg::onSend()
{
    updateFields();
    MediaMessage message;
    message.filePath = m_filePath;
    message.text = m_text;
    message.scheduleText = m_scheduleText;
    message.scheduleGmt = m_scheduleGmt;
    message.senderId = m_context.account.settings.keptSenderPhoneNumber();
    finishSend(qm::sendMedia(m_tab, message, m_recipients, m_context.zeroBalance, m_context.account.session,
        m_context.account.status,
        sendHooks({ 1, qm::countNumbers(m_recipients.numbers()), MessagingText::kMessageUnit,
            MessagingText::kMessagesUnit })));
}

bool CMediaSendDlg::hasUnsentMessage() const
{
    return !m_filePath.isEmpty() || (m_textBox && !m_textBox->toPlainText().isEmpty());
}

void CMediaSendDlg::onClear()
{
    updateFields();
    m_filePath.clear();
    m_text.clear();
    clearSharedFields();
    m_charactersRemaining = m_tab.boxLimit;
    showFields();
}

} // namespace qm

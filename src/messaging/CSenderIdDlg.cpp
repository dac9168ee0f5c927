#include "messaging/CSenderIdDlg.h"

#include "base/MessageBox.h"
#include "base/UiText.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"
#include "messaging/MessagingText.h"
#include "messaging/SenderId.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr qm::UiText kNote { "CSenderIdDlg",
    QT_TRANSLATE_NOOP("CSenderIdDlg",
        "  You can change your Sender Id for:\r    SMS\r\n    MMS (Direct MMS)\r\n    Faxing\r\n\r\n  Simply log into "
        "your "
        "account online and select \"Manage\r\n  Account\" > \"Account Settings\" from the menus. Set your\r\n  "
        "preferred "
        "settings for your Sender ID.") };
constexpr qm::UiText kAnyNote { "CSenderIdDlg",
    QT_TRANSLATE_NOOP("CSenderIdDlg",
        "If your account has been enabled to set any Sender Id then simply just set your mobile Sender Id below. ") };
} // namespace

CSenderIdDlg::CSenderIdDlg(qm::Settings& settings, QWidget* parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("senderIdDialog"));
    setWindowTitle(kTitle);
    m_senderId = m_settings.getSenderPhoneNumber();
    createControls();
    connectControls();
    qm::setDialogIcons(this);
}

void CSenderIdDlg::createControls()
{
    const qm::DialogUnits du(font());
    setFixedSize(du.size(250, 180));
    qm::addLeftStrip(this);

    auto* note = new QLabel(qm::plainLineBreaks(kNote), this);
    note->setGeometry(du.rect(22, 6, 220, 64));
    m_loginLink
        = new CFlatButton(qm::linkCaption(qm::siteUrl(QStringLiteral("https"), QStringLiteral("/login.php"))), this);
    m_loginLink->setKind(CFlatButton::kLinkKind);
    m_loginLink->setObjectName(QStringLiteral("loginLink"));
    m_loginLink->setAccessibleName(QCoreApplication::translate("CSenderIdDlg", "Account login page"));
    m_loginLink->setGeometry(du.rect(22, 72, 200, 12));

    auto* group = new QGroupBox(QCoreApplication::translate("CSenderIdDlg", "Any Mobile Sender ID:"), this);
    group->setGeometry(du.rect(22, 88, 220, 66));
    auto* anyNote = new QLabel(kAnyNote, group);
    anyNote->setWordWrap(true);
    anyNote->setGeometry(du.rect(6, 10, 208, 26));
    m_senderIdEdit = new QLineEdit(m_senderId, group);
    m_senderIdEdit->setObjectName(QStringLiteral("senderId"));
    m_senderIdEdit->setAccessibleName(QCoreApplication::translate("CSenderIdDlg", "Any Mobile Sender ID"));
    m_senderIdEdit->setGeometry(du.rect(6, 44, 140, 12));
    m_saveButton = new CFlatButton(QCoreApplication::translate("CSenderIdDlg", "&Save"), group);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAccessibleName(QCoreApplication::translate("CSenderIdDlg", "Save"));
    m_saveButton->setGeometry(du.rect(152, 43, 56, 14));
    m_saveButton->setDefault(true);

    m_closeButton = new CFlatButton(QCoreApplication::translate("CSenderIdDlg", "&Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleName(QCoreApplication::translate("CSenderIdDlg", "Close"));
    m_closeButton->setGeometry(du.rect(182, 160, 60, 14));
    m_senderIdEdit->setFocus();
}

void CSenderIdDlg::connectControls()
{
    connect(m_saveButton, &QAbstractButton::clicked, this, &CSenderIdDlg::onSave);
    connect(m_senderIdEdit, &QLineEdit::returnPressed, this, &CSenderIdDlg::onSave);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QDialog::reject);
}

void CSenderIdDlg::onSave()
{
    const QString text = m_senderIdEdit->text();
    if (!SenderId::isValid(text)) {
        qm::messageBox(MessagingText::kInvalidSenderId, qm::MB_ICONSTOP);
        return;
    }
    m_senderId = text;
    m_settings.setSenderPhoneNumber(m_senderId);
    accept();
}

#include "status/CSettingsDlg.h"

#include "base/CodePage.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/CFolderBrowser.h"
#include "controls/DialogUnits.h"
#include "gateway/GatewayCall.h"
#include "status/AccountTabParts.h"
#include "status/AccountText.h"
#include "status/PasswordRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// The answer's code before the call: a call that brings none is a failure.
constexpr int kNoAnswerCode = -1;
constexpr int kLargeSendLimitMost = 1000000;

// The accessible name drops the caption's colon, so "Enable Email Messaging:" is announced without
// it.
QCheckBox* makeCheck(const QString& text, const QString& objectName, const QRect& place, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(objectName);
    check->setAccessibleName(QString(text).remove(QLatin1Char(':')));
    check->setGeometry(place);
    return check;
}

// The label's text as the user reads it, for messages that name a field.
QString fieldName(const QLabel* label)
{
    // The colon goes before the trim, so "Contacts Folder: " loses its trailing space as well and
    // becomes "Contacts Folder".
    return QString(label->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
}

} // namespace

CSettingsDlg::CSettingsDlg(const qm::AccountContext& account, QWidget* parent) : QWidget(parent), m_account(account)
{
    setObjectName(QStringLiteral("CSettingsDlg"));
    createControls();
    connectControls();
    m_contactsFolder = m_account.settings.getContactsFolder();
    m_templatesFolder = m_account.settings.getTemplatesFolder();
    writeControls();
    enableEmailControls();
    anchorControls();
}

void CSettingsDlg::createControls()
{
    const qm::DialogUnits du(font());
    resize(du.size(qm::account::kTabWidth, qm::account::kTabHeight));
    createEmailGroup();
    createPasswordGroup();
    createFolderGroup();
    createSendingGroup();
    m_logoButton = qm::account::makeLogoButton(this);
}

// The label must already carry its caption, because the edit's accessible name is derived from it.
// Making the edit the label's buddy ties the two together for keyboard mnemonics.
QLineEdit* CSettingsDlg::createEdit(QLabel* label, const QString& objectName, const QRect& place)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setAccessibleName(fieldName(label));
    edit->setGeometry(place);
    label->setBuddy(edit);
    return edit;
}

// The controls are the tab's own children laid over their group boxes, so
// that one set of dialog-unit places describes the whole tab.
void CSettingsDlg::createEmailGroup()
{
    const qm::DialogUnits du(font());
    m_emailGroup = new QGroupBox(QCoreApplication::translate("CSettingsDlg", "Email Messaging:"), this);
    m_emailGroup->setAccessibleName(m_emailGroup->title());
    m_emailGroup->setObjectName(QStringLiteral("emailGroup"));
    m_emailGroup->setGeometry(du.rect(7, 4, 300, 164));

    m_enableCheck = makeCheck(QCoreApplication::translate("CSettingsDlg", "Enable Email Messaging:"),
        QStringLiteral("enableEmail"), du.rect(15, 17, 150, 10), this);
    m_codeLabel = qm::account::makeLabel(QCoreApplication::translate("CSettingsDlg", "Identity Code:"), this);
    m_codeLabel->setObjectName(QStringLiteral("identityCodeLabel"));
    m_codeLabel->setGeometry(du.rect(15, 33, 62, 8));
    m_codeEdit = createEdit(m_codeLabel, QStringLiteral("identityCode"), du.rect(80, 31, 100, 12));
    m_splitCheck = makeCheck(QCoreApplication::translate("CSettingsDlg", "Split long SMS into several SMS"),
        QStringLiteral("splitSms"), du.rect(15, 49, 200, 10), this);
    m_doubleLineCheck = makeCheck(QCoreApplication::translate("CSettingsDlg", "Stop emails at blank double lines"),
        QStringLiteral("stopAtDoubleLine"), du.rect(15, 61, 200, 10), this);
    m_endStopCheck = makeCheck(QCoreApplication::translate("CSettingsDlg", "Stop emails at ##END## keyword"),
        QStringLiteral("stopAtEnd"), du.rect(15, 73, 200, 10), this);
    m_filterCheck = makeCheck(QCoreApplication::translate("CSettingsDlg", "Filter based on email addresses:"),
        QStringLiteral("filterEmail"), du.rect(15, 89, 200, 10), this);
    for (int i = 0; i < kFilterCount; ++i) {
        const int top = 104 + 16 * i;
        m_addressLabel[i]
            = qm::account::makeLabel(QCoreApplication::translate("CSettingsDlg", "Email address %1:").arg(i + 1), this);
        m_addressLabel[i]->setObjectName(QStringLiteral("emailAddress%1Label").arg(i + 1));
        m_addressLabel[i]->setGeometry(du.rect(15, top + 2, 62, 8));
        m_addressEdit[i]
            = createEdit(m_addressLabel[i], QStringLiteral("emailAddress%1").arg(i + 1), du.rect(80, top, 218, 12));
    }
    m_saveButton = qm::account::makeButton(
        QCoreApplication::translate("CSettingsDlg", "&Save Changes"), QStringLiteral("saveChanges"), this);
    m_saveButton->setGeometry(du.rect(228, 149, 70, 15));
}

void CSettingsDlg::createPasswordGroup()
{
    const qm::DialogUnits du(font());
    m_passwordGroup = new QGroupBox(QCoreApplication::translate("CSettingsDlg", "Change Password:"), this);
    m_passwordGroup->setAccessibleName(m_passwordGroup->title());
    m_passwordGroup->setObjectName(QStringLiteral("passwordGroup"));
    m_passwordGroup->setGeometry(du.rect(313, 4, 210, 86));

    const auto passwordRow = [&](const QString& caption, const QString& objectName, int top, QLabel*& label) {
        label = qm::account::makeLabel(caption, this);
        label->setObjectName(objectName + QStringLiteral("Label"));
        label->setGeometry(du.rect(321, top + 2, 80, 8));
        QLineEdit* edit = createEdit(label, objectName, du.rect(403, top, 112, 12));
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(kPasswordMaxLength);
        return edit;
    };
    m_oldPasswordEdit = passwordRow(QCoreApplication::translate("CSettingsDlg", "Old password:"),
        QStringLiteral("oldPassword"), 17, m_oldPasswordLabel);
    m_newPasswordEdit = passwordRow(QCoreApplication::translate("CSettingsDlg", "New Password:"),
        QStringLiteral("newPassword"), 33, m_newPasswordLabel);
    m_retypedPasswordEdit = passwordRow(QCoreApplication::translate("CSettingsDlg", "Retype New Password:"),
        QStringLiteral("retypedPassword"), 49, m_retypedPasswordLabel);
    m_passwordButton = qm::account::makeButton(
        QCoreApplication::translate("CSettingsDlg", "Change &Password"), QStringLiteral("changePassword"), this);
    m_passwordButton->setGeometry(du.rect(435, 69, 80, 15));
}

void CSettingsDlg::createFolderGroup()
{
    const qm::DialogUnits du(font());
    m_folderGroup = new QGroupBox(
        QCoreApplication::translate("CSettingsDlg", "Storage Folders (Use Network Location to share between Users):"),
        this);
    m_folderGroup->setAccessibleName(m_folderGroup->title());
    m_folderGroup->setObjectName(QStringLiteral("folderGroup"));
    m_folderGroup->setGeometry(du.rect(7, 174, 516, 54));

    const auto folderRow = [&](const QString& caption, const QString& objectName, int top, CFlatButton*& button) {
        QLabel* label = qm::account::makeLabel(caption, this);
        label->setObjectName(objectName + QStringLiteral("Label"));
        label->setGeometry(du.rect(15, top + 2, 62, 8));
        QLineEdit* edit = createEdit(label, objectName, du.rect(80, top, 408, 12));
        edit->setReadOnly(true);
        button = qm::account::makeButton(QStringLiteral("..."), objectName + QStringLiteral("Button"), this);
        button->setAccessibleName(QCoreApplication::translate("CSettingsDlg", "Choose ") + fieldName(label));
        button->setGeometry(du.rect(492, top, 23, 12));
        return edit;
    };
    m_contactsEdit = folderRow(QCoreApplication::translate("CSettingsDlg", "Contacts Folder: "),
        QStringLiteral("contactsFolder"), 188, m_contactsButton);
    m_templatesEdit = folderRow(QCoreApplication::translate("CSettingsDlg", "Templates Folder:"),
        QStringLiteral("templatesFolder"), 206, m_templatesButton);
}

void CSettingsDlg::createSendingGroup()
{
    const qm::DialogUnits du(font());
    m_sendingGroup = new QGroupBox(AccountText::kSendingGroup, this);
    m_sendingGroup->setAccessibleName(m_sendingGroup->title());
    m_sendingGroup->setObjectName(QStringLiteral("sendingGroup"));
    m_sendingGroup->setGeometry(du.rect(313, 96, 210, 44));

    QLabel* label = qm::account::makeLabel(AccountText::kLargeSendLabel, this);
    label->setObjectName(QStringLiteral("largeSendLimitLabel"));
    label->setGeometry(du.rect(321, 110, 196, 8));
    m_largeSendEdit = new QSpinBox(this);
    m_largeSendEdit->setObjectName(QStringLiteral("largeSendLimit"));
    m_largeSendEdit->setAccessibleName(fieldName(label));
    m_largeSendEdit->setRange(1, kLargeSendLimitMost);
    m_largeSendEdit->setSuffix(AccountText::kLargeSendSuffix);
    // One profile write per finished entry, not per keystroke.
    m_largeSendEdit->setKeyboardTracking(false);
    m_largeSendEdit->setValue(m_account.settings.largeSendLimit());
    m_largeSendEdit->setGeometry(du.rect(321, 121, 80, 13));
    label->setBuddy(m_largeSendEdit);
}

void CSettingsDlg::connectControls()
{
    connect(m_largeSendEdit, &QSpinBox::valueChanged, this,
        [this](int limit) { m_account.settings.setLargeSendLimit(limit); });
    connect(m_enableCheck, &QCheckBox::clicked, this, &CSettingsDlg::onEnableEmail);
    connect(m_logoButton, &QPushButton::clicked, this, &CSettingsDlg::aboutRequested);
    connect(m_saveButton, &QPushButton::clicked, this, &CSettingsDlg::onSaveChanges);
    connect(m_passwordButton, &QPushButton::clicked, this, &CSettingsDlg::onChangePassword);
    connect(m_contactsButton, &QPushButton::clicked, this, [this] {
        chooseFolder(m_contactsFolder, AccountText::kChooseContactsFolder, &qm::Settings::setContactsFolder,
            AccountText::kContactsFolderChanged);
    });
    connect(m_templatesButton, &QPushButton::clicked, this, [this] {
        chooseFolder(m_templatesFolder, AccountText::kChooseTemplatesFolder, &qm::Settings::setTemplatesFolder,
            AccountText::kTemplatesFolderChanged);
    });
}

void CSettingsDlg::anchorControls()
{
    // The logo button is the one control that follows the tab's size; the groups and their
    // contents keep their design places.
    m_layout.attach(this);
    m_layout.addCornerAnchors(m_logoButton);
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CSettingsDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_fetched)
        return;
    // Set before the timer fires, so hiding and showing the tab again in the meantime does not
    // queue a second fetch. The zero delay returns to the event loop first, which lets the tab
    // open before the blocking call starts.
    m_fetched = true;
    QTimer::singleShot(0, this, &CSettingsDlg::loadEmailMessaging);
}

void CSettingsDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_anchored)
        m_layout.resize(width(), height());
}

// Takes every mirrored control, not just those the caller needs. A later writeControls therefore
// puts back what the user has typed but not yet saved.
void CSettingsDlg::readControls()
{
    m_emailEnable = m_enableCheck->isChecked();
    m_emailCode = m_codeEdit->text();
    m_emailSmsSplit = m_splitCheck->isChecked();
    m_emailDoubleLine = m_doubleLineCheck->isChecked();
    m_emailEndStop = m_endStopCheck->isChecked();
    m_emailFilter = m_filterCheck->isChecked();
    for (int i = 0; i < kFilterCount; ++i)
        m_emailFilterAddress[i] = m_addressEdit[i]->text();
    m_contactsFolder = m_contactsEdit->text();
    m_templatesFolder = m_templatesEdit->text();
}

// Replaces whatever the controls hold. Run readControls first unless the typed values are meant to
// be dropped, as they are after a fetch.
void CSettingsDlg::writeControls()
{
    m_enableCheck->setChecked(m_emailEnable);
    m_codeEdit->setText(m_emailCode);
    m_splitCheck->setChecked(m_emailSmsSplit);
    m_doubleLineCheck->setChecked(m_emailDoubleLine);
    m_endStopCheck->setChecked(m_emailEndStop);
    m_filterCheck->setChecked(m_emailFilter);
    for (int i = 0; i < kFilterCount; ++i)
        m_addressEdit[i]->setText(m_emailFilterAddress[i]);
    m_contactsEdit->setText(m_contactsFolder);
    m_templatesEdit->setText(m_templatesFolder);
}

bool CSettingsDlg::emailFieldsSendable() const
{
    const std::pair<const QLabel*, QString> fields[]
        = { { m_codeLabel, m_emailCode }, { m_addressLabel[0], m_emailFilterAddress[0] },
              { m_addressLabel[1], m_emailFilterAddress[1] }, { m_addressLabel[2], m_emailFilterAddress[2] } };
    for (const auto& [label, text] : fields) {
        if (const char32_t bad = qm::codepage::firstUnencodableCodePoint(text); bad != 0) {
            qm::messageBox(AccountText::kFieldNotSendable.arg(fieldName(label), qm::codepage::characterName(bad)),
                qm::MB_ICONSTOP);
            return false;
        }
    }
    return true;
}

QList<QWidget*> CSettingsDlg::emailDependentControls() const
{
    return { m_codeLabel, m_codeEdit, m_splitCheck, m_doubleLineCheck, m_endStopCheck, m_filterCheck, m_addressLabel[0],
        m_addressEdit[0], m_addressLabel[1], m_addressEdit[1], m_addressLabel[2], m_addressEdit[2] };
}

void CSettingsDlg::loadEmailMessaging()
{
    m_fetched = true;
    EmailMessagingResponse response;
    const int status
        = qm::callGateway(m_account.session, [&response](GatewayClient& client, const GatewaySession& session) {
              return client.getEmailMessaging(session.sessionId, response);
          });
    // A failure leaves the preferences unticked and empty, without a message.
    if (status == 0 && response.nErrorCode == 0) {
        m_emailEnable = response.bEmailEnable;
        m_emailCode = response.sEmailCode;
        m_emailFilter = response.bEmailFilter;
        m_emailFilterAddress[0] = response.sEmailFilter1;
        m_emailFilterAddress[1] = response.sEmailFilter2;
        m_emailFilterAddress[2] = response.sEmailFilter3;
        m_emailSmsSplit = response.bEmailSmsSplit;
        m_emailDoubleLine = response.bEmailEndDoubleLine;
        m_emailEndStop = response.bEmailEndStop;
    }
    writeControls();
    enableEmailControls();
}

// Changes the tab alone; the gateway learns of the new setting when the user saves.
void CSettingsDlg::onEnableEmail()
{
    readControls();
    enableEmailControls();
}

// Follows the m_emailEnable field rather than the box, so the field has to be current before the
// call.
void CSettingsDlg::enableEmailControls()
{
    for (QWidget* control : emailDependentControls())
        control->setEnabled(m_emailEnable);
}

void CSettingsDlg::onSaveChanges()
{
    readControls();
    if (!emailFieldsSendable())
        return;
    ErrorCodeResponse response;
    response.nErrorCode = kNoAnswerCode;
    const int status = qm::callGateway(m_account.session,
        [&response, enable = m_emailEnable, code = m_emailCode, filter = m_emailFilter,
            addresses = std::to_array(m_emailFilterAddress), split = m_emailSmsSplit, endStop = m_emailEndStop,
            doubleLine = m_emailDoubleLine](GatewayClient& client, const GatewaySession& session) {
            return client.editEmailMessaging(session.sessionId, enable, code, filter, addresses[0], addresses[1],
                addresses[2], split, endStop, doubleLine, response);
        });
    if (status == 0 && response.nErrorCode == 0)
        qm::messageBox(AccountText::kEmailSaved, qm::MB_ICONINFORMATION);
    else if (response.nErrorCode == 2)
        qm::messageBox(AccountText::kEmailBadSettings, qm::MB_ICONSTOP);
    else
        qm::messageBox(AccountText::kEmailSaveFailed, qm::MB_ICONSTOP);
}

void CSettingsDlg::onChangePassword()
{
    readControls();
    // Read straight from the edits and dropped on return: a password is kept nowhere else.
    const QString oldPassword = m_oldPasswordEdit->text();
    const QString newPassword = m_newPasswordEdit->text();
    const QString retypedPassword = m_retypedPasswordEdit->text();
    const std::pair<const QLabel*, const QString&> passwords[] = { { m_oldPasswordLabel, oldPassword },
        { m_newPasswordLabel, newPassword }, { m_retypedPasswordLabel, retypedPassword } };
    for (const auto& [label, password] : passwords) {
        if (!qm::codepage::canEncode(password)) {
            qm::messageBox(AccountText::kPasswordNotSendable.arg(fieldName(label)), qm::MB_ICONSTOP);
            return;
        }
    }
    const QString problem = qm::passwordChangeProblem(oldPassword, newPassword, retypedPassword);
    if (!problem.isEmpty()) {
        qm::messageBox(problem, qm::MB_ICONSTOP);
        return;
    }
    ErrorCodeResponse response;
    const int status = qm::callGateway(m_account.session,
        [&response, &oldPassword, &newPassword](GatewayClient& client, const GatewaySession& session) {
            return client.setAccountPassword(session.sessionId, oldPassword, newPassword, response);
        });
    if (status == 0 && response.nErrorCode == 0)
        qm::messageBox(AccountText::kPasswordChanged, qm::MB_ICONINFORMATION);
    else
        qm::messageBox(AccountText::kPasswordChangeFailed.arg(response.nErrorCode), qm::MB_ICONSTOP);
}

void CSettingsDlg::chooseFolder(
    QString& folder, const QString& title, void (qm::Settings::*store)(const QString&), const QString& changedText)
{
    readControls();
    qm::makeFolderPath(folder);
    CFolderBrowser browser(this, title);
    browser.setInitialFolder(folder);
    if (!browser.browse())
        return;
    folder = browser.path();
    writeControls();
    (m_account.settings.*store)(folder);
    qm::messageBox(changedText, qm::MB_ICONEXCLAMATION);
}

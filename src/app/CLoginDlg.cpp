#include "app/CLoginDlg.h"

#include "app/CBrevantApp.h"
#include "base/MessageBox.h"
#include "base/PasswordVault.h"
#include "controls/CFlatButton.h"
#include "controls/Colours.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"
#include "gateway/Credentials.h"
#include "gateway/Login.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The caption comes from linkCaption(), while the accessible name is the full address, so a screen
// reader announces where the link leads whatever the button shows.
CFlatButton* makeLink(const QString& path, const QString& objectName, QWidget* parent)
{
    const QUrl url = qm::siteUrl(QStringLiteral("https"), path);
    auto* link = new CFlatButton(qm::linkCaption(url), parent);
    link->setKind(CFlatButton::kLinkKind);
    link->setObjectName(objectName);
    link->setAccessibleName(url.toString());
    return link;
}

QLabel* makeNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setWordWrap(true);
    return note;
}

} // namespace

CLoginDlg::CLoginDlg(GatewaySession& session, qm::Settings& settings, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_session(session)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("loginDialog"));
    m_userName = m_settings.loginUserName();
    buildControls();
    connectControls();
    m_userEdit->setText(m_userName);
    fillRememberedPassword();
    // A returning user types only the password.
    (m_userName.isEmpty() ? m_userEdit : m_passwordEdit)->setFocus(Qt::OtherFocusReason);
    qm::setDialogIcons(this);
    setWindowTitle(kTitle + QStringLiteral(" v") + CBrevantApp::kClientVersion);
    raise();
    activateWindow();
}

void CLoginDlg::buildControls()
{
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("leftStrip"));
    strip->setFixedWidth(18);
    strip->setStyleSheet(qm::gradientSheet(Qt::Vertical, QColor(30, 100, 210), QColor(130, 205, 255), palette()));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QCoreApplication::translate("CLoginDlg", "Quillmoor logo"));
    logo->setPixmap(qm::applicationIcon().pixmap(48, 48));
    logo->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* userLabel = new QLabel(QCoreApplication::translate("CLoginDlg", "User Name:"), this);
    m_userEdit = new QLineEdit(this);
    m_userEdit->setObjectName(QStringLiteral("userName"));
    m_userEdit->setAccessibleName(QCoreApplication::translate("CLoginDlg", "User Name"));
    userLabel->setBuddy(m_userEdit);

    auto* passwordLabel = new QLabel(QCoreApplication::translate("CLoginDlg", "Password:"), this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("password"));
    m_passwordEdit->setAccessibleName(QCoreApplication::translate("CLoginDlg", "Password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_passwordEdit);

    m_rememberCheck = new QCheckBox(tr("Remember password"), this);
    m_rememberCheck->setObjectName(QStringLiteral("rememberPassword"));
    m_rememberCheck->setToolTip(tr("Keeps the password in the desktop's keyring, not in the profile."));
    qm::PasswordVault* vault = qm::passwordVault();
    m_rememberCheck->setVisible(vault && vault->available());

    m_signUpLink = makeLink(QStringLiteral("/signup.php"), QStringLiteral("signUpLink"), this);
    m_passwordLink = makeLink(QStringLiteral("/forgotpassword.php"), QStringLiteral("forgotPasswordLink"), this);

    m_loginButton = new CFlatButton(QCoreApplication::translate("CLoginDlg", "Login"), this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setStandardLook();
    m_loginButton->setDefault(true);
    m_loginButton->setAutoDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CLoginDlg", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStandardLook();
    m_cancelButton->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(m_userEdit, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(m_passwordEdit, 1, 1);
    fields->addWidget(m_rememberCheck, 2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_cancelButton);

    auto* column = new QVBoxLayout;
    column->addWidget(logo);
    column->addLayout(fields);
    column->addWidget(makeNote(QCoreApplication::translate("CLoginDlg",
                                   "If you don't have an account with Quillmoor then click the link to "
                                   "sign-up. The sign-up process only takes a minute:"),
        this));
    column->addWidget(m_signUpLink, 0, Qt::AlignLeft);
    column->addLayout(buttons);
    column->addWidget(makeNote(
        QCoreApplication::translate("CLoginDlg", "Lost your password? Click the link to get your password details:"),
        this));
    column->addWidget(m_passwordLink, 0, Qt::AlignLeft);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 11, 11);
    outer->addWidget(strip);
    outer->addLayout(column);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);
}

void CLoginDlg::connectControls()
{
    connect(m_loginButton, &QPushButton::clicked, this, &CLoginDlg::onLogin);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A remembered password belongs to its user name only.
    connect(m_userEdit, &QLineEdit::textEdited, this, [this] {
        if (!m_passwordFromKeyring)
            return;
        m_passwordFromKeyring = false;
        m_passwordEdit->clear();
        m_rememberCheck->setChecked(false);
    });
    connect(m_passwordEdit, &QLineEdit::textEdited, this, [this] { m_passwordFromKeyring = false; });
}

bool CLoginDlg::remembersPassword() const
{
    return m_passwordFromKeyring && m_rememberCheck->isChecked();
}

void CLoginDlg::fillRememberedPassword()
{
    qm::PasswordVault* vault = qm::passwordVault();
    if (!m_rememberCheck->isVisibleTo(this) || m_userName.isEmpty())
        return;
    QString password;
    if (!vault->read(m_userName, password))
        return;
    m_passwordEdit->setText(password);
    password.fill(QLatin1Char(' '));
    m_passwordFromKeyring = true;
    m_rememberCheck->setChecked(true);
}

// After a login the gateway accepted: the box says whether the keyring
// keeps this password from now on.
void CLoginDlg::keepOrForgetPassword(const QString& password)
{
    qm::PasswordVault* vault = qm::passwordVault();
    if (!m_rememberCheck->isVisibleTo(this))
        return;
    if (!m_rememberCheck->isChecked()) {
        vault->forget(m_userName);
        return;
    }
    QString error;
    if (!vault->store(m_userName, password, &error))
        qm::messageBox(tr("The password could not be kept in the keyring: %1").arg(error), qm::MB_ICONEXCLAMATION);
}

void CLoginDlg::onLogin()
{
    m_userName = m_userEdit->text();
    m_password = m_passwordEdit->text();
    if (const QString refusal = credentialsRefusal(m_userName, m_password, CredentialsFor::Gateway);
        !refusal.isEmpty()) {
        m_password.clear();
        qm::messageBox(refusal, qm::MB_ICONSTOP);
        return;
    }
    // No second login and no Cancel while one is under way.
    m_loginButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    const qm::LoginOutcome outcome = qm::logIn(m_session, m_userName, m_password);
    m_loginButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    if (!outcome.accepted()) {
        m_password.fill(QLatin1Char(' '));
        m_password.clear();
        qm::messageBox(outcome.errorText(), qm::MB_ICONSTOP);
        return;
    }
    if (!outcome.sessionId.isEmpty()) {
        m_settings.setLoginUserName(m_userName);
        keepOrForgetPassword(m_password);
    }
    m_password.fill(QLatin1Char(' '));
    m_password.clear();
    accept();
}

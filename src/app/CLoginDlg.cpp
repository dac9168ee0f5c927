#include "app/CLoginDlg.h"

#include "app/CBrevantApp.h"
#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUtil.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"
#include "gateway/Credentials.h"
#include "gateway/Login.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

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
    strip->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1e64d2, stop:1 #82cdff);"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setAccessibleName(QStringLiteral("Quillmoor logo"));
    logo->setPixmap(qm::applicationIcon().pixmap(48, 48));
    logo->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* userLabel = new QLabel(QStringLiteral("User Name:"), this);
    m_userEdit = new QLineEdit(this);
    m_userEdit->setObjectName(QStringLiteral("userName"));
    m_userEdit->setAccessibleName(QStringLiteral("User Name"));
    userLabel->setBuddy(m_userEdit);

    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("password"));
    m_passwordEdit->setAccessibleName(QStringLiteral("Password"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(m_passwordEdit);

    m_signUpLink = makeLink(QStringLiteral("/signup.php"), QStringLiteral("signUpLink"), this);
    m_passwordLink = makeLink(QStringLiteral("/forgotpassword.php"), QStringLiteral("forgotPasswordLink"), this);

    m_loginButton = new CFlatButton(QStringLiteral("Login"), this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setStandardLook();
    m_loginButton->setDefault(true);
    m_loginButton->setAutoDefault(true);
    m_cancelButton = new CFlatButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStandardLook();
    m_cancelButton->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(m_userEdit, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(m_passwordEdit, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_cancelButton);

    auto* column = new QVBoxLayout;
    column->addWidget(logo);
    column->addLayout(fields);
    column->addWidget(makeNote(QStringLiteral("If you don't have an account with Quillmoor then click the link to "
                                              "sign-up. The sign-up process only takes a minute:"),
        this));
    column->addWidget(m_signUpLink, 0, Qt::AlignLeft);
    column->addLayout(buttons);
    column->addWidget(
        makeNote(QStringLiteral("Lost your password? Click the link to get your password details:"), this));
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
    m_password.clear();
    if (!outcome.accepted()) {
        qm::messageBox(outcome.errorText(), qm::MB_ICONSTOP);
        return;
    }
    if (!outcome.sessionId.isEmpty())
        m_settings.setLoginUserName(m_userName);
    accept();
}

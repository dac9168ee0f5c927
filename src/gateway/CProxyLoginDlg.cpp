#include "gateway/CProxyLoginDlg.h"

#include "base/MessageBox.h"
#include "controls/CAnimatedPicture.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUtil.h"
#include "gateway/Credentials.h"
#include "gateway/ProxyDetector.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* addField(QFormLayout* form, const QString& caption, const QString& objectName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(objectName);
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    // The accessible name is the caption without its last character: "Proxy Port:" becomes "Proxy
    // Port". Captions passed here must therefore end in a colon.
    edit->setAccessibleName(caption.chopped(1));
    form->addRow(label, edit);
    return edit;
}

} // namespace

CProxyLoginDlg::CProxyLoginDlg(QWidget* parent, Detector detector) : QDialog(parent)
{
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("CProxyLoginDlg"));

    auto* form = new QFormLayout;
    m_userEdit = addField(
        form, QCoreApplication::translate("CProxyLoginDlg", "Proxy User Name:"), QStringLiteral("proxyUserName"));
    m_userEdit->setMaxLength(kMaxUserNameLength);
    m_passwordEdit = addField(
        form, QCoreApplication::translate("CProxyLoginDlg", "Proxy Password:"), QStringLiteral("proxyPassword"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_hostEdit = addField(
        form, QCoreApplication::translate("CProxyLoginDlg", "Proxy Host / Address:"), QStringLiteral("proxyHost"));
    m_portEdit
        = addField(form, QCoreApplication::translate("CProxyLoginDlg", "Proxy Port:"), QStringLiteral("proxyPort"));

    auto* note = new QLabel(kNote);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    m_picture = new CAnimatedPicture(this);
    m_picture->setObjectName(QStringLiteral("picture"));

    m_okButton = new CFlatButton(QCoreApplication::translate("CProxyLoginDlg", "OK"));
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_okButton->setStandardLook();
    m_okButton->setDefault(true);
    m_cancelButton = new CFlatButton(QCoreApplication::translate("CProxyLoginDlg", "Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_cancelButton->setStandardLook();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    top->addLayout(form, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(420);

    qm::setDialogIcons(this);

    // Detection failures leave the host empty and the port at 8080.
    if (!detector)
        detector = [](QString& host, int& port) { return ProxyDetector::detectProxy(host, port); };
    detector(m_proxyHost, m_proxyPort);
    writeFields();
    connectHandlers();
    runOkCheck();
    if (m_picture->load(kAnimationResource, QStringLiteral("AVI")))
        m_picture->start();
}

CProxyLoginDlg::~CProxyLoginDlg()
{
    // Implicit sharing gives this field its own buffer before the fill, so the password that run()
    // copied into login stays intact.
    m_proxyPassword.fill(QLatin1Char('\0'));
}

bool CProxyLoginDlg::run(qm::ProxyLogin& login, QWidget* parent, Detector detector)
{
    CProxyLoginDlg dialog(parent, std::move(detector));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    login.userName = dialog.proxyUserName();
    login.password = dialog.proxyPassword();
    login.host = dialog.proxyHost();
    login.port = dialog.proxyPort();
    return true;
}

void CProxyLoginDlg::connectHandlers()
{
    connect(m_userEdit, &QLineEdit::textChanged, this, &CProxyLoginDlg::onCredentialsChanged);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &CProxyLoginDlg::onCredentialsChanged);
    connect(m_okButton, &CFlatButton::clicked, this, &CProxyLoginDlg::onOk);
    connect(m_cancelButton, &CFlatButton::clicked, this, &CProxyLoginDlg::reject);
}

void CProxyLoginDlg::onCredentialsChanged()
{
    runOkCheck();
}

void CProxyLoginDlg::onOk()
{
    if (!readFields())
        return;
    if (const QString refusal = credentialsRefusal(m_proxyUserName, m_proxyPassword, CredentialsFor::Proxy);
        !refusal.isEmpty()) {
        qm::messageBox(refusal, qm::MB_ICONSTOP);
        return;
    }
    accept();
}

bool CProxyLoginDlg::readFields()
{
    const QString portText = m_portEdit->text().trimmed();
    bool isNumber = false;
    // Parsed wider than int so that a number such as 99999999999 still gets the range message and
    // not the integer one. An empty text or "80a" is no number.
    const qlonglong port = portText.toLongLong(&isNumber);
    if (!isNumber) {
        qm::messageBox(kIntegerText, qm::MB_OK | qm::MB_ICONEXCLAMATION);
        m_portEdit->setFocus();
        return false;
    }
    if (port < 0 || port > kMaxPort) {
        qm::messageBox(kPortRangeText, qm::MB_OK | qm::MB_ICONEXCLAMATION);
        m_portEdit->setFocus();
        return false;
    }
    // Reached only with a valid port, so a refused one leaves all four fields unchanged. The cast
    // to int cannot lose digits after the range check.
    m_proxyUserName = m_userEdit->text();
    m_proxyPassword = m_passwordEdit->text();
    m_proxyHost = m_hostEdit->text().trimmed();
    m_proxyPort = int(port);
    return true;
}

void CProxyLoginDlg::writeFields()
{
    m_userEdit->setText(m_proxyUserName);
    m_passwordEdit->setText(m_proxyPassword);
    m_hostEdit->setText(m_proxyHost);
    m_portEdit->setText(QString::number(m_proxyPort));
}

void CProxyLoginDlg::runOkCheck()
{
    if (!readFields()) {
        m_okButton->setEnabled(false);
        return;
    }
    m_okButton->setEnabled(!m_proxyUserName.isEmpty() && !m_proxyPassword.isEmpty());
}

#pragma once

#include "base/Settings.h"
#include "base/UiText.h"

#include <QDialog>

class CFlatButton;
struct GatewaySession;
class QCheckBox;
class QLineEdit;

// Turns a user name and password into a gateway session through logIn. The
// results land in session, and the user name in the profile; the caller
// reads nothing from here. With a keyring (qm::passwordVault) it offers to
// remember the password there, off unless one is remembered already.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CLoginDlg", QT_TRANSLATE_NOOP("CLoginDlg", "Quillmoor(TM) : Login") };

    CLoginDlg(GatewaySession& session, qm::Settings& settings, QWidget* parent = nullptr);

    QString userName() const { return m_userName; }
    // Whether the password came from the keyring and the box is checked.
    bool remembersPassword() const;

public slots:
    void onLogin();

private:
    void buildControls();
    void connectControls();
    void fillRememberedPassword();
    void keepOrForgetPassword(const QString& password);

    GatewaySession& m_session;
    qm::Settings& m_settings;

    // Fields copied from the controls before a login.
    QString m_userName;
    QString m_password;

    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_rememberCheck = nullptr;
    // The password box holds what the keyring gave, not what was typed.
    bool m_passwordFromKeyring = false;
    CFlatButton* m_loginButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
    CFlatButton* m_signUpLink = nullptr;
    CFlatButton* m_passwordLink = nullptr;
};

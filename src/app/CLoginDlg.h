#pragma once

#include "base/Settings.h"

#include <QDialog>

class CFlatButton;
struct GatewaySession;
class QLineEdit;

// Turns a user name and password into a gateway session through logIn. The
// results land in session, and the user name in the profile; the caller
// reads nothing from here.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Quillmoor(TM) : Login");

    CLoginDlg(GatewaySession& session, qm::Settings& settings, QWidget* parent = nullptr);

    QString userName() const { return m_userName; }

public slots:
    void onLogin();

private:
    void buildControls();
    void connectControls();

    GatewaySession& m_session;
    qm::Settings& m_settings;

    // Fields copied from the controls before a login.
    QString m_userName;
    QString m_password;

    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    CFlatButton* m_loginButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
    CFlatButton* m_signUpLink = nullptr;
    CFlatButton* m_passwordLink = nullptr;
};

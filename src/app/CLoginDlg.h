#pragma once

#include <QDialog>

class CFlatButton;
class QLineEdit;

// Turns a user name and password into a gateway session. The results land
// in the application's GatewaySession; the caller reads nothing from here.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Quillmoor(TM) : Login");

    explicit CLoginDlg(QWidget* parent = nullptr);

    QString userName() const { return m_userName; }

public slots:
    void onLogin();

private:
    void buildControls();
    void connectControls();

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

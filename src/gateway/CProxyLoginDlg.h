#pragma once

#include "base/UiText.h"
#include "gateway/Locator.h"

#include <QDialog>
#include <functional>

class CAnimatedPicture;
class CFlatButton;
class QLineEdit;

// The proxy login, shown once per run after the web site answered 407.
class CProxyLoginDlg : public QDialog
{
    Q_OBJECT

public:
    // Finds the proxy of this machine for the host and port fields.
    using Detector = std::function<bool(QString& host, int& port)>;

    static inline constexpr qm::UiText kTitle { "CProxyLoginDlg",
        QT_TRANSLATE_NOOP("CProxyLoginDlg", "Quillmoor(TM) : Proxy Login") };
    static inline constexpr qm::UiText kNote { "CProxyLoginDlg",
        QT_TRANSLATE_NOOP("CProxyLoginDlg",
            "You connect to the internet via the proxy. You must provide the proxy user name and the "
            "proxy password (usually your windows login details).") };
    static inline constexpr qm::UiText kIntegerText { "CProxyLoginDlg",
        QT_TRANSLATE_NOOP("CProxyLoginDlg", "Please enter an integer.") };
    static inline constexpr qm::UiText kPortRangeText { "CProxyLoginDlg",
        QT_TRANSLATE_NOOP("CProxyLoginDlg", "Please enter an integer between 0 and 999999.") };
    static constexpr int kMaxUserNameLength = 50;
    static constexpr int kMaxPort = 999999;
    static constexpr int kDefaultPort = 8080;
    static constexpr int kAnimationResource = 203;

    // detector null: ProxyDetector::detectProxy.
    explicit CProxyLoginDlg(QWidget* parent = nullptr, Detector detector = {});
    ~CProxyLoginDlg() override;

    // Runs the dialog modally; on OK login holds its four values.
    static bool run(qm::ProxyLogin& login, QWidget* parent = nullptr, Detector detector = {});

    QString proxyUserName() const { return m_proxyUserName; }
    QString proxyPassword() const { return m_proxyPassword; }
    QString proxyHost() const { return m_proxyHost; }
    int proxyPort() const { return m_proxyPort; }

private:
    void connectHandlers();
    void onCredentialsChanged();
    void onOk();
    // Copies the controls into the fields; false (after the validation
    // message) when the port is not a whole number from 0 to 999999.
    bool readFields();
    void writeFields();
    void runOkCheck();

    QString m_proxyUserName;
    QString m_proxyPassword;
    QString m_proxyHost;
    int m_proxyPort = kDefaultPort;

    QLineEdit* m_userEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_hostEdit = nullptr;
    QLineEdit* m_portEdit = nullptr;
    CFlatButton* m_okButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
    CAnimatedPicture* m_picture = nullptr;
};

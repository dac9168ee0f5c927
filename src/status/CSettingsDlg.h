#pragma once

#include "controls/AnchorLayout.h"
#include "status/AccountContext.h"

#include <QList>
#include <QString>
#include <QWidget>

class CFlatButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The Settings tab: the account's e-mail-to-SMS preferences on the gateway,
// the account password, and the contacts and templates folders.
class CSettingsDlg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPasswordMaxLength = 10;
    static constexpr int kFilterCount = 3;

    explicit CSettingsDlg(const qm::AccountContext& account, QWidget* parent = nullptr);

    // The e-mail preferences from the gateway, into the controls.
    void loadEmailMessaging();
    // The controls that follow "Enable Email Messaging:".
    QList<QWidget*> emailDependentControls() const;

signals:
    void aboutRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void createEmailGroup();
    void createPasswordGroup();
    void createFolderGroup();
    void createSendingGroup();
    QLineEdit* createEdit(QLabel* label, const QString& objectName, const QRect& place);
    void connectControls();
    void anchorControls();

    void readControls();
    void writeControls();
    // False, after telling the user, when a field holds what the wire cannot carry.
    bool emailFieldsSendable() const;

    void onEnableEmail();
    void enableEmailControls();
    void onSaveChanges();
    void onChangePassword();
    void chooseFolder(
        QString& folder, const QString& title, void (qm::Settings::*store)(const QString&), const QString& changedText);

    qm::AccountContext m_account;

    // Fields copied from the controls before an action and back after it.
    // The passwords are not among them: they stay in their edits only.
    bool m_emailEnable = false;
    QString m_emailCode;
    bool m_emailSmsSplit = false;
    bool m_emailDoubleLine = false;
    bool m_emailEndStop = false;
    bool m_emailFilter = false;
    QString m_emailFilterAddress[kFilterCount];
    QString m_contactsFolder;
    QString m_templatesFolder;

    // The first fetch waits until the user opens the tab.
    bool m_fetched = false;
    AnchorLayout m_layout;
    bool m_anchored = false;

    QGroupBox* m_emailGroup = nullptr;
    QCheckBox* m_enableCheck = nullptr;
    QLabel* m_codeLabel = nullptr;
    QLineEdit* m_codeEdit = nullptr;
    QCheckBox* m_splitCheck = nullptr;
    QCheckBox* m_doubleLineCheck = nullptr;
    QCheckBox* m_endStopCheck = nullptr;
    QCheckBox* m_filterCheck = nullptr;
    QLabel* m_addressLabel[kFilterCount] = {};
    QLineEdit* m_addressEdit[kFilterCount] = {};
    CFlatButton* m_saveButton = nullptr;

    QGroupBox* m_passwordGroup = nullptr;
    QLabel* m_oldPasswordLabel = nullptr;
    QLineEdit* m_oldPasswordEdit = nullptr;
    QLabel* m_newPasswordLabel = nullptr;
    QLineEdit* m_newPasswordEdit = nullptr;
    QLabel* m_retypedPasswordLabel = nullptr;
    QLineEdit* m_retypedPasswordEdit = nullptr;
    CFlatButton* m_passwordButton = nullptr;

    QGroupBox* m_folderGroup = nullptr;
    QLineEdit* m_contactsEdit = nullptr;
    CFlatButton* m_contactsButton = nullptr;
    QLineEdit* m_templatesEdit = nullptr;
    CFlatButton* m_templatesButton = nullptr;

    QGroupBox* m_sendingGroup = nullptr;
    QSpinBox* m_largeSendEdit = nullptr;

    QPushButton* m_logoButton = nullptr;
};

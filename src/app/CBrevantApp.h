#pragma once

#include "addressbook/AddressBook.h"
#include "base/Settings.h"
#include "base/UiText.h"
#include "gateway/GatewaySession.h"
#include "messaging/MessagingContext.h"
#include "status/StatusStore.h"

#include <QString>

class QSettings;
class QWidget;
namespace qm {
class StartupServices;
}

// The application object: runs start-up and shutdown, owns the process-wide
// state, and keeps the profile settings. Exactly one exists per process;
// theApp() finds it. Windows never do: they get the parts they use through
// the contexts below.
class CBrevantApp : public qm::Settings
{
public:
    static inline const QString kClientVersion = QStringLiteral("2.24");
    static constexpr int kProtocolVersion = 103;
    static inline const QString kProfileOrganization = QStringLiteral("Quillmoor");

    // profileName is the program's name in the profile; empty means the
    // executable's base name.
    explicit CBrevantApp(const QString& profileName = {});
    ~CBrevantApp() override;
    CBrevantApp(const CBrevantApp&) = delete;
    CBrevantApp& operator=(const CBrevantApp&) = delete;

    // The start-up sequence with steps; false when it ended before the main
    // window ran.
    bool initInstance(qm::StartupServices& steps);
    // The shutdown sequence with steps; returns the process exit status.
    int exitInstance(qm::StartupServices& steps);

    // Every message of the program passes through here.
    int doMessageBox(const QString& text, unsigned style, unsigned helpId = 0);

    // Asks the process to end with exitCode once the current step is done.
    void requestQuit(int exitCode);
    bool quitRequested() const { return m_quitRequested; }

    QString profileName() const { return m_profileName; }
    QString profileFilePath() const;
    QString readProfileString(const QString& section, const QString& entry) const;
    void writeProfileString(const QString& section, const QString& entry, const QString& value);

    QString getModuleFolder();
    // Where the data defaults live: the executable's folder when it is
    // writable and not one packages install into (a portable install),
    // otherwise the per-user data folder.
    QString defaultDataFolder();
    QString getContactsFolder() override;
    void setContactsFolder(const QString& path) override;
    QString getTemplatesFolder() override;
    void setTemplatesFolder(const QString& path) override;
    QString getSenderPhoneNumber() override;
    void setSenderPhoneNumber(const QString& text) override;
    QString keptSenderPhoneNumber() const override { return m_senderPhoneNumber; }
    QString loginUserName() const override;
    void setLoginUserName(const QString& name) override;
    int largeSendLimit() const override;
    void setLargeSendLimit(int limit) override;
    QString statusFilePath();

    // The main window while it runs.
    QWidget* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // What the windows get through their constructors.
    qm::AddressBookContext addressBookContext() { return { m_contacts, m_groups, *this }; }
    qm::AccountContext accountContext() { return { m_session, m_status, *this }; }
    qm::MessagingContext messagingContext() { return { addressBookContext(), accountContext(), m_zeroBalance }; }

    AllContacts& contacts() { return m_contacts; }
    AllGroups& groups() { return m_groups; }

    GatewaySession& session() { return m_session; }
    const GatewaySession& session() const { return m_session; }

    // The history of sent messages; its changed flag is the one shutdown reads.
    StatusStore& status() { return m_status; }
    bool statusChanged() const { return m_status.changed(); }
    void setStatusChanged(bool changed) { m_status.setChanged(changed); }
    bool zeroBalance() const { return m_zeroBalance; }
    void setZeroBalance(bool zero) { m_zeroBalance = zero; }

    // For tests: pretend the executable lives in folder.
    void setModuleFolderForTesting(const QString& folder) { m_moduleFolderOverride = folder; }

private:
    QString keptFolder(QString& kept, const QString& entry, const QString& defaultName);

    QString m_profileName;
    QWidget* m_mainWindow = nullptr;
    GatewaySession m_session;
    AllContacts m_contacts;
    AllGroups m_groups;
    QString m_statusFilePath;
    StatusStore m_status;
    bool m_zeroBalance = false;
    bool m_quitRequested = false;
    int m_exitCode = 0;

    QString m_contactsFolder;
    QString m_templatesFolder;
    QString m_senderPhoneNumber;
    QString m_moduleFolderOverride;
};

// The application object, or null when there is none.
CBrevantApp* theApp();

// The locator's file-size limits in bytes; 0 without an application object.
int getMaxFileSize();
int getMaxFileSizeMobile();

namespace AppText {
inline constexpr qm::UiText kLoadingContacts { "CBrevantApp",
    QT_TRANSLATE_NOOP("CBrevantApp", "Loading Contacts from Database...") };
inline constexpr qm::UiText kLocatorFailed { "CBrevantApp",
    QT_TRANSLATE_NOOP("CBrevantApp",
        "Could not connect to the Quillmoor internet to determine the location of the gateway server.\r\n\r\n"
        "Please make sure you have internet connectivity, your firewall allows gateway connection or try "
        "again later.") };
inline const QString kModuleNameFailed = QStringLiteral("GetModuleFileName failed (%1)\r\n");
// Filled with the data folder.
inline constexpr qm::UiText kOtherInstanceSilent { "CBrevantApp",
    QT_TRANSLATE_NOOP("CBrevantApp",
        "Quillmoor is already running for the data in %1, but it does not answer.\r\n\r\nClose it (or "
        "end it), then start Quillmoor again.") };
} // namespace AppText

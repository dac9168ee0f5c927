#pragma once

#include "addressbook/AddressBook.h"
#include "gateway/GatewaySession.h"
#include "status/StatusStore.h"

#include <QString>

class QSettings;
class QWidget;
class StartupServices;

// The application object: runs start-up and shutdown, owns the process-wide
// state, and keeps the profile settings. Exactly one exists per process;
// theApp() finds it.
class CBrevantApp
{
public:
    static inline const QString kClientVersion = QStringLiteral("2.24");
    static constexpr int kProtocolVersion = 103;
    static inline const QString kProfileOrganization = QStringLiteral("Quillmoor");

    // profileName is the program's name in the profile; empty means the
    // executable's base name.
    explicit CBrevantApp(const QString& profileName = {});
    ~CBrevantApp();
    CBrevantApp(const CBrevantApp&) = delete;
    CBrevantApp& operator=(const CBrevantApp&) = delete;

    void setStartupServices(StartupServices* services) { m_services = services; }

    // The start-up sequence; false when it ended before the main window ran.
    bool initInstance();
    // The shutdown sequence; returns the process exit status.
    int exitInstance();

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
    QString getContactsFolder();
    void setContactsFolder(const QString& path);
    QString getTemplatesFolder();
    void setTemplatesFolder(const QString& path);
    QString getSenderPhoneNumber();
    void setSenderPhoneNumber(const QString& text);
    // The kept sender number as it is, without reading the profile.
    QString keptSenderPhoneNumber() const { return m_senderPhoneNumber; }
    QString statusFilePath();

    // The main window while it runs; the tabs reach it through here.
    QWidget* mainWindow() const { return m_mainWindow; }
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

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
    StartupServices* m_services = nullptr;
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
inline const QString kLoadingContacts = QStringLiteral("Loading Contacts from Database...");
inline const QString kLocatorFailed = QStringLiteral(
    "Could not connect to the Quillmoor internet to determine the location of the gateway server.\r\n\r\n"
    "Please make sure you have internet connectivity, your firewall allows gateway connection or try "
    "again later.");
inline const QString kModuleNameFailed = QStringLiteral("GetModuleFileName failed (%1)\r\n");
} // namespace AppText

#include "app/CBrevantApp.h"

#include "app/StartupServices.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "base/Progress.h"
#include "gateway/GatewayText.h"
#include "messaging/MessageCost.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
CBrevantApp* g_app = nullptr;

QString executableBaseName()
{
    const QString file = qm::executablePath();
    // Only the last suffix is dropped, so "client.v2.exe" would give "client.v2".
    return file.isEmpty() ? QStringLiteral("quillmoor") : QFileInfo(file).completeBaseName();
}
} // namespace

CBrevantApp* theApp()
{
    return g_app;
}

int getMaxFileSize()
{
    return g_app ? g_app->session().maxFileSize : 0;
}

int getMaxFileSizeMobile()
{
    return g_app ? g_app->session().maxFileSizeMobile : 0;
}

CBrevantApp::CBrevantApp(const QString& profileName)
    : m_profileName(profileName.isEmpty() ? executableBaseName() : profileName)
{
    Q_ASSERT(!g_app);
    g_app = this;
}

CBrevantApp::~CBrevantApp()
{
    if (g_app == this)
        g_app = nullptr;
}

bool CBrevantApp::initInstance(qm::StartupServices& steps)
{
    qm::showProgress(AppText::kLoadingContacts, nullptr);

    if (!steps.loadAddressBook()) {
        requestQuit(-1);
        return false;
    }
    steps.loadStatus();
    // A request to end (a logout, Ctrl+C) stops start-up between its steps;
    // the messages of a step under way are then not shown.
    if (m_quitRequested)
        return false;

    if (!steps.locateGateway()) {
        qm::hideProgress();
        doMessageBox(AppText::kLocatorFailed, qm::MB_ICONSTOP);
        return false;
    }

    if (m_quitRequested)
        return false;

    int version = 0;
    if (steps.getVersion(&version) != 0) {
        qm::hideProgress();
        doMessageBox(GatewayText::kGatewayUnreachable, qm::MB_ICONSTOP);
        return false;
    }
    if (version != kProtocolVersion) {
        qm::hideProgress();
        steps.showUpgrade(QString());
        return false;
    }

    qm::hideProgress();
    if (m_session.locatorClientVersion != kClientVersion)
        steps.showUpgrade(m_session.locatorClientVersion);

    if (m_quitRequested || !steps.runLogin() || m_quitRequested)
        return false;

    qm::showProgress(QString(), nullptr);
    steps.runMainWindow();
    return true;
}

int CBrevantApp::exitInstance(qm::StartupServices& steps)
{
    qm::hideProgress();
    steps.releaseAddressBook();
    if (statusChanged())
        steps.saveStatus();
    steps.releaseStatus();
    if (!m_session.sessionId.isEmpty())
        steps.endSession(m_session.sessionId);
    steps.dropAllItemIndexes();
    return m_exitCode;
}

int CBrevantApp::doMessageBox(const QString& text, unsigned style, unsigned helpId)
{
    Q_UNUSED(helpId);
    return qm::messageBox(text, style);
}

// Only records the request; the caller still has to return and let the process wind down.
void CBrevantApp::requestQuit(int exitCode)
{
    m_quitRequested = true;
    m_exitCode = exitCode;
}

QString CBrevantApp::profileFilePath() const
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kProfileOrganization, m_profileName).fileName();
}

QString CBrevantApp::readProfileString(const QString& section, const QString& entry) const
{
    QSettings profile(QSettings::NativeFormat, QSettings::UserScope, kProfileOrganization, m_profileName);
    // Section and entry form one key, such as "Path/Contacts"; a missing key gives an empty
    // string.
    return profile.value(section + QLatin1Char('/') + entry).toString();
}

void CBrevantApp::writeProfileString(const QString& section, const QString& entry, const QString& value)
{
    QSettings profile(QSettings::NativeFormat, QSettings::UserScope, kProfileOrganization, m_profileName);
    profile.setValue(section + QLatin1Char('/') + entry, value);
}

QString CBrevantApp::getModuleFolder()
{
    if (!m_moduleFolderOverride.isEmpty())
        return m_moduleFolderOverride;
    int error = 0;
    const QString folder = qm::executableFolder(&error);
    if (folder.isEmpty())
        doMessageBox(AppText::kModuleNameFailed.arg(error), qm::MB_ICONSTOP);
    return folder;
}

QString CBrevantApp::defaultDataFolder()
{
    const QString module = getModuleFolder();
    if (qm::isWritableFolder(module) && !qm::isSystemFolder(module))
        return module;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + kProfileOrganization + QLatin1Char('/') + m_profileName;
}

QString CBrevantApp::keptFolder(QString& kept, const QString& entry, const QString& defaultName)
{
    if (!kept.isEmpty())
        return kept;
    kept = qm::resolveProfileFolder(readProfileString(QStringLiteral("Path"), entry), defaultDataFolder());
    if (kept.isEmpty())
        kept = defaultDataFolder() + QLatin1Char('/') + defaultName;
    return kept;
}

QString CBrevantApp::getContactsFolder()
{
    return keptFolder(m_contactsFolder, QStringLiteral("Contacts"), QStringLiteral("contacts"));
}

void CBrevantApp::setContactsFolder(const QString& path)
{
    writeProfileString(QStringLiteral("Path"), QStringLiteral("Contacts"), path);
    m_contactsFolder = qm::resolveProfileFolder(path, defaultDataFolder());
}

QString CBrevantApp::getTemplatesFolder()
{
    return keptFolder(m_templatesFolder, QStringLiteral("Templates"), QStringLiteral("templates"));
}

void CBrevantApp::setTemplatesFolder(const QString& path)
{
    writeProfileString(QStringLiteral("Path"), QStringLiteral("Templates"), path);
    m_templatesFolder = qm::resolveProfileFolder(path, defaultDataFolder());
}

QString CBrevantApp::getSenderPhoneNumber()
{
    // While no number is set, the kept value stays empty and each call reads the profile again.
    if (m_senderPhoneNumber.isEmpty())
        m_senderPhoneNumber = readProfileString(QStringLiteral("Mobile"), QStringLiteral("PhoneNumber"));
    return m_senderPhoneNumber;
}

void CBrevantApp::setSenderPhoneNumber(const QString& text)
{
    writeProfileString(QStringLiteral("Mobile"), QStringLiteral("PhoneNumber"), text);
    m_senderPhoneNumber = text;
}

QString CBrevantApp::loginUserName() const
{
    return readProfileString(QStringLiteral("Login"), QStringLiteral("User"));
}

void CBrevantApp::setLoginUserName(const QString& name)
{
    writeProfileString(QStringLiteral("Login"), QStringLiteral("User"), name);
}

int CBrevantApp::largeSendLimit() const
{
    bool ok = false;
    const int limit = readProfileString(QStringLiteral("Sending"), QStringLiteral("ConfirmAbove")).toInt(&ok);
    return ok && limit > 0 ? limit : qm::kDefaultLargeSendLimit;
}

void CBrevantApp::setLargeSendLimit(int limit)
{
    writeProfileString(QStringLiteral("Sending"), QStringLiteral("ConfirmAbove"), QString::number(limit));
}

QString CBrevantApp::statusFilePath()
{
    if (m_statusFilePath.isEmpty())
        m_statusFilePath = defaultDataFolder() + QStringLiteral("/Status.xml");
    return m_statusFilePath;
}

/*
 * Carries out the start-up and shutdown steps on the application object's state, with no state of
 * its own beyond that reference. Loading and saving hand their notices to showNotices, and version
 * query and session end go through callGateway. The login and the main window live on the stack
 * and run their own loops, so those steps return only once the window has ended.
 */
#include "app/DesktopStartup.h"

#include "addressbook/RecordStore.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "app/CUpgradeDlg.h"
#include "app/FreedesktopNotifier.h"
#include "base/Notice.h"
#include "gateway/CProxyLoginDlg.h"
#include "gateway/GatewayCall.h"
#include "gateway/Locator.h"

#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

namespace qm {

DesktopStartup::DesktopStartup(CBrevantApp& app) : m_app(app) { }

bool DesktopStartup::loadAddressBook()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    qm::Notices notices;
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    const bool loaded = ::loadAddressBook(m_app.getContactsFolder(), m_app.contacts(), m_app.groups(), notices);
    qm::showNotices(notices);
    QGuiApplication::restoreOverrideCursor();
    return loaded;
}

void DesktopStartup::loadStatus()
{
    qm::showNotices(m_app.status().loadStatus(m_app.statusFilePath()));
}

bool DesktopStartup::locateGateway()
{
    qm::LocatorOptions options;
    // The locator gets the proxy login window as a callback, so the window appears only if the
    // locator asks for it.
    options.proxyLogin = [](qm::ProxyLogin& login) { return CProxyLoginDlg::run(login); };
    return ::locateGateway(m_app.session(), options);
}

// *version is written even when the call failed, so check the returned status before using the
// number. The pointer must not be null.
int DesktopStartup::getVersion(int* version)
{
    VersionResponse response;
    const int status = callGateway(
        m_app.session(), [&](GatewayClient& client, const GatewaySession&) { return client.getVersion(response); });
    *version = response.nVersion;
    return status;
}

void DesktopStartup::showUpgrade(const QString& version)
{
    CUpgradeDlg upgrade(version);
    upgrade.exec();
}

bool DesktopStartup::runLogin()
{
    CLoginDlg login(m_app.session(), m_app);
    // For timing a start from outside: the first turn of the login's loop
    // comes once it is on screen; the login then ends as if cancelled.
    if (qEnvironmentVariableIsSet("QUILLMOOR_QUIT_AT_LOGIN")) {
        // A zero timer fires only once exec() runs the loop; a reject() made right here would come
        // before exec() and not end it.
        QTimer::singleShot(0, &login, [&login] {
            std::fputs("login window shown\n", stdout);
            // Output to a pipe is buffered, so without the flush a waiting reader would see the
            // line late.
            std::fflush(stdout);
            login.reject();
        });
    }
    return login.exec() == QDialog::Accepted;
}

void DesktopStartup::runMainWindow()
{
    // Outlive the window, whose follower and imports note through them; a
    // note of each kind replaces only the one before it of that kind.
    FreedesktopNotifier notifier;
    FreedesktopNotifier importNotes;
    CBrevantDlg mainWindow(m_app.messagingContext());
    mainWindow.followDelivery(notifier);
    mainWindow.noteLongImports(importNotes);
    m_app.setMainWindow(&mainWindow);
    mainWindow.exec();
    // The window is a local: the application object must drop its pointer before this function
    // returns.
    m_app.setMainWindow(nullptr);
}

void DesktopStartup::releaseAddressBook()
{
    ::releaseAddressBook(m_app.contacts(), m_app.groups());
}

void DesktopStartup::saveStatus()
{
    qm::showNotices(m_app.status().saveStatus().notices);
}

void DesktopStartup::releaseStatus()
{
    m_app.status().releaseStatus();
}

void DesktopStartup::endSession(const QString& sessionId)
{
    // Neither the status nor the response is looked at, so a failed call does not hold up the
    // shutdown.
    ErrorCodeResponse response;
    callGateway(m_app.session(), [&response, sessionId](GatewayClient& client, const GatewaySession&) {
        return client.sessionEnd(sessionId, response);
    });
}

void DesktopStartup::dropAllItemIndexes()
{
    RecordStore::dropAllItemIndexes();
}

} // namespace qm

#include "app/DesktopStartup.h"

#include "app/CBrevantApp.h"

// Steps whose subsystem has not been built yet stand in with the answer that
// ends start-up cleanly: no gateway can be located.

DesktopStartup::DesktopStartup(CBrevantApp& app)
    : m_app(app)
{
}

bool DesktopStartup::loadAddressBook()
{
    return true;
}

void DesktopStartup::loadStatus() { }

bool DesktopStartup::locateGateway()
{
    return false;
}

int DesktopStartup::getVersion(int* version)
{
    Q_UNUSED(version);
    return -1;
}

void DesktopStartup::showUpgrade(const QString& version)
{
    Q_UNUSED(version);
}

bool DesktopStartup::runLogin()
{
    return false;
}

void DesktopStartup::runMainWindow() { }

void DesktopStartup::releaseAddressBook() { }

void DesktopStartup::saveStatus() { }

void DesktopStartup::releaseStatus() { }

void DesktopStartup::endSession(const QString& sessionId)
{
    Q_UNUSED(sessionId);
}

void DesktopStartup::dropAllItemIndexes() { }

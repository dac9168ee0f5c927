#pragma once

#include <QString>

namespace qm {

// The steps of start-up and shutdown that other subsystems carry out. The
// application object calls them in its fixed order; the desktop program
// supplies the real ones and tests supply recorders.
class StartupServices
{
public:
    virtual ~StartupServices() = default;

    // Start-up.
    // False when the address book could not be read: start-up then ends.
    virtual bool loadAddressBook() = 0;
    virtual void loadStatus() = 0;
    virtual bool locateGateway() = 0;
    // Makes a client and asks for the protocol version; returns the call
    // status (0 when *version was filled).
    virtual int getVersion(int* version) = 0;
    // Modal; an empty version is the mandatory form.
    virtual void showUpgrade(const QString& version) = 0;
    // Modal; true when the user logged in.
    virtual bool runLogin() = 0;
    virtual void runMainWindow() = 0;

    // Shutdown.
    virtual void releaseAddressBook() = 0;
    virtual void saveStatus() = 0;
    virtual void releaseStatus() = 0;
    virtual void endSession(const QString& sessionId) = 0;
    virtual void dropAllItemIndexes() = 0;
};

} // namespace qm

#pragma once

#include "app/StartupServices.h"

class CBrevantApp;

namespace qm {

// The start-up and shutdown steps of the desktop program, on the state of
// the application object they are made for; the application object knows
// them only as StartupServices, handed to initInstance and exitInstance.
class DesktopStartup : public StartupServices
{
public:
    explicit DesktopStartup(CBrevantApp& app);

    bool loadAddressBook() override;
    void loadStatus() override;
    bool locateGateway() override;
    int getVersion(int* version) override;
    void showUpgrade(const QString& version) override;
    bool runLogin() override;
    void runMainWindow() override;

    void releaseAddressBook() override;
    void saveStatus() override;
    void releaseStatus() override;
    void endSession(const QString& sessionId) override;
    void dropAllItemIndexes() override;

private:
    // A reference, not owned: the application must outlive this object.
    CBrevantApp& m_app;
};

} // namespace qm

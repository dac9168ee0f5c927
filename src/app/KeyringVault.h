#pragma once

#include "base/PasswordVault.h"

namespace qm {

// The desktop keyring through QtKeychain: the Secret Service (GNOME
// Keyring, KeePassXC, KWallet's) through libsecret, or KWallet on Plasma.
// Each password is kept under the user name for the gateway's web site, so
// a password is never handed to a site other than the one it was kept for.
class KeyringVault : public PasswordVault
{
public:
    // Running: only a keyring that already runs (the command line must not
    // start one, and with it a prompt); Activatable: one the session bus can
    // start too.
    enum class Reach { Running, Activatable };
    explicit KeyringVault(Reach reach);

    bool available() override;
    bool read(const QString& userName, QString& password) override;
    bool store(const QString& userName, const QString& password, QString* error) override;
    void forget(const QString& userName) override;

    // The keyring entry's service: the program and the web site's host.
    static QString service();

private:
    Reach m_reach;
    int m_available = -1; // not asked yet
};

} // namespace qm

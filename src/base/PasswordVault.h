#pragma once

#include <QString>

namespace qm {

// Where a gateway password may be kept between runs when the user asks for
// it: the desktop keyring, never the profile. The programs install one; with
// none installed (tests, a machine without a keyring) nothing is offered.
class PasswordVault
{
public:
    virtual ~PasswordVault() = default;

    // Whether a keyring answers at all; the Remember box shows only then.
    virtual bool available() = 0;
    // The password kept for userName; false when none is kept or it cannot be read.
    virtual bool read(const QString& userName, QString& password) = 0;
    // Keeps password for userName; false with *error set when the keyring refused.
    virtual bool store(const QString& userName, const QString& password, QString* error) = 0;
    // Forgets what is kept for userName; nothing kept is no failure.
    virtual void forget(const QString& userName) = 0;

protected:
    PasswordVault() = default;
    PasswordVault(const PasswordVault&) = default;
    PasswordVault& operator=(const PasswordVault&) = default;
};

// The installed vault, or null; set returns the one it replaces.
PasswordVault* passwordVault();
PasswordVault* setPasswordVault(PasswordVault* vault);

} // namespace qm

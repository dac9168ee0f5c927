#pragma once

#include <QString>

namespace qm {

// The profile values that windows read and change, one accessor each. The
// application object keeps them; windows get this interface through their
// context and never look the application object up.
class Settings
{
public:
    virtual ~Settings() = default;

    virtual QString getContactsFolder() = 0;
    virtual void setContactsFolder(const QString& path) = 0;
    virtual QString getTemplatesFolder() = 0;
    virtual void setTemplatesFolder(const QString& path) = 0;
    // Reads the profile while nothing is kept yet.
    virtual QString getSenderPhoneNumber() = 0;
    virtual void setSenderPhoneNumber(const QString& text) = 0;
    // The kept sender number as it is, without reading the profile.
    virtual QString keptSenderPhoneNumber() const = 0;
    // The user name the login dialog offers: the last one that logged in.
    virtual QString loginUserName() const = 0;
    virtual void setLoginUserName(const QString& name) = 0;
    // How many messages a send may take before the program asks first.
    virtual int largeSendLimit() const = 0;
    virtual void setLargeSendLimit(int limit) = 0;

protected:
    Settings() = default;
    Settings(const Settings&) = default;
    Settings& operator=(const Settings&) = default;
};

} // namespace qm

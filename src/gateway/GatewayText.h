#pragma once

#include <QString>

// The texts of a gateway call that every caller shares, word for word.
namespace GatewayText {
inline const QString kGatewayUnreachable
    = QStringLiteral("Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet "
                     "connectivity, your firewall allows gateway connection or try again later.");
inline const QString kWrongPassword = QStringLiteral("Invalid Username or Password. Passwords are case sensitive");
inline const QString kLoginError = QStringLiteral("An error occured while logging on. Error code: %1");
} // namespace GatewayText

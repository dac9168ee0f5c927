#pragma once

#include "base/UiText.h"

#include <QString>

// The texts of a gateway call that every caller shares, word for word.
namespace GatewayText {
inline constexpr qm::UiText kGatewayUnreachable { "GatewayText",
    QT_TRANSLATE_NOOP("GatewayText",
        "Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet "
        "connectivity, your firewall allows gateway connection or try again later.") };
inline constexpr qm::UiText kWrongPassword { "GatewayText",
    QT_TRANSLATE_NOOP("GatewayText", "Invalid Username or Password. Passwords are case sensitive") };
inline constexpr qm::UiText kLoginError { "GatewayText",
    QT_TRANSLATE_NOOP("GatewayText", "An error occured while logging on. Error code: %1") };
} // namespace GatewayText

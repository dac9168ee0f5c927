#pragma once

#include "base/UiText.h"

#include <QString>

// User names and passwords go out as code-page bytes. One the code page
// cannot hold would go out with a "?" for each such character, so that two
// different passwords could look alike on the wire: it is refused instead,
// before anything is sent.
enum class CredentialsFor { Gateway, Proxy };

namespace CredentialsText {
inline constexpr qm::UiText kUserNameNotSendable { "Credentials",
    QT_TRANSLATE_NOOP("Credentials",
        "The character \"%1\" in the user name cannot be sent to the gateway: only Western European characters (ISO "
        "8859-15) can. Nothing was sent.") };
inline constexpr qm::UiText kPasswordNotSendable { "Credentials",
    QT_TRANSLATE_NOOP("Credentials",
        "The password holds a character that cannot be sent to the gateway: only Western European "
        "characters (ISO 8859-15) can. Nothing was sent.") };
inline constexpr qm::UiText kProxyUserNameNotSendable { "Credentials",
    QT_TRANSLATE_NOOP("Credentials",
        "The character \"%1\" in the proxy user name cannot be sent to the proxy: only Western European characters "
        "(ISO "
        "8859-15) can. Nothing was sent.") };
inline constexpr qm::UiText kProxyPasswordNotSendable { "Credentials",
    QT_TRANSLATE_NOOP("Credentials",
        "The proxy password holds a character that cannot be sent to the proxy: only Western European "
        "characters (ISO 8859-15) can. Nothing was sent.") };
} // namespace CredentialsText

// Empty when the code page holds every character of both; otherwise the
// message to show. It names the user name's character, never a password's.
QString credentialsRefusal(const QString& userName, const QString& password, CredentialsFor target);

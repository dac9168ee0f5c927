#pragma once

#include <QString>

struct GatewaySession;

namespace qm {

// The answer codes that callers tell apart; any other non-zero code is shown
// with the operation's own message and the number.
inline constexpr int kWrongCredentialsCode = 4; // sessionStart: wrong user name or password
inline constexpr int kSessionExpiredCode = 7;

// How a login ended.
struct LoginOutcome
{
    enum class Kind {
        Accepted, // code 0; sessionId may still be empty
        WrongCredentials, // kWrongCredentialsCode
        Refused, // any other code
        NoConnection, // the call brought no usable answer
    };

    Kind kind = Kind::NoConnection;
    int errorCode = 0;
    QString sessionId;

    bool accepted() const { return kind == Kind::Accepted; }
    // The message for every kind but Accepted, word for word as the login
    // dialog shows it.
    QString errorText() const;
};

// sessionStart with user and password on a client of its own. An accepted
// login that brings a session ID makes it the session's, with the user name;
// otherwise the session stays as it was. The login dialog and the command
// line both log in through here.
LoginOutcome logIn(GatewaySession& session, const QString& user, const QString& password);

} // namespace qm

#include "gateway/Login.h"

#include "gateway/GatewayCall.h"
#include "gateway/GatewaySession.h"
#include "gateway/GatewayText.h"

namespace qm {

QString LoginOutcome::errorText() const
{
    switch (kind) {
    case Kind::Accepted:
        break;
    case Kind::WrongCredentials:
        return GatewayText::kWrongPassword;
    case Kind::Refused:
        return GatewayText::kLoginError.arg(errorCode);
    case Kind::NoConnection:
        return GatewayText::kGatewayUnreachable;
    }
    return QString();
}

LoginOutcome logIn(GatewaySession& session, const QString& user, const QString& password)
{
    SessionResponse response;
    response.nErrorCode = 0;
    const int status = callGateway(session, [&response, user, password](GatewayClient& client, const GatewaySession&) {
        return client.sessionStart(user, password, response);
    });
    LoginOutcome outcome;
    if (status != 0)
        return outcome;
    outcome.errorCode = response.nErrorCode;
    if (response.nErrorCode == kWrongCredentialsCode) {
        outcome.kind = LoginOutcome::Kind::WrongCredentials;
    } else if (response.nErrorCode != 0) {
        outcome.kind = LoginOutcome::Kind::Refused;
    } else {
        outcome.kind = LoginOutcome::Kind::Accepted;
        outcome.sessionId = response.sSession;
        if (!outcome.sessionId.isEmpty()) {
            session.sessionId = outcome.sessionId;
            session.userName = user;
        }
    }
    return outcome;
}

} // namespace qm

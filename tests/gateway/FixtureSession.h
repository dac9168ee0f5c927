#pragma once

#include "HttpFixture.h"
#include "gateway/GatewaySession.h"

// A session whose endpoint is the fixture, with short waits so that a test
// that goes wrong ends soon.
inline GatewaySession sessionFor(const HttpFixture& fixture)
{
    GatewaySession session;
    session.endpoint = fixture.endpoint();
    session.limits.connectTimeoutSeconds = 5;
    session.limits.receiveTimeoutSeconds = 5;
    session.limits.sendTimeoutSeconds = 5;
    return session;
}

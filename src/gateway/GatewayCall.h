#pragma once

#include "base/OffThread.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"

namespace qm {

// One gateway exchange that the user waits for, off the window thread (see
// base/OffThread.h): the client is made from a copy of session, used and
// released on the worker, so nothing the window thread changes meanwhile
// reaches it. call(client, session) gets that client and that copy and
// returns the call status, which callGateway returns.
template<typename Call> int callGateway(const GatewaySession& session, Call&& call)
{
    return waitOffThread([copy = session, &call] {
        GatewayClient client(copy);
        return call(client, copy);
    });
}

} // namespace qm

#pragma once

#include "base/Settings.h"

struct GatewaySession;
class StatusStore;

namespace qm {

// What the account tabs (Status, Account History, Settings, Receive
// Messages) work on: the gateway session, the history of sent messages and
// the profile with its folders.
struct AccountContext
{
    GatewaySession& session;
    StatusStore& status;
    Settings& settings;
};

} // namespace qm

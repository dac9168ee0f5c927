/*
 * Holds a plain pointer to the installed vault and never deletes it, so the vault must stay alive
 * while installed.
 */
#include "base/PasswordVault.h"

namespace qm {
namespace {
PasswordVault* g_vault = nullptr;
} // namespace

PasswordVault* passwordVault()
{
    return g_vault;
}

PasswordVault* setPasswordVault(PasswordVault* vault)
{
    PasswordVault* previous = g_vault;
    g_vault = vault;
    return previous;
}

} // namespace qm

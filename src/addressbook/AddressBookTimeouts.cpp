/*
 * Keeps one wait time in seconds for the whole process, which tests can replace.
 */
#include "addressbook/AddressBookTimeouts.h"

#include "addressbook/RecordStore.h"

namespace {
int g_timeoutSeconds = RecordStore::kDefaultTimeoutSeconds;
}

int storeTimeoutSeconds()
{
    return g_timeoutSeconds;
}

void setStoreTimeoutSecondsForTesting(int seconds)
{
    g_timeoutSeconds = seconds;
}

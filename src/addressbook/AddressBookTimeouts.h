#pragma once

// How long every address-book call waits for a store file that another
// process holds: 60 seconds, shorter only in tests.
int storeTimeoutSeconds();
void setStoreTimeoutSecondsForTesting(int seconds);

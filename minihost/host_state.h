// What the host's own calls read from the process-wide switches of host_faults.h.
#pragma once

#include "minihost/host_faults.h"

// Kept out of the shared library's exports where the system has symbol visibility.
#if defined(_WIN32)
#define MINIHOST_INTERNAL
#else
#define MINIHOST_INTERNAL [[gnu::visibility("hidden")]]
#endif

namespace minihost {

// True while any getter is switched to return null; the getters test it inline and ask
// GetterReturnsNull only then.
MINIHOST_INTERNAL extern bool anyNullGetter;
bool GetterReturnsNull(NullGetter getter);
// What Counters() returns, reached without a call on the host's hot paths.
MINIHOST_INTERNAL extern HostCounters hostCounters;
// True when this AllocString call is the one switched to fail (counts the call).
bool AllocStringShouldFail();
// Counts a large allocation of a load against LimitLoadAllocations; throws std::bad_alloc
// when it does not fit.
void ChargeLoadAllocation(size_t bytes);
// True while LimitLoadAllocations counts: loads then stay on one thread.
bool LoadAllocationsLimited();
CWnd* MainApplicationWnd();
bool LaunchPrintOnly();
bool LaunchLinesToStandardError();
// Where Launches() reads from; the launchers append to it.
std::vector<LaunchRecord>& LaunchList();

}  // namespace minihost

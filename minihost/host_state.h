// What the host's own calls read from the process-wide switches of host_faults.h.
#pragma once

#include "minihost/host_faults.h"

namespace minihost {

// True while any getter is switched to return null; the getters test it inline and ask
// GetterReturnsNull only then.
[[gnu::visibility("hidden")]] extern bool anyNullGetter;
bool GetterReturnsNull(NullGetter getter);
// What Counters() returns, reached without a call on the host's hot paths.
[[gnu::visibility("hidden")]] extern HostCounters hostCounters;
// True when this AllocString call is the one switched to fail (counts the call).
bool AllocStringShouldFail();
// Counts a large allocation of a load against LimitLoadAllocations; throws std::bad_alloc
// when it does not fit.
void ChargeLoadAllocation(size_t bytes);
CWnd* MainApplicationWnd();
bool LaunchPrintOnly();
// Where Launches() reads from; the launchers append to it.
std::vector<LaunchRecord>& LaunchList();

}  // namespace minihost

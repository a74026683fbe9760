// The key-clearing range every forcing step clears over: Time(0.0) to the
// choreography's total time. A choreography without a total-time property gives the
// empty range, so no key is deleted.
#pragma once

#include "host/scene.h"

namespace plyforge {

TimeRange MakeKeyClearingRange(const HChor& chor);

}  // namespace plyforge

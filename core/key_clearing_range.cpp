/*
 * Turns the choreography's total time into a range starting at zero.
 */
#include "core/key_clearing_range.h"

namespace plyforge {

TimeRange MakeKeyClearingRange(const HChor& chor) {
  TimeRange range;
  if (const HTimeProperty* totalTime = chor.GetTotalTime()) {
    range.Set(Time(0.0), totalTime->GetValue());
  }
  // Left unset, start exceeds end, so no time fits.
  return range;
}

}  // namespace plyforge

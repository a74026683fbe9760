// The files `plyhost run` writes beside the scenes at the end of the call: the change
// report (--report) with every item's rows in item order, and the saved recipe
// (--save-recipe). Each is saved like a scene (document_save.h: atomically, or to standard
// output for `-`), and only when some item ran to its end (written, or a dry run's would
// be): a call whose items were all cancelled or failed writes neither. Their paths were
// checked with the other outputs when the call was planned (call_plan.h).
#pragma once

#include <span>

#include "plyhost/batch/call_plan.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

// REQUIRES: one outcome per planned item, in the same order.
void WriteSideOutputs(const RunOptions& options, std::span<const PlannedItem> plan,
                      std::span<const ItemOutcome> outcomes);

}  // namespace plyhost

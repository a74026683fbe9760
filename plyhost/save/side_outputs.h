// The files `plyhost run` writes beside the scenes at the end of the call, in this order:
// the change report (--report) with every item's rows in item order, the saved recipe
// (--save-recipe) and the manifest (--manifest). Each is saved like a scene
// (document_save.h: atomically, or to standard output for `-`); the report and the recipe
// only when some item ran to its end (written, or a dry run's would be), the manifest
// always. One that cannot be written does not stop the others: its line (`cannot write
// PATH: REASON`) goes to `failed` and the next is written. Their paths were checked with
// the other outputs when the call was planned (call_plan.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "plyhost/batch/call_plan.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

// A side output that was not written: its option, its line and exit status.
using SideOutputFailed =
    std::function<void(std::string_view option, const std::string& line, int status)>;

// REQUIRES: one outcome per planned item, in the same order.
void WriteSideOutputs(const RunOptions& options, std::span<const PlannedItem> plan,
                      std::span<const ItemOutcome> outcomes, const SideOutputFailed& failed);

}  // namespace plyhost

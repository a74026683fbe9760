// The manifest of a `plyhost run` call: one JSON document listing every item in item
// order — its input and pass, what became of it, and for a written one the output, the
// choreography's name and file, the stored count, and the output's size and SHA-256 (a
// dry-run item the same without size and SHA-256); for a failed one the exit status and
// the error line as printed.
#pragma once

#include <span>
#include <string>

#include "plyhost/batch/call_plan.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

// REQUIRES: one outcome per planned item, in the same order.
std::string ManifestText(const RunOptions& options, std::span<const PlannedItem> plan,
                         std::span<const ItemOutcome> outcomes);

}  // namespace plyhost

// --update (as make and `cp -u`): an item is up to date when its output exists and its
// modification time, to the nanosecond (Windows: 100 ns), is at least that of each of
// the item's inputs: the scene, the recipe, the dialog script, the module file and its
// language module when there is one. Options are not tracked. A scene or output that is
// `-`, or an input read from standard input, always runs. An up-to-date item's outcome
// carries its output's byte count and, with a manifest, its SHA-256 read back.
#pragma once

#include <optional>
#include <string>

#include "plyhost/batch/call_plan.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

// The outcome of an item --update skips, or nothing when the item must run.
// REQUIRES: options.update; the item's kind and output are planned.
std::optional<ItemOutcome> UpToDateOutcome(const RunOptions& options, const PlannedItem& item);

}  // namespace plyhost

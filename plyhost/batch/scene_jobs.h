// Running the scenes of a call in worker processes (-j N): up to N at a time, each worker
// plyhost itself running one scene's items (worker_start.h) and reporting each outcome on
// its pipe as it finishes. Outcomes are handed on in item order, whatever order the
// workers finish in; a worker that ends before reporting all its items fails the rest.
#pragma once

#include <functional>
#include <span>

#include "plyhost/batch/call_plan.h"
#include "plyhost/report/feedback.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

void RunSceneJobs(const RunOptions& options, std::span<const PlannedItem> plan, unsigned jobs,
                  Feedback& feedback, const std::function<void(size_t, const ItemOutcome&)>& done);

// The worker's side: runs its scene's items and writes each outcome to its report pipe.
// Returns the worker's exit status (0 once everything was reported).
int RunAsWorker(const RunOptions& options, std::span<const PlannedItem> plan);

}  // namespace plyhost

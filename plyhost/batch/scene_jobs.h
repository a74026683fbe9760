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
#include "plyhost/batch/worker_task.h"

namespace plyhost {

// `task` is what every worker is told but its scene. A worker that cannot be started fails
// its scene's items and those of every scene not started yet with the reason; the workers
// already running are waited for and heard to the end.
void RunSceneJobs(const RunOptions& options, std::span<const PlannedItem> plan,
                  const WorkerTask& task, unsigned jobs, Feedback& feedback,
                  const std::function<void(size_t, const ItemOutcome&)>& done);

// The worker's side: runs its scene's items with the dialogs driven from the inputs its
// parent sent, and writes each outcome to its channel. Returns the worker's exit status (0
// once everything was reported).
int RunAsWorker(const RunOptions& options, std::span<const PlannedItem> plan,
                const WorkerCall& call);

}  // namespace plyhost

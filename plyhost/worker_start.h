// Starting plyhost again as a -j worker, and being one. The parent starts its own
// executable (not a search of PATH) with no arguments but its name, in the same folder and
// environment, with the same standard streams, and adds one environment entry,
// PLYHOST_WORKER, naming the worker's channel: the parent sends the task on it
// (worker_task.h), then the worker reports its outcomes on it. No word of the command line
// makes a process a worker: only that entry, naming a channel its parent really handed it.
// A worker ends with its parent. The system's side is base/process.h's helper start
// (POSIX: a socket pair, the worker's end as descriptor 3, the entry `PARENT-PID:3`,
// PR_SET_PDEATHSIG; Windows: two inherited pipes named `TASK:REPORTS`, a kill-on-close job
// object); here are the entry's name, the fault switch, the failure's message and the
// registration of each worker to end with this process (signals.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plyhost {

struct StartedWorker {
  intptr_t process = -1;  // the process id (a handle on Windows)
  intptr_t reports = -1;  // the channel's end the outcomes arrive on (a descriptor; a handle)
};

// Starts a worker and sends it the task's bytes. Throws PlyhostError (exit status 1,
// `cannot start a worker: REASON`) when it cannot be started.
StartedWorker StartWorker(std::string_view task);
// Waits for the worker to end and closes its channel: its exit status, or 128 + the signal
// that ended it (POSIX).
int WaitForWorker(const StartedWorker& worker);

// The fault switch: from the start-th start of the call on (1 the first), starting a worker
// fails as the system does when it has no descriptor left.
void FailWorkerStartsFrom(uint64_t start);

// The worker's ends of its channel (the same descriptor on POSIX).
struct WorkerChannel {
  intptr_t task = -1;
  intptr_t reports = -1;
};

// Called first thing at start: in a worker, its channel; in any other process, none. The
// entry is removed from the environment either way, and the channel is not handed on to
// what the worker starts. A worker whose parent is already gone ends here (exit status 1).
std::optional<WorkerChannel> TakeWorkerChannel();
// The task's bytes: all the parent sends before it closes its side. None on a fault.
std::optional<std::string> ReadWorkerTask(const WorkerChannel& channel);

}  // namespace plyhost

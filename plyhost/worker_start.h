// Starting plyhost again as a worker for -j: the running program (its own executable,
// not a search of PATH) with the arguments it was started with, then `extra`, then
// `--worker-fd N`; the same environment, folder and standard streams, and a pipe on which
// it reports, N being the number of the pipe's writing end in the worker. POSIX
// (worker_start_posix.cpp): posix_spawn of /proc/self/exe, the pipe as descriptor 3.
// Windows (worker_start_win32.cpp): CreateProcessW of GetModuleFileNameW's path, the
// pipe's inherited handle, whose value N is (report_pipes.h writes to either).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plyhost {

struct StartedWorker {
  intptr_t process = -1;  // the process id (a handle on Windows)
  intptr_t reports = -1;  // the pipe's reading end (a descriptor; a handle), not inherited
};

// Throws PlyhostError (exit status 1) when the worker cannot be started.
StartedWorker StartWorker(const std::vector<std::string>& extra);
// Waits for the worker to end and closes its pipe: its exit status, or 128 + the signal
// that ended it (POSIX).
int WaitForWorker(const StartedWorker& worker);

}  // namespace plyhost

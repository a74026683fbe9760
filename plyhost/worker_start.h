// Starting plyhost again as a worker for -j: the running program (its own executable,
// not a search of PATH) with the arguments it was started with followed by `extra`, the
// same environment and standard streams, and a pipe on which it reports; the worker is
// told the descriptor number of the pipe's writing end (kWorkerReportFd). The POSIX file
// uses posix_spawn of /proc/self/exe; a Win32 file can stand behind the same calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plyhost {

inline constexpr int kWorkerReportFd = 3;

struct StartedWorker {
  intptr_t process = -1;  // the process id (a handle on Windows)
  int reports = -1;       // the pipe's reading end, close-on-exec
};

// Throws PlyhostError (exit status 1) when the worker cannot be started.
StartedWorker StartWorker(const std::vector<std::string>& extra);
// Waits for the worker to end: its exit status, or 128 + the signal that ended it.
int WaitForWorker(const StartedWorker& worker);

}  // namespace plyhost

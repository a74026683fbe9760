// plyhost's answers to being stopped from outside (the system's side: base/process.h's
// termination requests).
// POSIX: SIGPIPE and SIGXFSZ are ignored, so a write to a closed pipe or past the file-size
// limit fails as a write error; SIGINT, SIGTERM and SIGHUP run the registered cleanup (the
// temporary file's removal), then end the process by the same signal. Windows: Ctrl+C,
// Ctrl+Break and closing the console run the cleanup, then the default handling ends the
// process. A cleanup is registered and dropped inside a TerminationBlock, so it never runs
// half registered. The -j workers end before their parent does: after the cleanup, POSIX
// sends each registered worker SIGTERM and waits for it (up to 10 s, then SIGKILL); Windows,
// where the workers share the console and get its event themselves, waits for them a moment
// (the job object kills what is left once the parent is gone, worker_start.h).
#pragma once

#include <cstdint>

namespace plyhost {

void InstallSignalHandlers();

// While one lives, the cleanup does not run (POSIX: the three signals are blocked; Windows:
// the console handler waits); a request that comes meanwhile is handled when the outermost
// block ends. Blocks nest.
class TerminationBlock {
 public:
  TerminationBlock();
  ~TerminationBlock();
  TerminationBlock(const TerminationBlock&) = delete;
  TerminationBlock& operator=(const TerminationBlock&) = delete;

  // Whether a request came while this block lives (it is handled when the block ends), so
  // that a last step such as moving an output into place can be left undone.
  bool Requested() const;
};

// REQUIRES: a TerminationBlock lives. cleanup(context) must be safe in a signal handler
// (POSIX) and in another thread (Windows); context stays valid until forgotten.
using TerminationCleanup = void (*)(const void* context);
void RunOnTermination(TerminationCleanup cleanup, const void* context);
void ForgetOnTermination();

// A worker process (a pid; a process handle on Windows) to end with this one, until
// forgotten; forget it before it is reaped. At most kEndedProcesses at once; one past them
// is left to end by itself once the parent is gone (worker_start.h).
inline constexpr int kEndedProcesses = 4096;
void EndOnTermination(intptr_t process);
void ForgetEndOnTermination(intptr_t process);

}  // namespace plyhost

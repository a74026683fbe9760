// plyhost's answers to being stopped from outside (signals_posix.cpp, signals_win32.cpp).
// POSIX: SIGPIPE and SIGXFSZ are ignored, so a write to a closed pipe or past the file-size
// limit fails as a write error; SIGINT, SIGTERM and SIGHUP run the registered cleanup (the
// temporary file's removal), then end the process by the same signal. Windows: Ctrl+C,
// Ctrl+Break and closing the console run the cleanup, then the default handling ends the
// process. A cleanup is registered and dropped inside a TerminationBlock, so it never runs
// half registered.
#pragma once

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
};

// REQUIRES: a TerminationBlock lives. cleanup(context) must be safe in a signal handler
// (POSIX) and in another thread (Windows); context stays valid until forgotten.
using TerminationCleanup = void (*)(const void* context);
void RunOnTermination(TerminationCleanup cleanup, const void* context);
void ForgetOnTermination();

}  // namespace plyhost

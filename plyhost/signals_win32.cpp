#include <windows.h>

#include <mutex>

#include "plyhost/signals.h"

namespace plyhost {
namespace {

// The console handler runs in a thread of its own; the block is this lock.
std::recursive_mutex& CleanupLock() {
  static std::recursive_mutex lock;
  return lock;
}
TerminationCleanup registeredCleanup = nullptr;
const void* registeredContext = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    const std::lock_guard<std::recursive_mutex> hold(CleanupLock());
    if (registeredCleanup != nullptr) registeredCleanup(registeredContext);
    registeredCleanup = nullptr;
  }
  return FALSE;  // the next handler, the system's, ends the process
}

}  // namespace

void InstallSignalHandlers() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

TerminationBlock::TerminationBlock() { CleanupLock().lock(); }

TerminationBlock::~TerminationBlock() { CleanupLock().unlock(); }

void RunOnTermination(TerminationCleanup cleanup, const void* context) {
  registeredCleanup = cleanup;
  registeredContext = context;
}

void ForgetOnTermination() { registeredCleanup = nullptr; }

}  // namespace plyhost

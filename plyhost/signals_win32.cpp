#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "plyhost/signals.h"

namespace plyhost {
namespace {

// How long the console handler waits for the workers, which got the console's event too and
// remove their temporary files themselves.
constexpr DWORD kWorkersWaitMilliseconds = 5000;

// The console handler runs in a thread of its own; the block is this lock.
std::recursive_mutex& CleanupLock() {
  static std::recursive_mutex lock;
  return lock;
}
TerminationCleanup registeredCleanup = nullptr;
const void* registeredContext = nullptr;
std::atomic<bool> requested{false};

std::mutex& WorkersLock() {
  static std::mutex lock;
  return lock;
}
std::vector<HANDLE>& Workers() {
  static std::vector<HANDLE> workers;
  return workers;
}

void WaitForWorkers() {
  const std::lock_guard<std::mutex> hold(WorkersLock());
  const ULONGLONG until = GetTickCount64() + kWorkersWaitMilliseconds;
  for (const HANDLE worker : Workers()) {
    const ULONGLONG now = GetTickCount64();
    WaitForSingleObject(worker, now < until ? static_cast<DWORD>(until - now) : 0);
  }
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    requested = true;
    {
      const std::lock_guard<std::recursive_mutex> hold(CleanupLock());
      if (registeredCleanup != nullptr) registeredCleanup(registeredContext);
      registeredCleanup = nullptr;
    }
    WaitForWorkers();
  }
  return FALSE;  // the next handler, the system's, ends the process
}

}  // namespace

void InstallSignalHandlers() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

TerminationBlock::TerminationBlock() { CleanupLock().lock(); }

TerminationBlock::~TerminationBlock() { CleanupLock().unlock(); }

bool TerminationBlock::Requested() const { return requested; }

void RunOnTermination(TerminationCleanup cleanup, const void* context) {
  registeredCleanup = cleanup;
  registeredContext = context;
}

void ForgetOnTermination() { registeredCleanup = nullptr; }

void EndOnTermination(intptr_t process) {
  const std::lock_guard<std::mutex> hold(WorkersLock());
  if (Workers().size() < kEndedProcesses) Workers().push_back(reinterpret_cast<HANDLE>(process));
}

void ForgetEndOnTermination(intptr_t process) {
  const std::lock_guard<std::mutex> hold(WorkersLock());
  std::vector<HANDLE>& workers = Workers();
  for (size_t i = 0; i < workers.size(); ++i) {
    if (workers[i] == reinterpret_cast<HANDLE>(process)) {
      workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace plyhost

#include "plyhost/signals.h"

#include <array>
#include <atomic>
#include <csignal>

#include "base/process.h"

namespace plyhost {
namespace {

// The process's one gate and its answer's state. The cleanup is written only inside a
// TerminationBlock, so the answer never sees it half registered.
base::TerminationGate gate;
volatile sig_atomic_t cleanupRegistered = 0;
TerminationCleanup registeredCleanup = nullptr;
const void* registeredContext = nullptr;
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The workers to end: written by the thread that starts and waits for workers, read by
// the answer.
std::array<std::atomic<intptr_t>, kEndedProcesses> endedWithThis{};
static_assert(std::atomic<intptr_t>::is_always_lock_free);

void AnswerTermination() {
  requested = true;
  base::EnterAnswer(gate);
  if (cleanupRegistered != 0) registeredCleanup(registeredContext);
  cleanupRegistered = 0;
  base::LeaveAnswer(gate);
  base::EndWithThisProcess(gate, endedWithThis);
}

}  // namespace

void InstallSignalHandlers() { base::CatchTerminationRequests<AnswerTermination>(); }

TerminationBlock::TerminationBlock() { base::HoldTermination(gate); }

TerminationBlock::~TerminationBlock() { base::ReleaseTermination(gate); }

bool TerminationBlock::Requested() const { return requested || base::TerminationSignalPending(); }

void RunOnTermination(TerminationCleanup cleanup, const void* context) {
  registeredCleanup = cleanup;
  registeredContext = context;
  cleanupRegistered = 1;
}

void ForgetOnTermination() { cleanupRegistered = 0; }

void EndOnTermination(intptr_t process) { base::EndWithThis(gate, endedWithThis, process); }

void ForgetEndOnTermination(intptr_t process) {
  base::ForgetEndWithThis(gate, endedWithThis, process);
}

}  // namespace plyhost

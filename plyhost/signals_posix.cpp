#include <signal.h>

#include <array>

#include "plyhost/signals.h"

namespace plyhost {
namespace {

constexpr std::array<int, 3> kTerminating = {SIGINT, SIGTERM, SIGHUP};

// What the handler runs; written only while the terminating signals are blocked.
volatile sig_atomic_t cleanupRegistered = 0;
TerminationCleanup registeredCleanup = nullptr;
const void* registeredContext = nullptr;

// The mask the outermost block restores.
int blockDepth = 0;
sigset_t maskBeforeBlock;

sigset_t TerminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kTerminating) sigaddset(&set, signal);
  return set;
}

extern "C" void OnTerminatingSignal(int signal) {
  if (cleanupRegistered != 0) registeredCleanup(registeredContext);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered, now with the default action, when the handler returns
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);

  struct sigaction remove {};
  remove.sa_handler = OnTerminatingSignal;
  remove.sa_mask = TerminatingSet();
  for (const int signal : kTerminating) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    // A signal ignored by whoever started plyhost (nohup, a shell's background job) stays so.
    if (current.sa_handler != SIG_IGN) sigaction(signal, &remove, nullptr);
  }
}

TerminationBlock::TerminationBlock() {
  if (blockDepth++ > 0) return;
  const sigset_t set = TerminatingSet();
  sigprocmask(SIG_BLOCK, &set, &maskBeforeBlock);
}

TerminationBlock::~TerminationBlock() {
  if (--blockDepth == 0) sigprocmask(SIG_SETMASK, &maskBeforeBlock, nullptr);
}

void RunOnTermination(TerminationCleanup cleanup, const void* context) {
  registeredCleanup = cleanup;
  registeredContext = context;
  cleanupRegistered = 1;
}

void ForgetOnTermination() { cleanupRegistered = 0; }

}  // namespace plyhost

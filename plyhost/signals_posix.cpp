#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <array>
#include <atomic>
#include <cerrno>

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

// The workers to end: a slot holds a pid, 0 when free. Written by the thread that starts
// and waits for workers, read by the handler.
std::array<std::atomic<pid_t>, kEndedProcesses> endedWithThis{};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// How long the workers get to remove their temporary files before they are killed (a save
// holds off SIGTERM while it flushes or moves its file), in steps of kWorkersWaitStep.
constexpr int kWorkersWaitSteps = 1000;
constexpr timespec kWorkersWaitStep = {0, 10'000'000};

void SignalWorkers(int signal) {
  for (std::atomic<pid_t>& slot : endedWithThis) {
    const pid_t pid = slot.load();
    if (pid > 0) kill(pid, signal);
  }
}

// Whether every worker has ended; those that have are reaped and their slots freed.
bool ReapWorkers(int options) {
  bool all = true;
  for (std::atomic<pid_t>& slot : endedWithThis) {
    const pid_t pid = slot.load();
    if (pid <= 0) continue;
    pid_t reaped = 0;
    do {
      reaped = waitpid(pid, nullptr, options);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) {
      all = false;
    } else {
      slot.store(0);
    }
  }
  return all;
}

// Each worker gets SIGTERM first, so that they all clean up at once, then they are waited
// for; one still running after the wait is killed.
void EndWorkers() {
  SignalWorkers(SIGTERM);
  for (int step = 0; step < kWorkersWaitSteps && !ReapWorkers(WNOHANG); ++step) {
    nanosleep(&kWorkersWaitStep, nullptr);
  }
  SignalWorkers(SIGKILL);
  ReapWorkers(0);
}

sigset_t TerminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kTerminating) sigaddset(&set, signal);
  return set;
}

extern "C" void OnTerminatingSignal(int signal) {
  const int savedErrno = errno;
  if (cleanupRegistered != 0) registeredCleanup(registeredContext);
  EndWorkers();
  errno = savedErrno;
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

bool TerminationBlock::Requested() const {
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  for (const int signal : kTerminating) {
    if (sigismember(&pending, signal) == 1) return true;
  }
  return false;
}

void RunOnTermination(TerminationCleanup cleanup, const void* context) {
  registeredCleanup = cleanup;
  registeredContext = context;
  cleanupRegistered = 1;
}

void ForgetOnTermination() { cleanupRegistered = 0; }

void EndOnTermination(intptr_t process) {
  for (std::atomic<pid_t>& slot : endedWithThis) {
    pid_t free = 0;
    if (slot.compare_exchange_strong(free, static_cast<pid_t>(process))) return;
  }
}

void ForgetEndOnTermination(intptr_t process) {
  for (std::atomic<pid_t>& slot : endedWithThis) {
    pid_t held = static_cast<pid_t>(process);
    if (slot.compare_exchange_strong(held, 0)) return;
  }
}

}  // namespace plyhost

#include "plyhost/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace plyhost {
namespace {

constexpr std::array<int, 3> kTerminating = {SIGINT, SIGTERM, SIGHUP};

// What the handler removes; written only while the terminating signals are blocked.
volatile sig_atomic_t fileRegistered = 0;
int registeredFolder = -1;
char registeredName[32] = {};

sigset_t TerminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kTerminating) sigaddset(&set, signal);
  return set;
}

extern "C" void OnTerminatingSignal(int signal) {
  if (fileRegistered != 0) unlinkat(registeredFolder, registeredName, 0);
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
  const sigset_t set = TerminatingSet();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

TerminationBlock::~TerminationBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void RemoveOnTermination(int folderFd, std::string_view name) {
  const size_t length = std::min(name.size(), sizeof registeredName - 1);
  std::copy_n(name.data(), length, registeredName);
  registeredName[length] = '\0';
  registeredFolder = folderFd;
  fileRegistered = 1;
}

void ForgetOnTermination() { fileRegistered = 0; }

}  // namespace plyhost

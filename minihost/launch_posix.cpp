// Launches on POSIX systems: `xdg-email ADDRESS` / `xdg-open URL` started with posix_spawnp
// (an argument vector, no shell). Children that have ended are reaped at the next launch,
// so none is left a zombie for long, and no process-wide SIGCHLD handling is changed.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "minihost/launch_start.h"

extern char** environ;

namespace minihost {
namespace {

std::vector<pid_t>& RunningLaunches() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapEndedLaunches() {
  std::vector<pid_t>& pids = RunningLaunches();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace

void StartLaunch(LaunchKind kind, void*, const char* target) {
  const char* program = kind == LaunchKind::kMail ? "xdg-email" : "xdg-open";
  ReapEndedLaunches();
  std::vector<char> programArg(program, program + std::strlen(program) + 1);
  std::vector<char> textArg(target, target + std::strlen(target) + 1);
  char* argv[] = {programArg.data(), textArg.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    std::fprintf(stderr, "plyhost: cannot start %s: %s\n", program, std::strerror(error));
    return;
  }
  RunningLaunches().push_back(pid);
}

}  // namespace minihost

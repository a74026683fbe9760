// The host's mail and browser launchers: `xdg-email ADDRESS` / `xdg-open URL` started with
// posix_spawnp (an argument vector, no shell) and not waited for. Each launch is printed to
// standard output first and recorded in the launch list; with print-only (SetLaunchPrintOnly or PLYHOST_NO_LAUNCH=1) that is
// all. Children that have ended are reaped at the next launch, so none is left a zombie for
// long, and no process-wide SIGCHLD handling is changed.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/app.h"
#include "minihost/host_state.h"

extern char** environ;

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

bool PrintOnly() {
  const char* value = std::getenv("PLYHOST_NO_LAUNCH");
  return minihost::LaunchPrintOnly() || (value && std::strcmp(value, "1") == 0);
}

void Launch(minihost::LaunchKind kind, CWnd* window, const char* program, const String& target) {
  const char* text = target.IsNull() ? "" : target.Get();
  minihost::LaunchList().push_back(minihost::LaunchRecord{kind, text, window});
  const char* what = kind == minihost::LaunchKind::kMail ? "mail" : "url";
  std::printf("launch %s %s\n", what, text);
  std::fflush(stdout);
  if (PrintOnly()) return;
  ReapEndedLaunches();
  std::vector<char> programArg(program, program + std::strlen(program) + 1);
  std::vector<char> textArg(text, text + std::strlen(text) + 1);
  char* argv[] = {programArg.data(), textArg.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    std::fprintf(stderr, "plyhost: cannot start %s: %s\n", program, std::strerror(error));
    return;
  }
  RunningLaunches().push_back(pid);
}

}  // namespace

void LaunchEMail(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kMail, window, "xdg-email", address);
}

void LaunchURL(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kUrl, window, "xdg-open", address);
}

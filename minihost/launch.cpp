// The host's mail and browser launchers. Each launch is printed to standard output (or
// error, when switched so) first and recorded in the launch list; with print-only
// (SetLaunchPrintOnly or PLYHOST_NO_LAUNCH=1) that is all, else the desktop's program is
// started (base::OpenWithDesktop), not waited for; a failure to start is one line on
// standard error and the command goes on. Started processes that have ended are reaped
// at the next launch, so none is left a zombie for long, and no process-wide SIGCHLD
// handling is changed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/process.h"
#include "host/app.h"
#include "minihost/host_state.h"
#include "ui/ui_backend.h"

namespace {

std::vector<intptr_t>& RunningLaunches() {
  static std::vector<intptr_t> processes;
  return processes;
}

// ownerHandle is the UI backend's native handle of the owner window (may be null).
void StartLaunch(minihost::LaunchKind kind, void* ownerHandle, const char* target) {
  std::erase_if(RunningLaunches(), base::ReapIfEnded);
  std::string why;
  const intptr_t started =
      base::OpenWithDesktop(kind == minihost::LaunchKind::kMail, ownerHandle, target, why);
  if (started < 0) {
    std::fprintf(stderr, "plyhost: %s\n", why.c_str());
    return;
  }
  if (started > 0) RunningLaunches().push_back(started);
}

bool PrintOnly() {
  const char* value = std::getenv("PLYHOST_NO_LAUNCH");
  return minihost::LaunchPrintOnly() || (value && std::strcmp(value, "1") == 0);
}

void Launch(minihost::LaunchKind kind, CWnd* window, const String& target) {
  const char* text = target.IsNull() ? "" : target.Get();
  minihost::LaunchList().push_back(minihost::LaunchRecord{kind, text, window});
  const char* what = kind == minihost::LaunchKind::kMail ? "mail" : "url";
  std::FILE* lines = minihost::LaunchLinesToStandardError() ? stderr : stdout;
  std::fprintf(lines, "launch %s %s\n", what, text);
  std::fflush(lines);
  if (PrintOnly()) return;
  UiBackend* backend = GetUiBackend();
  StartLaunch(kind, backend != nullptr ? backend->WindowHandle(window) : nullptr, text);
}

}  // namespace

void LaunchEMail(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kMail, window, address);
}

void LaunchURL(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kUrl, window, address);
}

// The host's mail and browser launchers. Each launch is printed to standard output (or
// error, when switched so) first and recorded in the launch list; with print-only
// (SetLaunchPrintOnly or PLYHOST_NO_LAUNCH=1) that is all, else the system starts the handler (launch_start.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/app.h"
#include "minihost/host_state.h"
#include "minihost/launch_start.h"
#include "ui/ui_backend.h"

namespace {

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
  minihost::StartLaunch(kind, backend != nullptr ? backend->WindowHandle(window) : nullptr, text);
}

}  // namespace

void LaunchEMail(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kMail, window, address);
}

void LaunchURL(CWnd* window, const String& address) {
  Launch(minihost::LaunchKind::kUrl, window, address);
}

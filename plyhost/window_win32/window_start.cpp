#include <algorithm>
#include <cstring>
#include <string>

#include "plyhost/cli/commands.h"
#include "ui/win32/dialog_desktop.h"
#include "plyhost/window/window_library.h"
#include "plyhost/window_win32/host_window.h"

namespace plyhost {
namespace {

void Tell(const std::string& reason, char* whyNot, std::size_t whyNotSize) {
  if (whyNot == nullptr || whyNotSize == 0) return;
  const std::size_t length = std::min(reason.size(), whyNotSize - 1);
  std::memcpy(whyNot, reason.data(), length);
  whyNot[length] = '\0';
}

// The Win32 view is part of the program (it needs no toolkit beyond Windows itself).
int RunWin32Window(WindowModel* model, const char* scene, int*, char**, char* whyNot, std::size_t whyNotSize) {
  if (const std::optional<std::string> why = native_ui::WhyNoDialogCanBeShown(true)) {
    Tell("no window can be shown here: " + *why, whyNot, whyNotSize);
    return kWindowCannotStart;
  }
  std::string reason;
  const int status = RunWin32HostWindow(*model, scene, reason);
  if (status == kWindowCannotStart) Tell(reason, whyNot, whyNotSize);
  return status;
}

}  // namespace

PlyhostRunWindowFn StartWindowLibrary() { return &RunWin32Window; }

}  // namespace plyhost

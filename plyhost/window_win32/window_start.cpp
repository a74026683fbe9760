// StartWindowLibrary (window_library.h) of the Windows build: the Win32 view, compiled into
// the program, refused where no window can be shown.
#include <optional>
#include <string>

#include "plyhost/cli/commands.h"
#include "plyhost/window/window_library.h"
#include "plyhost/window_win32/host_window.h"
#include "ui/win32/dialog_desktop.h"

namespace plyhost {
namespace {

// The Win32 view is part of the program (it needs no toolkit beyond Windows itself).
int RunWin32Window(WindowModel* model, const char* scene, int*, char**, char* whyNot, std::size_t whyNotSize) {
  if (const std::optional<std::string> why = native_ui::WhyNoDialogCanBeShown(true)) {
    TellWhyNot("no window can be shown here: " + *why, whyNot, whyNotSize);
    return kWindowCannotStart;
  }
  std::string reason;
  const int status = RunWin32HostWindow(*model, scene, reason);
  if (status == kWindowCannotStart) TellWhyNot(reason, whyNot, whyNotSize);
  return status;
}

}  // namespace

PlyhostRunWindowFn StartWindowLibrary() { return &RunWin32Window; }

}  // namespace plyhost

#include "plyhost/dialogs/built_dialogs.h"

#include <algorithm>

#include "plyhost/cli/commands.h"

namespace plyhost {

// The Windows build has the Win32 backend and never Qt's; another has Qt's where it was
// built (PLYHOST_WIN32_BUILT and PLYHOST_QT_BUILT, set by the build).
std::vector<std::string_view> BuiltBackends() {
  if (PLYHOST_WIN32_BUILT) return {"headless", "win32"};
  if (PLYHOST_QT_BUILT) return {"headless", "qt"};
  return {"headless"};
}

std::string NotBuiltLine(std::string_view ui) {
  if (PLYHOST_WIN32_BUILT) {
    return "--ui qt: the Qt dialogs are not built into plyhost.exe; use --ui win32";
  }
  if (ui == "qt") {
    return "--ui qt: the Qt dialogs are not built into this plyhost (it was built without Qt 6); "
           "use --ui headless";
  }
  return "--ui win32: the Win32 dialogs are not built into this plyhost (they are in the Windows "
         "build, plyhost.exe); use --ui qt or --ui headless";
}

void RequireBuiltDialogs(const std::optional<std::string>& ui) {
  if (!ui) return;
  if (std::find(std::begin(kAllBackends), std::end(kAllBackends), *ui) == std::end(kAllBackends)) {
    return;
  }
  const std::vector<std::string_view> built = BuiltBackends();
  if (std::find(built.begin(), built.end(), *ui) != built.end()) return;
  throw PlyhostError(kExitFailure, NotBuiltLine(*ui));
}

}  // namespace plyhost

/*
 * Backend answers for a build without the Win32 dialogs, where PLYHOST_QT_BUILT alone decides
 * whether qt is listed.
 */
#include "plyhost/dialogs/built_dialogs.h"

namespace plyhost {

std::vector<std::string_view> BuiltBackends() {
  if (PLYHOST_QT_BUILT) return {"headless", "qt"};
  return {"headless"};
}

std::string NotBuiltLine(std::string_view ui) {
  if (ui == "qt") {
    return "--ui qt: the Qt dialogs are not built into this plyhost (it was built without Qt 6); "
           "use --ui headless";
  }
  // Reached for every word but qt, so callers should pass only a known backend that is not built.
  return "--ui win32: the Win32 dialogs are not built into this plyhost (they are in the Windows "
         "build, plyhost.exe); use --ui qt or --ui headless";
}

}  // namespace plyhost

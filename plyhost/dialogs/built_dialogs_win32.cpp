/*
 * Backend answers for the Windows build: the list is fixed, and qt is the one known backend it
 * lacks, so the refusal ignores its argument.
 */
#include "plyhost/dialogs/built_dialogs.h"

namespace plyhost {

std::vector<std::string_view> BuiltBackends() { return {"headless", "win32"}; }

std::string NotBuiltLine(std::string_view) {
  return "--ui qt: the Qt dialogs are not built into plyhost.exe; use --ui win32";
}

}  // namespace plyhost

/*
 * Builds the version text from build-time constants and two checks of which dialog backends are
 * available.
 */
#include "plyhost/cli/version_text.h"

#include <vector>

#include "plyhost/cli/fault_switches.h"
#include "plyhost/dialogs/qt_dialogs.h"
#include "plyhost/dialogs/win32_dialogs.h"

namespace plyhost {

std::string VersionText() {
  std::string dialogs = "headless";
  if (QtDialogsInstalled()) dialogs += ", qt";
  if (Win32DialogsBuilt()) dialogs += ", win32";
  // Both version macros must be string literals, as they are joined to their neighbours at compile
  // time.
  std::vector<std::string> lines = {
      "plyhost " PLYFORGE_VERSION "; module " PLYFORGE_MODULE_VERSION "; dialogs " + dialogs,
  };
  if (kFaultSwitchesCompiledIn) lines.emplace_back("test fault switches compiled in");
  std::string text;
  // Newlines go between lines only, so the text ends without one.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace plyhost

/*
 * Answers for builds without the Win32 dialogs: the query says no, and the other two functions end
 * in the same PlyhostError.
 */
#include "plyhost/cli/commands.h"
#include "plyhost/dialogs/win32_dialogs.h"

namespace plyhost {

bool Win32DialogsBuilt() { return false; }

void RequireWin32Dialogs(bool) {
  throw PlyhostError(kExitFailure,
                     "--ui win32: the Win32 dialogs are not built into this plyhost (they are in "
                     "the Windows build, plyhost.exe); use --ui qt or --ui headless");
}

CommandOutcome CallModuleCommandInWin32Dialogs(const PlugInModule&, minihost::Scene&,
                                               const std::optional<std::string>&,
                                               std::vector<ScriptAction>) {
  // Throws every time, so the empty outcome below only satisfies the return type.
  RequireWin32Dialogs(false);
  return {};
}

}  // namespace plyhost

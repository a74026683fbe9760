/*
 * Runs the module's command in real Win32 dialogs, for a person or driven by a list of actions.
 * Without a script name the actions are ignored and the outcome is returned as the command gave
 * it.
 */
#include "plyhost/dialogs/win32_dialogs.h"
#include "ui/win32/win32_backend.h"
#include "plyhost/cli/commands.h"
#include "ui/win32/dialog_desktop.h"

namespace plyhost {

void RequireWin32Dialogs(bool forPerson) {
  if (const std::optional<std::string> why = native_ui::WhyNoDialogCanBeShown(forPerson)) {
    throw PlyhostError(kExitBadInput, "--ui win32: no dialog can be shown here: " + *why);
  }
}

bool Win32DialogsBuilt() { return true; }

CommandOutcome CallModuleCommandInWin32Dialogs(const PlugInModule& module, minihost::Scene& scene,
                                               const std::optional<std::string>& script,
                                               std::vector<ScriptAction> actions) {
  if (!script) {
    Win32Backend person;
    return CallModuleCommand(module, scene, person);
  }
  // Must be asked before the next line moves the actions into the backend.
  const bool selectAll = AsksSelectAll(actions);
  Win32Backend scripted(std::move(actions));
  CommandOutcome outcome = CallModuleCommand(module, scene, scripted, selectAll);
  // Replaces whatever failure the command's outcome held.
  outcome.failure = scripted.Finish();
  return outcome;
}

}  // namespace plyhost

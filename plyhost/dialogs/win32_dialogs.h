// `--ui win32`: the module's dialogs as real Win32 dialogs (platform/win32/), answered by
// the person, or with a dialog script played on their live controls. Only the Windows
// build has them (win32_dialogs.cpp); elsewhere (win32_dialogs_not_built.cpp) both
// functions throw PlyhostError with exit status 1, "not built".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "minihost/scene.h"
#include "ui/script/dialog_script.h"
#include "plyhost/module/command_call.h"
#include "plyhost/module/module.h"

namespace plyhost {

// Throws when this build has no Win32 dialogs (exit status 1), or when no dialog can be
// shown here (exit status 2, naming why: no window can be made, as without a display
// under wine; or, for a person, a window station nobody sees, as a service's); called
// before anything is read.
void RequireWin32Dialogs(bool forPerson);
// Whether this build has them.
bool Win32DialogsBuilt();

// One call of the module's command in the Win32 dialogs; with a script (`script` names its
// file) the actions drive the live controls and the outcome carries the first failure.
CommandOutcome CallModuleCommandInWin32Dialogs(const PlugInModule& module, minihost::Scene& scene,
                                               const std::optional<std::string>& script,
                                               std::vector<ScriptAction> actions);

}  // namespace plyhost

// One call of the module's command, made the way the application makes it: a main
// window of the dialog layer set as the host's, the given backend answering the dialogs
// from 2002 on (the headless one playing actions, or a person's), the host's counters
// from zero, entry 0 asked for and then run on the scene's choreography. Everything set
// up is undone when the call returns.
#pragma once

#include <optional>
#include <vector>

#include "minihost/host_faults.h"
#include "plyhost/module/module.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/dialogs/recipe.h"
#include "minihost/scene.h"
#include "ui/script/headless_backend.h"

class CWnd;

namespace plyhost {

struct CommandOutcome {
  int result = 0;                            // what HxtOnCommand returned
  std::optional<ScriptFailure> failure;      // headless: the first action that failed
  const PassKindInfo* chosenKind = nullptr;  // the kind OK confirmed in dialog 2002
  minihost::HostCounters counters;           // during the call
  std::optional<Recipe> userSettings;        // what dialog 2003 ended with OK with
};

// Throws PlyhostError (exit status 1) when the module offers no command entry 0.
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs);
// The same for the menu entry `entry`, with a main window that lives on after the call
// (the host window's), so that the backend can show the dialogs over it.
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs, CWnd& mainWindow, int entry);
// The same with the headless backend playing actions; the outcome carries its failure.
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 std::vector<ScriptAction> actions);

}  // namespace plyhost

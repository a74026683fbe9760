// One call of the module's command, made the way the application makes it: a main
// window of the dialog layer set as the host's, the given backend answering the dialogs
// from 2002 on (the headless one playing actions, or a person's), the host's counters
// from zero, entry 0 asked for and then run on the scene's choreography. Everything set
// up is undone when the call returns.
#pragma once

#include <optional>
#include <string>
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
  // The lines dialog 2003's list showed when it ended (list_watch.h); none when not shown.
  std::optional<std::vector<std::string>> listLines;
};

// Throws PlyhostError (exit status 1) when the module offers no command entry 0, and
// std::bad_alloc when the scene ran out of memory making what the module asked for.
// selectAllAsked: the actions driving the dialogs select every line of dialog 2003's list
// at once (--select-all, a recipe's or a script's select-all), so the saved settings may
// say "all"; a person's dialogs never do (their lines are saved one by one).
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs, bool selectAllAsked = false);
// The same for the menu entry `entry`, with a main window that lives on after the call
// (the host window's), so that the backend can show the dialogs over it.
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 UiBackend& dialogs, CWnd& mainWindow, int entry,
                                 bool selectAllAsked = false);
// Whether actions hold a select-all.
bool AsksSelectAll(const std::vector<ScriptAction>& actions);
// The same with the headless backend playing actions; the outcome carries its failure.
CommandOutcome CallModuleCommand(const PlugInModule& module, minihost::Scene& scene,
                                 std::vector<ScriptAction> actions);

}  // namespace plyhost

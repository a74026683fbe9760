// `plyhost run SCENE.json`: load a scene, run the module's command on it with the
// dialogs driven by --pass, a dialog script or a person, and save the result atomically.
// Every refusal of the arguments or the input comes before the module is called.
// RunPass returns the exit status (0 written, 3 cancelled) after printing the summary
// line; faults are thrown as PlyhostError with their line and status.
#pragma once

#include "plyhost/commands.h"
#include "plyhost/run_options.h"

namespace plyhost {

inline constexpr int kExitCancelled = 3;

void AddRunCommand(CLI::App& app, CommandRun& run);

int RunPass(const RunOptions& options);

}  // namespace plyhost

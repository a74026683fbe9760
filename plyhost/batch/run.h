// `plyhost run SCENE.json...`: every pass asked of every scene, each item loaded anew
// from its scene's bytes, run through the module's command with the dialogs driven by
// --pass, a recipe, a dialog script or a person, and saved atomically (or to standard
// output; nothing in a dry run). Every refusal of the arguments and every output path
// comes before any scene is read. Each item prints its summary or error line in item
// order; the call ends with a tally (several items), the change report and saved recipe
// (side_outputs.h) and the manifest (--manifest). RunCall returns the exit status.
#pragma once

#include "plyhost/cli/commands.h"
#include "plyhost/cli/run_options.h"

namespace plyhost {

void AddRunCommand(CLI::App& app, CommandRun& run, const ProcessStart& start);

// In a worker (start.worker) the items of its one scene, reported to its parent.
int RunCall(const RunOptions& options, const ProcessStart& start);

}  // namespace plyhost

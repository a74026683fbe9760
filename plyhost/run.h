// `plyhost run SCENE.json`: load a scene, run the module's command on it with the
// dialogs driven by --pass, a dialog script or a person, and save the result atomically.
// Every refusal of the arguments or the input comes before the module is called.
// RunPass returns the exit status (0 written or a dry run, 3 cancelled) after printing the
// summary line and writing the change report and saved recipe asked for; faults are
// thrown as PlyhostError with their line and status.
#pragma once

#include <optional>
#include <string>

#include "plyhost/change_report.h"
#include "plyhost/commands.h"
#include "plyhost/recipe.h"
#include "plyhost/run_options.h"

namespace plyhost {

inline constexpr int kExitCancelled = 3;

// What one item (a scene and a pass) came to: its exit status, what was or would be
// written, the report's rows and the settings dialog 2003 ended with.
enum class ItemStatus { kWritten, kDryRun, kCancelled };
struct ItemResult {
  ItemStatus status = ItemStatus::kCancelled;
  std::string output;  // empty when cancelled
  ReportItem report;
  std::optional<Recipe> userSettings;
};

void AddRunCommand(CLI::App& app, CommandRun& run);

int RunPass(const RunOptions& options);

}  // namespace plyhost

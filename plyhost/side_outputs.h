// The files `plyhost run` writes beside the scenes: the change report (--report) and the
// saved recipe (--save-recipe). Their paths are checked as an output is, and against the
// scene outputs, before any scene is read; they are written at the end, each atomically
// like a scene, or to standard output for `-`. A dry run writes them too.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "plyhost/change_report.h"
#include "plyhost/recipe.h"
#include "plyhost/run_options.h"

namespace plyhost {

inline constexpr std::string_view kStandardOutputName = "-";

// Throws PlyhostError (exit status 2) as CheckOutputPath does, or for a side file that
// is one of the scene outputs.
void CheckSideOutputs(const RunOptions& options, std::span<const std::string> sceneOutputs);

// REQUIRES: saved holds the settings when options.saveRecipe is given.
void WriteSideOutputs(const RunOptions& options, std::span<const ReportItem> items,
                      const std::optional<Recipe>& saved);

}  // namespace plyhost

/*
 * Handles the extra files of a run in two separate steps that share only the RunOptions. The check
 * compares each path with the scene outputs, then hands it to CheckOutputPath. The later write
 * makes each text in full before it goes to std::cout or to an atomic save.
 */
#include "plyhost/side_outputs.h"

#include <iostream>

#include "plyhost/atomic_save.h"
#include "plyhost/commands.h"
#include "plyhost/output.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

void CheckSideOutput(const std::string& option, const std::optional<std::string>& path,
                     const RunOptions& options, std::span<const std::string> sceneOutputs) {
  // An option left out, or given as `-`, names no file that could clash or be overwritten.
  if (!path || *path == kStandardOutputName) return;
  for (const std::string& output : sceneOutputs) {
    if (output == *path) {
      throw PlyhostError(kExitBadInput, option + ": " + minihost::FileLabel(*path) +
                                            " is the scene's output too");
    }
  }
  CheckOutputPath(*path, options.scene, options.force);
}

void WriteSideOutput(const std::string& path, const std::string& text, bool replace) {
  if (path == kStandardOutputName) {
    std::cout << text;
    std::cout.flush();
  } else {
    SaveTextAtomically(text, path, replace);
  }
}

}  // namespace

void CheckSideOutputs(const RunOptions& options, std::span<const std::string> sceneOutputs) {
  CheckSideOutput("--report", options.report, options, sceneOutputs);
  CheckSideOutput("--save-recipe", options.saveRecipe, options, sceneOutputs);
}

void WriteSideOutputs(const RunOptions& options, std::span<const ReportItem> items,
                      const std::optional<Recipe>& saved) {
  // When both options are `-`, the report comes first on standard output and the recipe follows
  // it.
  if (options.report) {
    const ReportFormat format =
        options.reportFormat ? *FindReportFormat(*options.reportFormat) : ReportFormat::kJsonLines;
    WriteSideOutput(*options.report, FormatReport(items, format), options.force);
  }
  if (options.saveRecipe) WriteSideOutput(*options.saveRecipe, RecipeJson(*saved), options.force);
}

}  // namespace plyhost

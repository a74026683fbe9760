/*
 * Turns the outcomes of a finished call into up to three texts and saves them one after another.
 * outcomes[i] is read as the result of plan[i], so the two spans must match in length and order. A
 * PlyhostError from one save goes to the callback, and the next text is still tried.
 */
#include "plyhost/save/side_outputs.h"

#include <algorithm>
#include <vector>

#include "plyhost/report/change_report.h"
#include "plyhost/cli/commands.h"
#include "plyhost/save/document_save.h"
#include "plyhost/report/manifest.h"

namespace plyhost {
namespace {

// Only the save is guarded: what is thrown while a text is being built reaches the caller of
// WriteSideOutputs.
void SaveText(std::string_view option, const std::string& path, const std::string& text,
              bool replace, const SideOutputFailed& failed) {
  try {
    SaveDocument(path, replace,
                 [&text](scenefile::SceneSink& out) { out.Write(text.data(), text.size()); });
  } catch (const PlyhostError& error) {
    failed(option, error.what(), error.status());
  }
}

}  // namespace

void WriteSideOutputs(const RunOptions& options, std::span<const PlannedItem> plan,
                      std::span<const ItemOutcome> outcomes, const SideOutputFailed& failed) {
  const bool replace = options.force || options.update;
  const bool someCameThrough = std::any_of(outcomes.begin(), outcomes.end(), CameThrough);
  if (someCameThrough && options.report) {
    std::vector<ReportItem> items;
    for (size_t i = 0; i < plan.size(); ++i) {
      const ItemOutcome& outcome = outcomes[i];
      if (!CameThrough(outcome)) continue;
      items.push_back(ReportItem{options.scenes[plan[i].scene], outcome.pass.value_or(""),
                                 outcome.changes,
                                 options.shard ? std::optional<size_t>(plan[i].callIndex)
                                               : std::nullopt});
    }
    // REQUIRES a format name that FindReportFormat knows, as its result is dereferenced at once.
    const ReportFormat format =
        options.reportFormat ? *FindReportFormat(*options.reportFormat) : ReportFormat::kJsonLines;
    SaveText("--report", *options.report, FormatReport(items, format), replace, failed);
  }
  if (someCameThrough && options.saveRecipe) {
    // The first item in plan order that has a recipe supplies it; when none has one, nothing is
    // saved and no failure is reported.
    const auto saved = std::find_if(outcomes.begin(), outcomes.end(), [](const ItemOutcome& o) {
      return CameThrough(o) && !o.savedRecipe.empty();
    });
    if (saved != outcomes.end()) {
      SaveText("--save-recipe", *options.saveRecipe, saved->savedRecipe, replace, failed);
    }
  }
  if (options.manifest) {
    SaveText("--manifest", *options.manifest, ManifestText(options, plan, outcomes), replace, failed);
  }
}

}  // namespace plyhost

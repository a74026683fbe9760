#include "plyhost/save/side_outputs.h"

#include <algorithm>
#include <vector>

#include "plyhost/report/change_report.h"
#include "plyhost/save/document_save.h"

namespace plyhost {
namespace {

void SaveText(const std::string& path, const std::string& text, bool replace) {
  SaveDocument(path, replace,
               [&text](scenefile::SceneSink& out) { out.Write(text.data(), text.size()); });
}

}  // namespace

void WriteSideOutputs(const RunOptions& options, std::span<const PlannedItem> plan,
                      std::span<const ItemOutcome> outcomes) {
  if (std::none_of(outcomes.begin(), outcomes.end(), CameThrough)) return;
  if (options.report) {
    std::vector<ReportItem> items;
    for (size_t i = 0; i < plan.size(); ++i) {
      const ItemOutcome& outcome = outcomes[i];
      if (!CameThrough(outcome)) continue;
      items.push_back(
          ReportItem{options.scenes[plan[i].scene], outcome.pass.value_or(""), outcome.changes});
    }
    const ReportFormat format =
        options.reportFormat ? *FindReportFormat(*options.reportFormat) : ReportFormat::kJsonLines;
    SaveText(*options.report, FormatReport(items, format), options.force);
  }
  if (options.saveRecipe) {
    const auto saved = std::find_if(outcomes.begin(), outcomes.end(), [](const ItemOutcome& o) {
      return CameThrough(o) && !o.savedRecipe.empty();
    });
    if (saved != outcomes.end()) SaveText(*options.saveRecipe, saved->savedRecipe, options.force);
  }
}

}  // namespace plyhost

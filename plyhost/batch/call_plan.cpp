#include "plyhost/batch/call_plan.h"

#include <map>
#include <utility>

#include "plyhost/cli/commands.h"
#include "plyhost/save/output.h"
#include "base/files.h"
#include "plyhost/batch/call_inputs.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kStandardInputName = "stdin.json";

// Two outputs are one file when their folders are one folder and the file system takes
// their names for one (file_name_rules.h).
class OutputNames {
 public:
  void Add(const std::string& output) {
    if (output == kStandardStream) return;
    const std::optional<std::string> folder = base::IdentityText(FolderOf(output));
    if (!folder) return;  // CheckOutputPath refused it
    const Key key{*folder, base::FileNameKey(FileNameOf(output))};
    const auto [place, added] = seen_.emplace(key, output);
    if (added) return;
    if (FileNameOf(place->second) != FileNameOf(output)) {
      throw PlyhostError(kExitBadInput, "outputs " + scenefile::FileLabel(place->second) + " and " +
                                            scenefile::FileLabel(output) +
                                            " name one file on Windows");
    }
    const std::string also =
        place->second == output ? "" : " (also as " + scenefile::FileLabel(place->second) + ")";
    throw PlyhostError(kExitBadInput,
                       "output " + scenefile::FileLabel(output) + " is named twice in the call" + also);
  }

 private:
  using Key = std::pair<std::string, std::string>;  // the folder's identity, the name
  std::map<Key, std::string> seen_;
};

// The call's files beside the scenes, with the option naming each.
std::vector<std::pair<std::string, std::string_view>> SideOutputs(const RunOptions& options) {
  std::vector<std::pair<std::string, std::string_view>> sides;
  if (options.manifest) sides.emplace_back(*options.manifest, "--manifest");
  if (options.report) sides.emplace_back(*options.report, "--report");
  if (options.saveRecipe) sides.emplace_back(*options.saveRecipe, "--save-recipe");
  return sides;
}

}  // namespace

std::string OutputFor(const RunOptions& options, size_t scene, const PassKindInfo& kind) {
  if (options.output) return *options.output;
  const std::string& input = options.scenes[scene];
  if (!options.outDir) return DefaultOutputPath(input, kind.suffix);
  const std::string name =
      input == kStandardStream ? std::string(kStandardInputName) : FileNameOf(input);
  std::string folder = *options.outDir;
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder + DefaultOutputPath(name, kind.suffix);
}

std::vector<PlannedItem> PlanCall(const RunOptions& options, bool checked) {
  if (checked && options.outDir) {
    if (base::KindReached(*options.outDir) != base::EntryKind::kFolder) {
      throw PlyhostError(kExitBadInput, "--out-dir: " + scenefile::FileLabel(*options.outDir) +
                                            " is not an existing folder");
    }
  }
  const std::vector<const PassKindInfo*> passes = PassList(options);
  std::vector<PlannedItem> items;
  OutputNames names;
  const std::vector<CallInput> inputs =
      checked ? CallInputsBesideScenes(options) : std::vector<CallInput>{};
  const auto check = [&](const std::string& output, std::string_view option) {
    if (!checked) return;
    if (output != kStandardStream) {
      RefuseCallInputAsOutput(output, inputs);
      CheckOutputPath(output, options.scenes, options.force, option);
    }
    names.Add(output);
  };
  for (size_t scene = 0; scene < options.scenes.size(); ++scene) {
    if (passes.empty()) {
      // The dialogs choose the kind; only -o is known before they ran.
      items.push_back(PlannedItem{scene, nullptr, options.output});
      if (options.output) check(*options.output, "-o");
      continue;
    }
    for (const PassKindInfo* kind : passes) {
      const std::string output = OutputFor(options, scene, *kind);
      check(output, "-o");
      items.push_back(PlannedItem{scene, kind, output});
    }
  }
  for (const auto& [path, option] : SideOutputs(options)) check(path, option);
  return items;
}

void CheckChosenOutput(const RunOptions& options, const std::string& output) {
  RefuseCallInputAsOutput(output, CallInputsBesideScenes(options));
  CheckOutputPath(output, options.scenes, options.force, "-o");
  OutputNames names;
  for (const auto& side : SideOutputs(options)) names.Add(side.first);
  names.Add(output);
}

}  // namespace plyhost

/*
 * Turns a call's options into the ordered list of items to run and settles where each one writes.
 * PlanCall gets the names from OutputFor, sends them through one check that also fills a shared
 * OutputNames, then numbers the items and drops those of other shards. IdentifyCall reuses it
 * unchecked to digest the whole call. CheckChosenOutput repeats the checks later for an output
 * that could not be named until the dialogs chose a pass kind, and MakeOutputFolders works from a
 * finished plan.
 */
#include "plyhost/batch/call_plan.h"

#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "plyhost/batch/call_inputs.h"
#include "plyhost/cli/commands.h"
#include "base/files.h"
#include "plyhost/batch/kept_folder.h"
#include "base/files.h"
#include "plyhost/save/output.h"
#include "base/files.h"
#include "base/digest.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kStandardInputName = "stdin.json";

// Two outputs are one file when their folders are one folder and the file system takes
// their names for one (file_name_rules.h).
class OutputNames {
 public:
  // `by` names what writes the output: its input, or the option (--manifest).
  void Add(const std::string& output, const std::string& by) {
    // Standard output is no file in a folder, so it never enters the map and never clashes here.
    if (output == kStandardStream) return;
    // An existing folder is keyed by its identity, so two spellings of one folder meet in the same
    // key.
    const std::optional<std::string> folder = base::IdentityText(FolderOf(output));
    // A folder --parents makes is known by its spelling under --out-dir.
    const std::string folderKey = folder ? *folder : "new:" + base::FileNameKey(FolderOf(output));
    const Key key{folderKey, base::FileNameKey(FileNameOf(output))};
    // emplace leaves an earlier entry in place, so on a clash the message can still name the first
    // output and what writes it.
    const auto [place, added] = seen_.emplace(key, Named{output, by});
    if (added) return;
    const Named& first = place->second;
    // The keys agree although the names differ as text, so only the file system's own name rules
    // make them one file; this gets its own message because the user sees two different names.
    if (FileNameOf(first.output) != FileNameOf(output)) {
      throw PlyhostError(kExitBadInput, "outputs " + scenefile::FileLabel(first.output) + " and " +
                                            scenefile::FileLabel(output) +
                                            " name one file on Windows");
    }
    // Here the file names match exactly, so any difference lies in how the folder is spelt; the
    // first spelling is added only then.
    const std::string also =
        first.output == output ? "" : " (also as " + scenefile::FileLabel(first.output) + ")";
    throw PlyhostError(kExitBadInput, "output " + scenefile::FileLabel(output) +
                                          " is named twice in the call: by " + first.by +
                                          " and " + by + also);
  }

 private:
  using Key = std::pair<std::string, std::string>;  // the folder's identity, the name
  struct Named {
    std::string output;
    std::string by;
  };
  std::map<Key, Named> seen_;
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
  // Only the file name goes on to DefaultOutputPath, since the folder comes from --out-dir. For
  // input a/b/scene.json and --out-dir out, the result lies in out/, or with --parents in
  // out/a/b/.
  const std::string name =
      input == kStandardStream ? std::string(kStandardInputName) : FileNameOf(input);
  std::string folder = *options.outDir;
  // Either slash counts as an ending, so out/ does not become out//.
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  if (options.parents) {
    const std::string kept = KeptFolder(input);
    if (!kept.empty()) folder += kept + '/';
  }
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
  // Another shard's item is checked only against the call's other names: its file may
  // already be there, written by that shard.
  const std::optional<Shard> shard = ShardOf(options);
  // Shard numbers start at 1 and items are dealt out in turn: shard 2 of 3 takes the indexes 1, 4,
  // 7 and so on. Without --shard every item is ours.
  const auto ours = [&shard](size_t index) {
    return !shard || index % shard->count == shard->number - 1;
  };
  const auto check = [&](const std::string& output, std::string_view option, const std::string& by,
                         bool replaces, bool own = true) {
    if (!checked) return;
    if (output != kStandardStream && own) {
      RefuseCallInputAsOutput(output, inputs);
      // With --parents an item's folder may not exist yet, because MakeOutputFolders runs only
      // after the plan holds, so these outputs take a check of their own. Side outputs do not go
      // into kept folders and take the usual one.
      if (options.parents && option == "-o") {
        CheckOutputInKeptFolder(output, options.scenes, replaces);
      } else {
        CheckOutputPath(output, options.scenes, replaces, option);
      }
    }
    names.Add(output, by);
  };
  // An existing scene output is replaced with --force, skipped when up to date with
  // --update, and only named in a dry run; the side outputs are written in a dry run too.
  const bool replacesItems = options.force || options.update || options.dryRun;
  // Unlike the items, side outputs get no leave to replace from a dry run, because a dry run
  // really writes them.
  const bool replacesSides = options.force || options.update;
  for (size_t scene = 0; scene < options.scenes.size(); ++scene) {
    if (passes.empty()) {
      // The dialogs choose the kind; only -o is known before they ran.
      if (options.output) {
        // items.size() before the push is the index this item is about to get, so the shard test
        // here agrees with the one that filters the list at the end.
        check(*options.output, "-o", scenefile::FileLabel(options.scenes[scene]), replacesItems,
              ours(items.size()));
      }
      items.push_back(PlannedItem{scene, nullptr, options.output});
      continue;
    }
    for (const PassKindInfo* kind : passes) {
      const std::string output = OutputFor(options, scene, *kind);
      check(output, "-o", scenefile::FileLabel(options.scenes[scene]), replacesItems,
            ours(items.size()));
      items.push_back(PlannedItem{scene, kind, output});
    }
  }
  // Side outputs come after the items, so a clash names the scene first and the option second.
  // They count as this shard's own, whichever shard runs.
  for (const auto& [path, option] : SideOutputs(options)) {
    check(path, option, std::string(option), replacesSides);
  }
  // The numbering must come before the erase: callIndex is the place in the whole call, and the
  // shard filter reads it.
  for (size_t i = 0; i < items.size(); ++i) items[i].callIndex = i;
  std::erase_if(items, [&ours](const PlannedItem& item) { return !ours(item.callIndex); });
  return items;
}

CallIdentity IdentifyCall(const RunOptions& options) {
  RunOptions whole = options;
  // Without the shard, each part of a sharded call plans the full list and so arrives at the same
  // count and digest.
  whole.shard.reset();
  const std::vector<PlannedItem> items = PlanCall(whole, false);
  base::Sha256 digest;
  for (const PlannedItem& item : items) {
    const std::string pass = item.kind != nullptr ? std::string(item.kind->word) : "";
    // The zero bytes keep the fields apart, so text moved from one field to the next changes the
    // digest. A pass or output still left to the dialogs goes in as an empty field.
    const std::string line = options.scenes[item.scene] + '\0' + pass + '\0' +
                             item.output.value_or("") + '\n';
    digest.Add(line);
  }
  return CallIdentity{items.size(), digest.FinishHex()};
}

void MakeOutputFolders(std::span<const PlannedItem> plan) {
  for (const PlannedItem& item : plan) {
    if (!item.output || *item.output == kStandardStream) continue;
    const std::string folder = FolderOf(*item.output);
    std::error_code error;
    // A folder that already exists is no error here, so several items may share one.
    std::filesystem::create_directories(base::NativePath(folder), error);
    if (error) {
      throw PlyhostError(kExitFailure, "cannot make the output folder " +
                                           scenefile::FileLabel(folder) + ": " + error.message());
    }
  }
}

void CheckChosenOutput(const RunOptions& options, const std::string& output) {
  RefuseCallInputAsOutput(output, CallInputsBesideScenes(options));
  CheckOutputPath(output, options.scenes, options.force || options.update || options.dryRun, "-o");
  // This starts from a fresh set: the chosen output is compared with the side outputs, not with
  // the outputs of other items.
  OutputNames names;
  for (const auto& side : SideOutputs(options)) names.Add(side.first, std::string(side.second));
  names.Add(output, scenefile::FileLabel(options.scenes.front()));
}

}  // namespace plyhost

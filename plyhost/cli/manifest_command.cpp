// plyhost manifest merge PART... -o FILE: merges the manifest parts of a sharded call
// (manifest_merge.h) into the manifest one unsharded run would have written, saved as
// every plyhost output is (atomically; `-` for standard output; an existing file only
// with --force). The exit status is the run's rule over the merged items.
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "plyhost/cli/commands.h"
#include "plyhost/save/document_save.h"
#include "plyhost/report/manifest_merge.h"
#include "plyhost/cli/run_options.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

struct MergeOptions {
  std::vector<std::string> parts;
  std::string output;
  bool force = false;
  bool partial = false;
};

int RunMerge(const MergeOptions& options) {
  std::vector<ManifestPart> parts;
  for (const std::string& path : options.parts) {
    if (path == kStandardStream) {
      throw PlyhostError(kExitBadInput, "manifest merge: a part is a file, not standard input");
    }
    std::string reason;
    std::optional<std::string> text = base::ReadWholeFile(path, base::FileKinds::kAnyButFolder, &reason);
    if (!text) throw PlyhostError(kExitFailure, "cannot read " + path + ": " + reason);
    parts.push_back({scenefile::FileLabel(path), std::move(*text)});
  }
  const MergedManifest merged = MergeManifestParts(parts, options.partial);
  SaveDocument(options.output, options.force, [&merged](scenefile::SceneSink& out) {
    out.Write(merged.text.data(), merged.text.size());
  });
  return merged.status;
}

}  // namespace

void AddManifestCommand(CLI::App& app, CommandRun& run) {
  CLI::App* manifest = app.add_subcommand("manifest", "Work with the manifests of run calls");
  manifest->require_subcommand(1);
  CLI::App* merge = manifest->add_subcommand(
      "merge", "Merge the manifest parts of a sharded call (run --shard) into one manifest");
  auto options = std::make_shared<MergeOptions>();
  merge->add_option("PART", options->parts, "The parts, one per shard, in any order")
      ->required()
      ->type_name("FILE");
  merge->add_option("-o,--output", options->output, "Where to write the manifest (- for standard output)")
      ->required()
      ->type_name("FILE");
  merge->add_flag("--force", options->force, "Allow replacing an existing output file");
  merge->add_flag("--partial", options->partial,
                  "Merge the items the parts hold, also when some of the call's are missing");
  merge->callback([&run, options] { run = [options] { return RunMerge(*options); }; });
}

}  // namespace plyhost

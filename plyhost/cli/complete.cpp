// plyhost complete SCENE.json... (-o OUT | --out-dir DIR) [--force] [-q]: reads each scene
// and writes it in complete form (every property the host completes, scene_form.h) under
// the output rules of run: the default name STEM_complete.json in --out-dir, -o for one
// scene (`-` standard output), no existing output replaced without --force, no input (nor
// the program's own files or the module) written over, no output named twice. Every output is checked before any scene is read;
// a bad scene writes nothing and the others go on. The exit status is 1 when a file could
// not be read or written, else 2 when any scene was bad, else 0.
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plyhost/batch/call_inputs.h"
#include "plyhost/cli/commands.h"
#include "plyhost/save/document_save.h"
#include "plyhost/save/output.h"
#include "base/files.h"
#include "plyhost/cli/run_options.h"
#include "plyhost/cli/standard_input.h"
#include "plyhost/report/summary.h"
#include "plyhost/cli/utf8_names.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kCompleteSuffix = "_complete";

struct CompleteOptions {
  std::vector<std::string> scenes;
  std::optional<std::string> output;
  std::optional<std::string> outDir;
  bool force = false;
  bool quiet = false;
};

[[noreturn]] void Refuse(const std::string& line) { throw PlyhostError(kExitBadInput, line); }

std::string OutputOf(const CompleteOptions& options, const std::string& scene) {
  if (options.output) return *options.output;
  const std::string name = scene == kStandardStream ? std::string("stdin.json") : FileNameOf(scene);
  std::string folder = *options.outDir;
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder + DefaultOutputPath(name, kCompleteSuffix);
}

std::vector<std::string> PlanOutputs(const CompleteOptions& options) {
  std::vector<std::optional<std::string>> names(options.scenes.begin(), options.scenes.end());
  names.push_back(options.output);
  names.push_back(options.outDir);
  RequireUtf8Names(names);
  if (options.output.has_value() == options.outDir.has_value()) {
    Refuse("complete: give either -o or --out-dir");
  }
  if (options.output && options.scenes.size() > 1) {
    Refuse("-o: only when the call has one scene, not " + std::to_string(options.scenes.size()) +
           "; use --out-dir");
  }
  if (options.outDir && (options.outDir->empty() || base::KindReached(*options.outDir) != base::EntryKind::kFolder)) {
    Refuse("--out-dir: " + scenefile::FileLabel(*options.outDir) + " is not an existing folder");
  }
  size_t readers = 0;
  for (const std::string& scene : options.scenes) readers += scene == kStandardStream;
  if (readers > 1) Refuse("complete: standard input (-) can be read as a scene only once");
  // The program's own files and the module are never written over, as in run.
  const std::vector<CallInput> programFiles = CallInputsBesideScenes(RunOptions{});
  std::vector<std::string> outputs;
  std::map<std::pair<std::string, std::string>, std::string> seen;
  for (const std::string& scene : options.scenes) {
    const std::string output = OutputOf(options, scene);
    if (output != kStandardStream) {
      RefuseCallInputAsOutput(output, programFiles);
      CheckOutputPath(output, options.scenes, options.force, "-o");
      if (const std::optional<std::string> folder = base::IdentityText(FolderOf(output))) {
        const auto [place, added] = seen.emplace(std::make_pair(*folder, FileNameOf(output)), scene);
        if (!added) {
          Refuse("output " + scenefile::FileLabel(output) + " is named twice in the call: by " +
                 scenefile::FileLabel(place->second) + " and " + scenefile::FileLabel(scene));
        }
      }
    }
    outputs.push_back(output);
  }
  return outputs;
}

// Writes one scene's complete form; the line that says what happened, and its status.
std::pair<int, std::string> CompleteOne(const std::string& scene, const std::string& output, bool force) {
  try {
    std::unique_ptr<minihost::Scene> loaded =
        scenefile::LoadScene(*scenefile::ReadSceneBytes(ReadablePath(scene), scene, {}));
    SaveSceneDocument(std::move(loaded), output, force, {}, scenefile::SceneForm::kComplete);
    return {kExitDone, "complete; wrote " + JsonQuoted(output)};
  } catch (const scenefile::SceneReadError& error) {
    return {kExitFailure, error.what()};
  } catch (const scenefile::SceneFileError& error) {
    return {kExitBadInput, scenefile::FormatSceneError(scene, error)};
  } catch (const PlyhostError& error) {
    return {error.status(), error.what()};
  } catch (const std::bad_alloc&) {
    return {kExitFailure, scenefile::FileLabel(scene) + ": out of memory"};
  }
}

int RunComplete(const CompleteOptions& options) {
  const std::vector<std::string> outputs = PlanOutputs(options);
  int status = kExitDone;
  for (size_t i = 0; i < options.scenes.size(); ++i) {
    const auto [itemStatus, line] = CompleteOne(options.scenes[i], outputs[i], options.force);
    if (itemStatus != kExitDone && status != kExitFailure) status = itemStatus;
    if (itemStatus != kExitDone || !options.quiet) {
      std::fprintf(stderr, "plyhost: %s\n", line.c_str());
      std::fflush(stderr);
    }
  }
  return status;
}

}  // namespace

void AddCompleteCommand(CLI::App& app, CommandRun& run) {
  CLI::App* command = app.add_subcommand(
      "complete", "Write scene documents in complete form: every property the host completes");
  auto options = std::make_shared<CompleteOptions>();
  CompleteOptions& o = *options;
  command->add_option("SCENE.json", o.scenes, "The scene documents (- for standard input)")->required();
  command
      ->add_option_function<std::string>(
          "-o,--output", [&o](const std::string& value) { o.output = value; },
          "Where to write the one result (- for standard output)")
      ->type_name("PATH");
  command
      ->add_option_function<std::string>(
          "--out-dir", [&o](const std::string& value) { o.outDir = value; },
          "Write each result into this folder as STEM_complete.json")
      ->type_name("DIR");
  command->add_flag("--force", o.force, "Allow replacing an existing output file");
  command->add_flag("-q,--quiet", o.quiet, "Print no summary lines");
  command->callback([&run, options] {
    run = [options] {
      try {
        return RunComplete(*options);
      } catch (const std::bad_alloc&) {
        throw PlyhostError(kExitFailure, "out of memory");
      }
    };
  });
}

}  // namespace plyhost

// Registering `plyhost run` with the CLI11 app: the scene, the options and their value
// names, one option per user-pass setting of the settings table; running it turns
// running out of memory outside the items into `out of memory` (an item's own is its
// scene's `FILE: out of memory`).
#include <algorithm>
#include <memory>
#include <new>

#include "plyhost/commands.h"
#include "plyhost/pass_kinds.h"
#include "plyhost/run.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

// CLI11 calls the lambda only for an option that was given, so an absent option leaves target
// without a value, which differs from an empty one. target is held by reference and must outlive
// the parsing.
void AddTextOption(CLI::App& command, const std::string& name, std::optional<std::string>& target,
                   const std::string& help, const std::string& typeName) {
  command
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = value; }, help)
      ->type_name(typeName);
}

}  // namespace

// Only registers the command and, once it is parsed, fills run with the work to do. Both run and
// start are captured by reference: run must last through the parsing, and start until the stored
// work has been called.
void AddRunCommand(CLI::App& app, CommandRun& run, const ProcessStart& start) {
  CLI::App* command =
      app.add_subcommand("run", "Prepare passes of scene documents and save the results");
  // The option lambdas hold bare references into this object. The command's callback shares its
  // ownership, which keeps it alive after this function returns.
  auto options = std::make_shared<RunOptions>();
  RunOptions& o = *options;
  command->add_option("SCENE.json", o.scenes, "The scene documents (- for standard input)")
      ->required();
  // The separator goes before each word but the first, so shadow and dof would give shadow|dof.
  std::string kindWords;
  for (const PassKindInfo& kind : kPassKinds) {
    kindWords += (kindWords.empty() ? "" : "|") + std::string(kind.word);
  }
  AddTextOption(*command, "--pass", o.pass,
                "The passes to prepare: a kind, a comma-separated list, all", kindWords + "|all");
  AddTextOption(*command, "--ui-script", o.uiScript,
                "Play the dialogs from this script (- for standard input)", "FILE");
  AddTextOption(*command, "--ui", o.ui, "headless (default), qt or win32", "headless|qt|win32");
  AddTextOption(*command, "-o,--output", o.output,
                "Where to write the one result (- for standard output)", "PATH");
  AddTextOption(*command, "--out-dir", o.outDir, "Write the results into this folder", "DIR");
  AddTextOption(*command, "--manifest", o.manifest,
                "Write a JSON list of the items and their outputs (- for standard output)",
                "FILE");
  // The range is only stated in the help: the text is stored as given and not checked here.
  AddTextOption(*command, "-j,--jobs", o.jobs,
                "Run up to N scenes at a time, 0 to 1024 (0: one per core)", "N");
  AddTextOption(*command, "--module", o.module, "The module file to load", "PATH");
  command->add_flag("--force", o.force, "Allow replacing an existing output file");
  AddTextOption(*command, "--report", o.report,
                "Write the properties the pass changed to FILE (- for standard output)", "FILE");
  AddTextOption(*command, "--report-format", o.reportFormat,
                "The report as JSON lines (default) or a text table", "json|text");
  command->add_flag("--dry-run", o.dryRun,
                    "Do everything but write scenes: run the command, check the outputs");
  AddTextOption(*command, "--recipe", o.recipe,
                "User pass: set dialog 2003 from this recipe file (- for standard input)", "FILE");
  AddTextOption(*command, "--save-recipe", o.saveRecipe,
                "Save the settings dialog 2003 ended with as a recipe", "FILE");
  command->add_flag("--no-launch", o.noLaunch,
                    "Print mail and browser launches instead of starting programs");
  command->add_flag("-q,--quiet", o.quiet, "Print no summary, tally or progress lines");
  command->add_flag("--progress", o.progress,
                    "Print progress lines also when standard error is not a terminal");
  // The index of a row in kDialogSettings is also the index of its value in o.settings, so the two
  // must keep the same order and size.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    const DialogSetting& setting = kDialogSettings[i];
    const std::string name(setting.option);
    if (setting.form == SettingForm::kFlag) {
      // i is captured by value because the loop is long over when the callback runs. A flag has no
      // value to keep, so an empty string marks it as given.
      command->add_flag_callback(
          name, [&o, i] { o.settings[i] = std::string(); },
          "User pass: check \"all types\" (only with --decal-intensity)");
    } else {
      // Dropping the two dashes and turning the others into spaces makes help words of the name:
      // --decal-intensity becomes "decal intensity".
      std::string what = name.substr(2);
      std::replace(what.begin(), what.end(), '-', ' ');
      AddTextOption(*command, name, o.settings[i],
                    "User pass: the " + what + " (check box " + std::to_string(setting.checkId) +
                        ", then " + std::to_string(setting.valueId) + ")",
                    setting.form == SettingForm::kColor ? "#RRGGBB" : "N");
    }
  }
  AddTextOption(*command, "--scope", o.scope, "User pass: which objects the list shows",
                "all|models|groups|decals|materials");
  command->add_flag("--select-all", o.selectAll, "User pass: select every line of the list");
  // Each --select takes exactly one text and repeats add up: "--select A --select B s.json"
  // selects A and B and leaves s.json as a scene.
  command
      ->add_option("--select", o.selects, "User pass: select the lines showing TEXT (repeatable)")
      ->type_name("TEXT")
      ->expected(1)
      ->allow_extra_args(false)
      ->take_all();
  // The stored work holds its own share of the options, so they last as long as run does, even if
  // the app is gone by then.
  command->callback([&run, &start, options] {
    run = [&start, options] {
      try {
        return RunCall(*options, start);
      } catch (const std::bad_alloc&) {
        // Only running out of memory is translated here; a PlyhostError from RunCall passes
        // through with its own line and status.
        throw PlyhostError(kExitFailure, "out of memory");
      }
    };
  });
}

}  // namespace plyhost

// Registering `plyhost run` with the CLI11 app: the scene, the options and their value
// names in groups by task (run_groups.h), one option per user-pass setting of the
// settings table; running it turns running out of memory outside the items into `out of
// memory` (an item's own is its scene's `FILE: out of memory`).
#include <memory>
#include <new>

#include "plyhost/cli/commands.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/batch/run.h"
#include "plyhost/cli/run_groups.h"
#include "plyhost/dialogs/built_dialogs.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

// The callback keeps a reference to target, which must therefore outlive the parse. Target stays
// empty unless the option is given, so later checks can tell an absent option from one given an
// empty value. The type name is only shown in the help; it restricts nothing.
CLI::Option* AddTextOption(CLI::App& command, const std::string& name,
                           std::optional<std::string>& target, const std::string& help,
                           const std::string& typeName) {
  return command
      .add_option_function<std::string>(
          name, [&target](const std::string& value) { target = value; }, help)
      ->type_name(typeName);
}

}  // namespace

// Fills a RunOptions while the command line is parsed and leaves the call itself in run. Values
// are stored as the text typed, and rules between options are left to ValidateRunOptions, so
// adding an option here usually calls for a check there. Both run and start are captured by
// reference and must live until the stored call has been made.
void AddRunCommand(CLI::App& app, CommandRun& run, const ProcessStart& start) {
  CLI::App* command =
      app.add_subcommand("run", "Prepare passes of scene documents and save the results");
  // The option callbacks below hold plain references into this object. The command's final
  // callback holds a shared pointer to it, which keeps it alive after this function returns.
  auto options = std::make_shared<RunOptions>();
  RunOptions& o = *options;
  command->add_option("SCENE.json", o.scenes, "The scene documents (- for standard input)");
  // The value name is built from the table, so the help follows it when a kind is added. Words a,
  // b and c would show as a|b|c, and "|all" is added at the end.
  std::string kindWords;
  for (const PassKindInfo& kind : kPassKinds) {
    kindWords += (kindWords.empty() ? "" : "|") + std::string(kind.word);
  }
  // The options by task, as the help and the man page group them.
  const auto in = [](CLI::Option* option, const char* group) { option->group(group); };
  in(AddTextOption(*command, "--pass", o.pass,
                   "The passes to prepare: a kind, a comma-separated list, all", kindWords + "|all"),
     kRunGroupPasses);
  in(AddTextOption(*command, "--ui-script", o.uiScript,
                   "Play the dialogs from this script (- for standard input)", "FILE"),
     kRunGroupPasses);
  std::string backendWords;  // only the backends this plyhost was built with
  for (const std::string_view backend : BuiltBackends()) {
    backendWords += (backendWords.empty() ? "" : "|") + std::string(backend);
  }
  // The value name lists the built backends only, but the parser accepts other words as well;
  // ValidateRunOptions compares the value with headless, qt and win32.
  in(AddTextOption(*command, "--ui", o.ui, "headless (default), qt or win32", backendWords),
     kRunGroupPasses);
  // The index ties each row of kDialogSettings to its slot in o.settings. FirstDialogOption and
  // ValidateRunOptions pair the two by the same index, so the slots must stay in the table's
  // order.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    const DialogSetting& setting = kDialogSettings[i];
    const std::string name(setting.option);
    // A flag has no value, so an empty string is stored: what counts is that the slot is filled.
    // The index is captured by value, because the loop variable is gone when the callback runs.
    if (setting.form == SettingForm::kFlag) {
      in(command->add_flag_callback(name, [&o, i] { o.settings[i] = std::string(); },
                                    std::string(setting.help)),
         kRunGroupUserPass);
    } else {
      in(AddTextOption(*command, name, o.settings[i], std::string(setting.help),
                       setting.form == SettingForm::kColor ? "#RRGGBB" : "N"),
         kRunGroupUserPass);
    }
  }
  in(AddTextOption(*command, "--scope", o.scope, "Which objects the list shows",
                   "all|models|groups|decals|materials"),
     kRunGroupUserPass);
  in(command->add_flag("--select-all", o.selectAll, "Select every line of the list"),
     kRunGroupUserPass);
  // One value for each use, with the values of repeated uses collected. Without the limit the
  // vector option would also take the words after it: in "--select A scene.json --select B",
  // scene.json has to stay a scene while A and B are the texts.
  in(command->add_option("--select", o.selects, "Select the lines showing TEXT (repeatable)")
         ->type_name("TEXT")
         ->expected(1)
         ->allow_extra_args(false)
         ->take_all(),
     kRunGroupUserPass);
  in(AddTextOption(*command, "--recipe", o.recipe,
                   "Set dialog 2003 from this recipe file (- for standard input)", "FILE"),
     kRunGroupUserPass);
  in(AddTextOption(*command, "--save-recipe", o.saveRecipe,
                   "Save the settings dialog 2003 ended with as a recipe", "FILE"),
     kRunGroupUserPass);
  // This and --out-dir can both be parsed in one call; ValidateStreamsAndCounts refuses the pair.
  in(AddTextOption(*command, "-o,--output", o.output,
                   "Where to write the one result (- for standard output)", "PATH"),
     kRunGroupOutputs);
  in(AddTextOption(*command, "--out-dir", o.outDir, "Write the results into this folder", "DIR"),
     kRunGroupOutputs);
  in(command->add_flag("--force", o.force, "Allow replacing an existing output file"),
     kRunGroupOutputs);
  in(command->add_flag("--complete", o.complete,
                       "Write every property the host completes, not only the input's and changed ones"),
     kRunGroupOutputs);
  in(command->add_flag("--dry-run", o.dryRun,
                       "Do everything but write scenes: run the command, check the outputs"),
     kRunGroupOutputs);
  // Kept as text so that JobCount can tell an absent option, which means one job, from a given 0,
  // which means one per core.
  in(AddTextOption(*command, "-j,--jobs", o.jobs,
                   "Run up to N scenes at a time, 0 to 1024 (0: one per core)", "N"),
     kRunGroupBatches);
  // With 2/4 a call runs the items with index 1, 5, 9 and so on, those whose index modulo 4 is 1.
  in(AddTextOption(*command, "--shard", o.shard,
                   "Run only share K of N of the call's items (index modulo N is K-1), for a farm",
                   "K/N"),
     kRunGroupBatches);
  in(AddTextOption(*command, "--manifest", o.manifest,
                   "Write a JSON list of the items and their outputs (- for standard output)",
                   "FILE"),
     kRunGroupBatches);
  in(command->add_flag("--update", o.update,
                       "Skip items whose output is newer than the scene, recipe, script and module"),
     kRunGroupBatches);
  in(command->add_flag("--parents", o.parents,
                       "Keep each scene's relative folder under --out-dir (as cp --parents)"),
     kRunGroupOutputs);
  // Limited to one value for each use for the same reason as --select: in "--files-from list.txt
  // a.json" the second name is a scene, not another list.
  in(command
         ->add_option("--files-from", o.filesFrom,
                      "Read more scenes from FILE, one a line (- for standard input; repeatable)")
         ->type_name("FILE")
         ->expected(1)
         ->allow_extra_args(false)
         ->take_all(),
     kRunGroupBatches);
  in(command->add_flag("--null", o.nullSeparated, "The --files-from lists are NUL-separated"),
     kRunGroupBatches);
  in(AddTextOption(*command, "--report", o.report,
                   "Write the properties the pass changed to FILE (- for standard output)", "FILE"),
     kRunGroupReports);
  // The default is not stored here. The option stays empty when absent, which lets
  // ValidateRecipeUse refuse a format given without --report.
  in(AddTextOption(*command, "--report-format", o.reportFormat,
                   "The report as JSON lines (default) or a text table", "json|text"),
     kRunGroupReports);
  in(command->add_flag("-q,--quiet", o.quiet, "Print no summary, tally or progress lines"),
     kRunGroupFeedback);
  in(command->add_flag("--progress", o.progress,
                       "Print progress lines also when standard error is not a terminal"),
     kRunGroupFeedback);
  in(command->add_flag("--no-launch", o.noLaunch,
                       "Print mail and browser launches instead of starting programs"),
     kRunGroupFeedback);
  in(AddTextOption(*command, "--module", o.module, "The module file to load", "PATH"),
     kRunGroupFeedback);
  // Runs at the end of parsing and only stores the call, so a later parse error can still stop the
  // program before a scene is touched. The stored call has its own shared pointer to the options.
  command->callback([&run, &start, options] {
    run = [&start, options] {
      try {
        return RunCall(*options, start);
      } catch (const std::bad_alloc&) {
        // Other exceptions pass through unchanged, so a PlyhostError from RunCall keeps its own
        // status and text.
        throw PlyhostError(kExitFailure, "out of memory");
      }
    };
  });
}

}  // namespace plyhost

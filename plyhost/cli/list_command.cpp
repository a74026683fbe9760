/*
 * Prints what a dialog of the module lists, by running the module's command on the scene with a
 * fixed script of clicks. AddListCommand only collects the arguments and stores the work in `run`;
 * ListDialogLines does that work. It checks the names and the scope word before it loads anything,
 * then loads the scene ahead of the module, so a bad scene is reported first.
 */
#include "plyhost/cli/list_command.h"

#include <cstdio>
#include <memory>

#include "ui/script/dialog_script.h"
#include "plyhost/module/command_call.h"
#include "plyhost/module/module.h"
#include "plyhost/cli/run_options.h"
#include "plyhost/standard_streams.h"
#include "plyhost/report/summary.h"
#include "plyhost/cli/utf8_names.h"
#include "scenefile/scene_file.h"

namespace plyhost {

void AddListCommand(CLI::App& app, CommandRun& run) {
  CLI::App* list = app.add_subcommand(
      "list", "Print the lines the user pass's list (dialog 2003) shows for a scene");
  struct Arguments {
    std::string scene;
    std::optional<std::string> scope;
    std::optional<std::string> module;
  };
  // The option callbacks and the stored work share this one object, which keeps it alive after
  // this function returns.
  auto given = std::make_shared<Arguments>();
  list->add_option("SCENE.json", given->scene, "The scene document (- for standard input)")
      ->required();
  list->add_option_function<std::string>(
          "--scope", [given](const std::string& word) { given->scope = word; },
          "Which objects the list shows (default all)")
      ->type_name("all|models|groups|decals|materials");
  list->add_option_function<std::string>(
          "--module", [given](const std::string& path) { given->module = path; },
          "The module file to load")
      ->type_name("PATH");
  list->callback([&run, given] {
    run = [given] { return ListDialogLines(given->scene, given->scope, given->module); };
  });
}

int ListDialogLines(const std::string& scene, const std::optional<std::string>& scope,
                    const std::optional<std::string>& module) {
  RequireUtf8Names({scene, module});
  // An absent scope takes the default, while an empty word is looked up as given. The default must
  // be a word FindScopeWord knows: the fault below reads *scope, which holds a value only when the
  // option was given.
  const ScopeWord* word = FindScopeWord(scope.value_or(std::string(kDefaultScopeWord)));
  if (word == nullptr) {
    throw PlyhostError(kExitBadInput,
                       "--scope: expected all, models, groups, decals or materials, not " +
                           JsonQuoted(*scope));
  }
  std::unique_ptr<minihost::Scene> document = LoadInputScene(scene);
  const std::unique_ptr<PlugInModule> plugIn = LoadPlugInModule(FindPlugInModule(module));
  // The user pass in dialog 2002, the scope's radio button in 2003, then Cancel.
  const std::vector<ScriptAction> actions = ParseDialogScript(
      "expect-dialog 2002\nclick 2004\nclick 1\nexpect-dialog 2003\nclick " +
      std::to_string(word->radioId) + "\nclick 2\n");
  const CommandOutcome outcome = CallModuleCommand(*plugIn, *document, actions);
  // Success is judged by whether the lines were captured; a failure's message only adds the reason
  // to the fault. A list that was shown empty still counts, and prints nothing.
  if (!outcome.listLines) {
    const std::string why = outcome.failure ? ": " + outcome.failure->message : "";
    throw PlyhostError(kExitFailure, "the module's command did not show dialog 2003" + why);
  }
  for (const std::string& line : *outcome.listLines) std::printf("%s\n", line.c_str());
  FlushStandardOutput();
  return kExitDone;
}

}  // namespace plyhost

#include "plyhost/run.h"

#include <iostream>
#include <memory>

#include "plyhost/atomic_save.h"
#include "plyhost/command_call.h"
#include "plyhost/commands.h"
#include "plyhost/dialog_script_file.h"
#include "plyhost/module.h"
#include "plyhost/output.h"
#include "plyhost/pass_actions.h"
#include "plyhost/pass_kinds.h"
#include "plyhost/property_snapshot.h"
#include "plyhost/qt_dialogs.h"
#include "plyhost/side_outputs.h"
#include "plyhost/summary.h"
#include "scenefile/scene_file.h"
#include "platform/dialog_script.h"

namespace plyhost {
namespace {

constexpr std::string_view kSelectLabelPrefix = "--select ";

// What went wrong while --pass drove the dialogs. A refused number (its message box) and
// a --select that matches no line are the user's arguments; a dialog template lacking a
// control is a fault of the module's resources (its language module, say), named by the
// dialog; anything else means the module's dialogs are not the ones plyhost drives.
[[noreturn]] void ThrowPassFailure(const ScriptFailure& failure, const RunOptions& options) {
  if (failure.kind == ScriptFailureKind::kTemplateFault) {
    throw PlyhostError(kExitFailure,
                       "dialog " + std::to_string(failure.dialogId) + ": " + failure.message);
  }
  if (failure.kind == ScriptFailureKind::kEndedWithMessageBoxOpen ||
      failure.kind == ScriptFailureKind::kMessageBoxOpen) {
    throw PlyhostError(kExitBadInput, "dialog " + std::to_string(failure.dialogId) + ": " +
                                          failure.messageBoxText);
  }
  if (failure.kind == ScriptFailureKind::kActionFailed &&
      failure.label.rfind(kSelectLabelPrefix, 0) == 0) {
    const std::string text = failure.label.substr(kSelectLabelPrefix.size());
    throw PlyhostError(kExitBadInput, "--select " + JsonQuoted(text) +
                                          ": no line of the list in --scope " +
                                          options.scope.value_or(std::string(kDefaultScopeWord)) +
                                          " shows that text");
  }
  // A --select label carries the user's text as given; it is quoted like any text.
  const std::string label = failure.label.rfind(kSelectLabelPrefix, 0) == 0
                                ? std::string(kSelectLabelPrefix) +
                                      JsonQuoted(failure.label.substr(kSelectLabelPrefix.size()))
                                : failure.label;
  throw PlyhostError(kExitFailure, label + ": " + failure.message);
}

// The recipe's select actions are the scene's input: a text no line shows, or an index
// past the list, is bad input for that scene.
void ThrowRecipeSelectFailure(const ScriptFailure& failure, const RunOptions& options,
                              const Recipe& recipe) {
  const std::string prefix = RecipeSelectLabel(minihost::FileLabel(*options.recipe), 0);
  const std::string head = prefix.substr(0, prefix.size() - 2);  // "r.json: select["
  if (failure.kind != ScriptFailureKind::kActionFailed || failure.label.rfind(head, 0) != 0) return;
  throw PlyhostError(kExitBadInput,
                     failure.label + ": " + failure.message + " in scope " + recipe.scope);
}

ItemResult RunItem(const RunOptions& options, const std::optional<Recipe>& recipe) {
  const std::unique_ptr<UiBackend> person = WantsQtDialogs(options) ? StartQtDialogs() : nullptr;

  const std::string* passWord = RequestedPass(options);
  const PassKindInfo* requested = passWord ? FindPassKind(*passWord) : nullptr;
  std::vector<ScriptAction> actions;
  if (recipe) {
    actions = RecipeActions(*recipe, minihost::FileLabel(*options.recipe));
  } else if (requested != nullptr) {
    actions = PassActions(*requested, options);
  } else if (options.uiScript) {
    actions = ReadDialogScript(*options.uiScript);
  }

  // An output known now is refused before the scene is read, however large the scene.
  std::optional<std::string> output = options.output;
  if (!output && requested != nullptr) output = DefaultOutputPath(options.scene, requested->suffix);
  if (output) CheckOutputPath(*output, options.scene, options.force);
  CheckSideOutputs(options, output ? std::vector<std::string>{*output} : std::vector<std::string>{});

  const std::unique_ptr<minihost::Scene> scene = LoadInputScene(options.scene);
  std::optional<PropertySnapshot> before;
  if (options.report) before.emplace(*scene);

  const std::unique_ptr<PlugInModule> module = LoadPlugInModule(FindPlugInModule(options.module));
  if (options.noLaunch) minihost::SetLaunchPrintOnly(true);

  const CommandOutcome outcome = person ? CallModuleCommand(*module, *scene, *person)
                                         : CallModuleCommand(*module, *scene, std::move(actions));
  std::cout.flush();
  if (outcome.failure) {
    if (options.uiScript) {
      throw PlyhostError(kExitBadInput, FormatScriptFailure(*options.uiScript, *outcome.failure));
    }
    if (recipe) ThrowRecipeSelectFailure(*outcome.failure, options, *recipe);
    ThrowPassFailure(*outcome.failure, options);
  }
  ItemResult item;
  if (outcome.result == 0) {
    std::cerr << "plyhost: " << CancelledSummary(outcome.counters) << '\n';
    return item;
  }
  if (outcome.result != 1) {
    throw PlyhostError(kExitFailure, "the command returned " + std::to_string(outcome.result) +
                                         " (expected 1 or 0)");
  }
  if (outcome.chosenKind == nullptr) {
    throw PlyhostError(kExitFailure,
                       "the command returned 1, but no pass kind was confirmed in dialog 2002");
  }
  if (options.saveRecipe && !outcome.userSettings) {
    throw PlyhostError(kExitBadInput, "--save-recipe: the dialogs chose pass " +
                                          std::string(outcome.chosenKind->word) +
                                          ", not user; nothing written");
  }
  if (!output) {
    output = DefaultOutputPath(options.scene, outcome.chosenKind->suffix);
    CheckOutputPath(*output, options.scene, options.force);
    CheckSideOutputs(options, std::vector<std::string>{*output});
  }
  item.report = {options.scene, std::string(outcome.chosenKind->word),
                 before ? before->Compare(*scene) : std::vector<ChangedProperty>{}};
  item.userSettings = outcome.userSettings;
  item.output = *output;
  item.status = options.dryRun ? ItemStatus::kDryRun : ItemStatus::kWritten;
  if (!options.dryRun) SaveSceneAtomically(*scene, *output, options.force);
  std::cerr << "plyhost: "
            << PassSummary(outcome.chosenKind->word, *scene->Chor(), outcome.counters, *output,
                           options.dryRun)
            << '\n';
  return item;
}

}  // namespace

int RunPass(const RunOptions& options) {
  ValidateRunOptions(options);
  std::optional<Recipe> recipe;
  if (options.recipe) recipe = ReadRecipeFile(*options.recipe);
  const ItemResult item = RunItem(options, recipe);
  if (item.status == ItemStatus::kCancelled) return kExitCancelled;
  WriteSideOutputs(options, std::span<const ReportItem>(&item.report, 1), item.userSettings);
  return 0;
}

}  // namespace plyhost

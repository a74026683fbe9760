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
#include "plyhost/qt_dialogs.h"
#include "plyhost/summary.h"
#include "plyhost/win32_dialogs.h"
#include "scenefile/padded_file.h"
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

}  // namespace

int RunPass(const RunOptions& options) {
  ValidateRunOptions(options);
  if (WantsWin32Dialogs(options)) RequireWin32Dialogs();
  const std::unique_ptr<UiBackend> person = WantsQtDialogs(options) ? StartQtDialogs() : nullptr;

  const PassKindInfo* requested = options.pass ? FindPassKind(*options.pass) : nullptr;
  std::vector<ScriptAction> actions;
  if (requested != nullptr) {
    actions = PassActions(*requested, options);
  } else if (options.uiScript) {
    actions = ReadDialogScript(*options.uiScript);
  }

  // An output known now is refused before the scene is read, however large the scene.
  std::optional<std::string> output = options.output;
  if (!output && requested != nullptr) output = DefaultOutputPath(options.scene, requested->suffix);
  if (output) CheckOutputPath(*output, options.scene, options.force);

  const std::unique_ptr<minihost::Scene> scene = LoadInputScene(options.scene);

  const std::unique_ptr<PlugInModule> module = LoadPlugInModule(FindPlugInModule(options.module));
  if (options.noLaunch) minihost::SetLaunchPrintOnly(true);

  const CommandOutcome outcome =
      WantsWin32Dialogs(options)
          ? CallModuleCommandInWin32Dialogs(*module, *scene, options.uiScript, std::move(actions))
      : person ? CallModuleCommand(*module, *scene, *person)
               : CallModuleCommand(*module, *scene, std::move(actions));
  std::cout.flush();
  if (outcome.failure) {
    if (options.uiScript) {
      throw PlyhostError(kExitBadInput, FormatScriptFailure(*options.uiScript, *outcome.failure));
    }
    ThrowPassFailure(*outcome.failure, options);
  }
  if (outcome.result == 0) {
    std::cerr << "plyhost: " << CancelledSummary(outcome.counters) << '\n';
    return kExitCancelled;
  }
  if (outcome.result != 1) {
    throw PlyhostError(kExitFailure, "the command returned " + std::to_string(outcome.result) +
                                         " (expected 1 or 0)");
  }
  if (outcome.chosenKind == nullptr) {
    throw PlyhostError(kExitFailure,
                       "the command returned 1, but no pass kind was confirmed in dialog 2002");
  }
  if (!output) {
    output = DefaultOutputPath(options.scene, outcome.chosenKind->suffix);
    CheckOutputPath(*output, options.scene, options.force);
  }
  SaveSceneAtomically(*scene, *output, options.force);
  std::cerr << "plyhost: "
            << PassSummary(outcome.chosenKind->word, *scene->Chor(), outcome.counters, *output)
            << '\n';
  return 0;
}

}  // namespace plyhost

#include "plyhost/batch/scene_items.h"

#include <iostream>
#include <new>
#include <optional>

#include "base/files.h"
#include "ui/script/script_failure_texts.h"
#include "plyhost/module/command_call.h"
#include "plyhost/cli/commands.h"
#include "plyhost/dialogs/dialog_script_file.h"
#include "plyhost/save/document_save.h"
#include "plyhost/dialogs/list_watch.h"
#include "plyhost/save/output.h"
#include "minihost/host_faults.h"
#include "plyhost/dialogs/pass_actions.h"
#include "plyhost/report/property_snapshot.h"
#include "plyhost/batch/run.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/cli/standard_input.h"
#include "base/files.h"
#include "plyhost/report/summary.h"
#include "plyhost/batch/up_to_date.h"
#include "plyhost/dialogs/win32_dialogs.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

// What a select that matched no line adds: the list's lines as the dialog showed them.
std::string ListNamed(const std::optional<std::vector<std::string>>& lines) {
  if (!lines || lines->empty()) return "; the list is empty";
  return "; the list shows " + std::to_string(lines->size()) +
         (lines->size() == 1 ? " line:" : " lines:") + ListedLines(*lines, "    ");
}

// What went wrong while --pass drove the dialogs. A refused number (its message box) and
// a --select that matches no line are the user's arguments; a dialog template lacking a
// control is a fault of the module's resources (its language module, say), named by the
// dialog; anything else means the module's dialogs are not the ones plyhost drives.
[[noreturn]] void ThrowPassFailure(const ScriptFailure& failure, const RunOptions& options,
                                   const std::optional<std::vector<std::string>>& lines) {
  if (failure.kind == ScriptFailureKind::kTemplateFault) {
    throw PlyhostError(kExitFailure,
                       "dialog " + std::to_string(failure.dialogId) + ": " + failure.message);
  }
  if (failure.kind == ScriptFailureKind::kEndedWithMessageBoxOpen ||
      failure.kind == ScriptFailureKind::kMessageBoxOpen) {
    throw PlyhostError(kExitBadInput, "dialog " + std::to_string(failure.dialogId) + ": " +
                                          failure.messageBoxText);
  }
  const bool fromSelect = OriginOfTag(failure.origin) == ActionOrigin::kSelectOption;
  if (failure.kind == ScriptFailureKind::kActionFailed && fromSelect) {
    const std::string text = failure.label.substr(kSelectLabelPrefix.size());
    throw PlyhostError(kExitBadInput, "--select " + JsonQuoted(text) +
                                          ": no line of the list in --scope " +
                                          options.scope.value_or(std::string(kDefaultScopeWord)) +
                                          " shows that text" + ListNamed(lines));
  }
  // A --select label carries the user's text as given; it is quoted like any text.
  const std::string label =
      fromSelect ? std::string(kSelectLabelPrefix) + JsonQuoted(failure.label.substr(kSelectLabelPrefix.size()))
                 : failure.label;
  throw PlyhostError(kExitFailure, label + ": " + failure.message);
}

// The recipe's select actions are the scene's input: a text no line shows, or an index
// past the list, is bad input for that scene.
void ThrowRecipeSelectFailure(const ScriptFailure& failure, const Recipe& recipe,
                              const std::optional<std::vector<std::string>>& lines) {
  if (failure.kind != ScriptFailureKind::kActionFailed ||
      OriginOfTag(failure.origin) != ActionOrigin::kRecipeSelect) {
    return;
  }
  // A text no line shows names the lines there are; an index past the list says its size.
  const std::string noLine = NoLineIsText("");
  const bool text = failure.message.rfind(noLine.substr(0, noLine.size() - 1), 0) == 0;
  throw PlyhostError(kExitBadInput, failure.label + ": " + failure.message + " in scope " +
                                        recipe.scope + (text ? ListNamed(lines) : ""));
}

ItemOutcome Failed(int exit, const std::string& line, const PlannedItem& item) {
  ItemOutcome outcome;
  outcome.status = ItemStatus::kFailed;
  outcome.exit = exit;
  outcome.line = line;
  if (item.kind != nullptr) outcome.pass = std::string(item.kind->word);
  return outcome;
}

std::optional<std::string> TextOrNull(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

DialogDriver DriverFromInputs(const RunOptions& options, const CallInputBytes& inputs) {
  // The bytes of a file the call names, which ReadCallInputBytes always read.
  const auto bytesOf = [&inputs](std::string_view option) -> const std::string& {
    const std::string* bytes = inputs.Find(option);
    if (bytes == nullptr) {
      throw PlyhostError(kExitFailure, std::string(option) + ": its file was not read");
    }
    return *bytes;
  };
  DialogDriver driver;
  if (options.uiScript) {
    driver.script = ParseDialogScriptFile(bytesOf(kUiScriptOption), *options.uiScript);
  }
  if (options.recipe) driver.recipe = ParseRecipe(bytesOf(kRecipeOption), *options.recipe);
  return driver;
}

SceneItemRunner::SceneItemRunner(const RunOptions& options, std::span<const PlannedItem> plan,
                                 DialogDriver driver, Feedback& feedback)
    : options_(options), plan_(plan), itemsOfScene_(options.scenes.size()), driver_(std::move(driver)),
      feedback_(feedback) {
  for (size_t index = 0; index < plan_.size(); ++index) {
    const size_t scene = plan_[index].scene;
    if (scene >= itemsOfScene_.size()) itemsOfScene_.resize(scene + 1);
    itemsOfScene_[scene].push_back(index);
  }
}

std::vector<ScriptAction> SceneItemRunner::PlannedActions(const PassKindInfo& kind) const {
  if (driver_.recipe && kind.word == kUserKindWord) {
    return RecipeActions(*driver_.recipe, scenefile::FileLabel(*options_.recipe));
  }
  return PassActions(kind, options_);
}

const PlugInModule& SceneItemRunner::Module() {
  if (!module_) {
    module_ = LoadPlugInModule(FindPlugInModule(options_.module));
    if (options_.noLaunch) minihost::SetLaunchPrintOnly(true);
  }
  return *module_;
}

void SceneItemRunner::Run(size_t scene,
                          const std::function<void(size_t, const ItemOutcome&)>& done) {
  // A scene the call does not have is a fault of the caller, never read past the list.
  if (scene >= options_.scenes.size()) {
    throw PlyhostError(kExitFailure, "the call has no scene " + std::to_string(scene));
  }
  const std::string& input = options_.scenes[scene];
  const std::string label = scenefile::FileLabel(input);
  std::unique_ptr<scenefile::PaddedFile> bytes;
  std::optional<ItemOutcome> sceneFault;  // fails every item of the scene alike
  if (scene >= itemsOfScene_.size()) return;
  const std::vector<size_t>& items = itemsOfScene_[scene];
  for (size_t index : items) {
    const PlannedItem& item = plan_[index];
    feedback_.Item(index + 1, plan_.size());
    if (options_.update) {
      if (std::optional<ItemOutcome> upToDate = UpToDateOutcome(options_, item)) {
        done(index, *upToDate);
        continue;
      }
    }
    if (!sceneFault && !bytes) {
      try {
        bytes = scenefile::ReadSceneBytes(
            ReadablePath(input), input,
            [this, &label](size_t got, size_t expected) {
              feedback_.Bytes("reading " + label, got, expected);
            },
            SceneFileThreads());
      } catch (const scenefile::SceneReadError& error) {
        sceneFault = Failed(kExitBadInput, error.what(), item);
      } catch (const std::bad_alloc&) {
        sceneFault = Failed(kExitFailure, label + ": out of memory", item);
      }
    }
    if (sceneFault) {
      ItemOutcome outcome = *sceneFault;
      outcome.pass = item.kind ? std::optional<std::string>(item.kind->word) : std::nullopt;
      done(index, outcome);
      continue;
    }
    ItemOutcome outcome;
    try {
      outcome = RunItem(bytes, item, index == items.back());
    } catch (const scenefile::SceneError& error) {
      sceneFault = Failed(kExitBadInput, scenefile::FormatSceneError(input, error), item);
      outcome = *sceneFault;
    } catch (const PlyhostError& error) {
      outcome = Failed(error.status(), error.what(), item);
    } catch (const std::bad_alloc&) {
      outcome = Failed(kExitFailure, label + ": out of memory", item);
    } catch (const std::exception& error) {
      outcome = Failed(kExitFailure, error.what(), item);
    }
    // In a call of several items, a fault of the pass says which item it was.
    if (outcome.status == ItemStatus::kFailed && !sceneFault && plan_.size() > 1) {
      outcome.line = label + " (" + outcome.pass.value_or("?") + "): " + outcome.line;
    }
    done(index, outcome);
  }
}

ItemOutcome SceneItemRunner::RunItem(std::unique_ptr<scenefile::PaddedFile>& bytes, const PlannedItem& item,
                                     bool lastOfScene) {
  std::unique_ptr<minihost::Scene> scene =
      scenefile::LoadScene(*bytes, bytes->size() >= kReadOnThreadsFrom ? SceneFileThreads() : 1);
  // The scene's text is not read again: the pass and the save need only the scene.
  if (lastOfScene) bytes.reset();
  std::optional<PropertySnapshot> before;
  if (options_.report) before.emplace(*scene);
  const PlugInModule& module = Module();
  feedback_.Phase(item.kind ? "running " + std::string(item.kind->word) : "running the dialogs");
  const CommandOutcome command =
      WantsWin32Dialogs(options_)
          ? CallModuleCommandInWin32Dialogs(module, *scene, options_.uiScript, driver_.script)
      : driver_.person ? CallModuleCommand(module, *scene, *driver_.person)
                       : CallModuleCommand(module, *scene,
                                           item.kind ? PlannedActions(*item.kind) : driver_.script);
  std::cout.flush();
  if (command.failure) {
    if (options_.uiScript) {
      throw PlyhostError(kExitBadInput, FormatScriptFailure(*options_.uiScript, *command.failure));
    }
    if (driver_.recipe) {
      ThrowRecipeSelectFailure(*command.failure, *driver_.recipe, command.listLines);
    }
    ThrowPassFailure(*command.failure, options_, command.listLines);
  }
  ItemOutcome outcome;
  if (item.kind != nullptr) outcome.pass = std::string(item.kind->word);
  if (command.result == 0) {
    outcome.status = ItemStatus::kCancelled;
    outcome.exit = kExitCancelled;
    outcome.line = CancelledSummary(command.counters);
    outcome.stored = command.counters.stored;
    return outcome;
  }
  if (command.result != 1) {
    throw PlyhostError(kExitFailure, "the command returned " + std::to_string(command.result) +
                                         " (expected 1 or 0)");
  }
  if (command.chosenKind == nullptr) {
    throw PlyhostError(kExitFailure,
                       "the command returned 1, but no pass kind was confirmed in dialog 2002");
  }
  const bool user = command.chosenKind->word == kUserKindWord;
  // With --save-recipe, the dialogs' choice of a fixed pass is kept too: its output is
  // written, only no recipe is saved (the call says so).
  outcome.pass = std::string(command.chosenKind->word);
  std::string output;
  if (item.output) {
    output = *item.output;
  } else {
    output = OutputFor(options_, item.scene, *command.chosenKind);
    CheckChosenOutput(options_, output);
    // The dialogs named the output only now; --update still spares writing it.
    if (options_.update) {
      const PlannedItem chosen{item.scene, command.chosenKind, output};
      if (std::optional<ItemOutcome> upToDate = UpToDateOutcome(options_, chosen)) return *upToDate;
    }
  }
  const scenefile::SceneForm form =
      options_.complete ? scenefile::SceneForm::kComplete : scenefile::SceneForm::kKept;
  if (before) outcome.changes = before->Compare(*scene, form);
  if (options_.saveRecipe && user && command.userSettings) {
    outcome.savedRecipe = RecipeJson(*command.userSettings);
  }
  outcome.exit = kExitDone;
  outcome.line = PassSummary(command.chosenKind->word, *scene->Chor(), command.counters, output,
                             options_.dryRun,
                             output != kStandardStream && base::EntryAt(output).kind != base::EntryKind::kNone);

  outcome.output = output;
  outcome.chor = TextOrNull(scene->Chor()->GetName());
  outcome.file = TextOrNull(scene->Chor()->GetFileInfo()->GetFileName()->GetValue());
  outcome.stored = command.counters.stored;
  if (options_.dryRun) {
    outcome.status = ItemStatus::kDryRun;
  } else {
    // The scene is not read after this: the save frees it while the file goes to disk.
    const std::string shown = scenefile::FileLabel(output);
    const SavedBytes saved = SaveSceneDocument(
        std::move(scene), output, options_.force || options_.update,
        [this, &shown](uint64_t written) { feedback_.Bytes("writing " + shown, written, 0); }, form);
    outcome.status = ItemStatus::kWritten;
    outcome.bytes = saved.bytes;
    outcome.sha256 = saved.sha256;
  }
  return outcome;
}

}  // namespace plyhost

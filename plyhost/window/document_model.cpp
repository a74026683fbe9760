/*
 * Keeps one open scene and takes it through opening, module commands, undo, redo and saving.
 * RunCommand records the scene as text, lets the module edit the live scene, then either adds a
 * Step or puts the text back. Undo and Redo rebuild the scene from those texts, so pointers into
 * the old scene do not survive them. position_ counts the applied steps and savedPosition_ marks
 * the one on disk; Modified and ProposedSavePath compare the two. Open, SaveTo, Undo and Redo
 * return an empty string on success and a message otherwise.
 */
#include "plyhost/window/document_model.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "host/string.h"
#include "minihost/host_faults.h"
#include "plyhost/save/atomic_save.h"
#include "plyhost/module/command_call.h"
#include "plyhost/cli/commands.h"
#include "plyhost/save/output.h"
#include "base/files.h"
#include "plyhost/report/property_snapshot.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/window/scene_outline.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

// A module claiming more entries than a menu can show is read no further.
constexpr int kMaxMenuEntries = 64;
constexpr const char* kProgramTitle = "Plyforge host";

// Null stays distinct from an empty string, so a name going from one to the other counts as a
// change when two Namings are compared.
std::optional<std::string> TextOf(const char* text) {
  return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

ChangeRow RowOf(const ChangedProperty& change) {
  ChangeRow row;
  row.path = change.path;
  row.name = change.name;
  row.before = change.before.value;
  row.after = change.after.value;
  row.beforeColor = ColorOfJson(change.before.value);
  row.afterColor = ColorOfJson(change.after.value);
  row.keysBefore = change.before.keyCount;
  row.keysAfter = change.after.keyCount;
  return row;
}

std::string CountersLine(const minihost::HostCounters& counters) {
  return "stored " + std::to_string(counters.stored) + "; views " + std::to_string(counters.views) +
         "; trees " + std::to_string(counters.trees);
}

// "-" is a file name here, not standard output.
std::string AsFileName(const std::string& path) { return path == "-" ? "./-" : path; }

// Refuses what the atomic save must not replace; its lines name the file as given.
void CheckSaveTarget(const std::string& path, bool replace) {
  const std::string shown = scenefile::FileLabel(path);
  const std::string name = FileNameOf(path);
  if (name.empty() || name == "." || name == "..") {
    throw PlyhostError(kExitBadInput, shown + " names a folder, not a file");
  }
  const std::string folder = FolderOf(path);
  if (base::KindReached(folder) != base::EntryKind::kFolder) {
    throw PlyhostError(kExitBadInput, "the folder " + scenefile::FileLabel(folder) + " does not exist");
  }
  // kNone with an error text means the look itself failed, not that the name is free. Without one
  // the name is free, and the save may go on whatever `replace` says.
  const base::EntryFacts entry = base::EntryAt(path);
  if (entry.kind == base::EntryKind::kNone) {
    if (!entry.error.empty()) throw PlyhostError(kExitFailure, "cannot check " + shown + ": " + entry.error);
    return;
  }
  const base::EntryKind reached = base::KindReached(path);
  // A link to a plain file, or to nothing, can be saved over; a link to a folder or a device is
  // refused even with `replace`.
  const bool linkToOther =
      entry.kind == base::EntryKind::kLink && reached != base::EntryKind::kNone && reached != base::EntryKind::kFile;
  if ((entry.kind != base::EntryKind::kFile && entry.kind != base::EntryKind::kLink) || linkToOther) {
    throw PlyhostError(kExitBadInput, shown + " exists and is not a file; it is not replaced");
  }
  if (!replace) throw PlyhostError(kExitBadInput, shown + " exists");
}

}  // namespace

// LoadModule catches std::exception, so a module that fails that way still leaves a model that can
// open and save scenes.
DocumentModel::DocumentModel(const std::optional<std::string>& module, std::string recentFilesPath)
    : recent_(std::move(recentFilesPath)) {
  LoadModule(module);
}

DocumentModel::~DocumentModel() = default;

void DocumentModel::LoadModule(const std::optional<std::string>& module) {
  try {
    module_ = LoadPlugInModule(FindPlugInModule(module));
    for (int entry = 0; entry < kMaxMenuEntries; ++entry) {
      int entryValue = 0;
      // Entries are asked for as 0, 1, 2 and so on, and the first answer other than 1 ends the
      // menu. An index in menu_ is therefore the entry number the module knows.
      if (module_->LoadCommandEntry(entry, &entryValue) != 1) break;
      String text;
      int fourth = 0;
      int fifth = 0;
      module_->OnAddCommandMenu(entry, &text, &fourth, &fifth);
      // A null text still takes its place as an empty item; skipping it would shift the later
      // entries away from their numbers.
      menu_.push_back(text.IsNull() ? std::string() : std::string(text.Get()));
    }
    if (menu_.empty()) {
      moduleProblem_ = "the module " + scenefile::FileLabel(module_->Path()) + " offers no command";
    }
  } catch (const std::exception& error) {
    // An exception halfway through the entries must not leave a partial menu, so module and menu
    // are dropped together. RunCommand then answers with moduleProblem_.
    module_.reset();
    menu_.clear();
    moduleProblem_ = error.what();
  }
}

std::string DocumentModel::Title() const {
  if (!scene_) return kProgramTitle;
  const char* chor = scene_->Chor()->GetName();
  return std::string(Modified() ? "*" : "") + FileNameOf(path_) + " \u2014 " +
         (chor != nullptr ? chor : "");
}

// An empty savedPosition_ differs from every position, so the scene counts as modified once the
// saved state is lost. Saved at 2, undoing to 1 gives true and redoing to 2 gives false again.
bool DocumentModel::Modified() const { return scene_ && savedPosition_ != position_; }

DocumentModel::Naming DocumentModel::NamingNow() const {
  if (!scene_) return {};
  return {TextOf(scene_->Chor()->GetName()),
          TextOf(scene_->Chor()->GetFileInfo()->GetFileName()->GetValue())};
}

// The file is loaded into a local first, so a load that fails leaves the current scene, its path
// and its undo steps untouched.
std::string DocumentModel::Open(const std::string& path) {
  std::unique_ptr<minihost::Scene> scene;
  try {
    scene = scenefile::LoadSceneFile(path);
  } catch (const scenefile::SceneFileError& error) {
    return scenefile::FormatSceneError(path, error);
  } catch (const std::bad_alloc&) {
    return scenefile::FileLabel(path) + ": out of memory";
  }
  scene_ = std::move(scene);
  path_ = path;
  outline_ = OutlineOf(*scene_);
  // The old steps hold texts of the previous scene and must go with it. Both positions at 0 make
  // the new scene unmodified.
  steps_.clear();
  position_ = 0;
  savedPosition_ = 0;
  savedNaming_ = NamingNow();
  status_ = "opened " + scenefile::FileLabel(path);
  recent_.Add(path);
  return {};
}

// Going through Open also drops the undo steps, but only if the file loads again.
std::string DocumentModel::Revert() {
  if (!scene_) return "no scene is open";
  return Open(path_);
}

// Empty when the scene's names differ from those last opened or saved, so path_ is not offered for
// a scene that was renamed. Undoing the rename makes path_ the target again.
std::string DocumentModel::SaveTarget() const {
  if (!scene_ || NamingNow() != savedNaming_) return {};
  return path_;
}

std::string DocumentModel::ProposedSavePath() const {
  std::string proposed = path_;
  // Each step applied since the save adds its suffix in turn: saved at 1 and now at 3, the
  // suffixes of steps_[1] and steps_[2] are applied to path_. When undone below the save, or with
  // no saved position, path_ is proposed unchanged.
  if (savedPosition_ && *savedPosition_ <= position_) {
    for (size_t step = *savedPosition_; step < position_; ++step) {
      proposed = DefaultOutputPath(proposed, steps_[step].suffix);
    }
  }
  return proposed;
}

std::string DocumentModel::SaveTo(const std::string& given, bool replace) {
  if (!scene_) return "no scene is open";
  const std::string path = AsFileName(given);
  try {
    CheckSaveTarget(path, replace);
    const minihost::Scene& scene = *scene_;
    SaveAtomically(path, replace, [&scene](scenefile::SceneSink& sink) {
      scenefile::SaveScene(scene, sink, SceneFileThreads(), scenefile::SceneForm::kKept);
    });
  } catch (const PlyhostError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return "cannot write " + scenefile::FileLabel(path) + ": out of memory";
  }
  // Reached only after the write succeeded, so a failed save changes neither the path nor the
  // saved position. The steps stay, and undo can go back past a save.
  path_ = path;
  savedPosition_ = position_;
  savedNaming_ = NamingNow();
  status_ = "saved " + scenefile::FileLabel(path);
  recent_.Add(path);
  return {};
}

// Leaves steps_, position_ and status_ alone; the callers set those to match the text they pass.
void DocumentModel::Restore(const std::string& text) {
  scene_ = scenefile::LoadScene(text);
  outline_ = OutlineOfText(text);
}

CommandResult DocumentModel::RunCommand(int entry, UiBackend& dialogs, CWnd& mainWindow) {
  CommandResult result;
  if (!scene_) {
    result.message = "open a scene first";
    return result;
  }
  if (!module_) {
    result.message = moduleProblem_;
    return result;
  }
  // Both must be taken before the call, since the module edits *scene_ in place: the text is for
  // putting the scene back, the snapshot for finding what changed.
  const std::string before = scenefile::SaveSceneText(*scene_, scenefile::SceneForm::kKept);
  const PropertySnapshot snapshot(*scene_);
  CommandOutcome outcome;
  try {
    outcome = CallModuleCommand(*module_, *scene_, dialogs, mainWindow, entry);
    // Throwing here sends a bad result down the same path as a failing module, so the scene is
    // restored as well.
    if (outcome.result != 0 && outcome.result != 1) {
      throw std::runtime_error("the command returned " + std::to_string(outcome.result) +
                               " (expected 1 or 0)");
    }
    // chosenKind is dereferenced below for the step's word and suffix, so a result of 1 without it
    // has to stop here.
    if (outcome.result == 1 && outcome.chosenKind == nullptr) {
      throw std::runtime_error("the command returned 1, but no pass kind was confirmed in dialog 2002");
    }
  } catch (const std::exception& error) {
    Restore(before);
    result.message = error.what();
    status_ = "failed: " + result.message;
    return result;
  }
  result.viewsAsked = outcome.counters.views > 0;
  result.treesAsked = outcome.counters.trees > 0;
  if (outcome.result == 0) {
    // A cancelled command changes nothing, whatever it stored on the way.
    if (!snapshot.Compare(*scene_, scenefile::SceneForm::kKept).empty()) Restore(before);
    result.kind = CommandResult::Kind::kCancelled;
    status_ = "cancelled; " + CountersLine(outcome.counters);
    return result;
  }
  Step step;
  step.before = before;
  step.after = scenefile::SaveSceneText(*scene_, scenefile::SceneForm::kKept);
  step.passWord = std::string(outcome.chosenKind->word);
  step.suffix = std::string(outcome.chosenKind->suffix);
  for (const ChangedProperty& change : snapshot.Compare(*scene_, scenefile::SceneForm::kKept)) {
    step.changes.push_back(RowOf(change));
  }
  outline_ = OutlineOfText(step.after);
  // A new command after an undo discards the steps that could be redone. With three steps, saved
  // at 3 and undone to 1, one step is left and savedPosition_ is reset; if it stayed 3, two more
  // commands would reach position 3 and look saved.
  steps_.resize(position_);
  if (savedPosition_ && *savedPosition_ > position_) savedPosition_.reset();
  steps_.push_back(std::move(step));
  ++position_;
  result.kind = CommandResult::Kind::kDone;
  // `step` has been moved from, so the text reads the stored copy.
  status_ = "pass " + steps_.back().passWord + "; " + CountersLine(outcome.counters) + "; " +
            std::to_string(steps_.back().changes.size()) + " properties changed";
  return result;
}

// Shows the last applied step, so after an undo it is the step before. The static empty list gives
// the reference something to name at position 0.
const std::vector<ChangeRow>& DocumentModel::Changes() const {
  static const std::vector<ChangeRow> kNone;
  return position_ == 0 ? kNone : steps_[position_ - 1].changes;
}

std::string DocumentModel::Undo() {
  if (!CanUndo()) return "nothing to undo";
  // Counting down first makes steps_[position_] the step being undone: from 2, position_ becomes 1
  // and steps_[1].before is loaded. Redo mirrors this, loading steps_[1].after before counting up
  // to 2.
  --position_;
  Restore(steps_[position_].before);
  status_ = "undid pass " + steps_[position_].passWord;
  return {};
}

std::string DocumentModel::Redo() {
  if (!CanRedo()) return "nothing to redo";
  Restore(steps_[position_].after);
  status_ = "redid pass " + steps_[position_].passWord;
  ++position_;
  return {};
}

}  // namespace plyhost

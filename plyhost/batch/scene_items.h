// Running the items of one scene in this process, one after another: the scene's bytes
// are read once; each pass builds the scene anew from them (never from another pass's
// result), calls the module's command with the dialogs driven and writes its output (not
// in a dry run). With --report the properties the pass changed go into the outcome, with
// --save-recipe the settings dialog 2003 ended with. With --update an item whose output
// is up to date (up_to_date.h) is not run, and a scene none of whose items runs is not
// read. Whatever goes wrong with an item becomes that item's outcome; a scene that cannot
// be read or is bad input fails all of its items with the same line.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ui/script/dialog_script.h"
#include "ui/ui_backend.h"
#include "plyhost/batch/call_input_bytes.h"
#include "plyhost/batch/call_plan.h"
#include "plyhost/report/feedback.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/module/module.h"
#include "plyhost/dialogs/recipe.h"
#include "plyhost/cli/run_options.h"
#include "scenefile/padded_file.h"

namespace plyhost {

// How the dialogs of an item without a planned kind are answered: a person's backend
// (--ui qt) or the dialog script's actions; and the recipe that sets dialog 2003 for a
// user item.
struct DialogDriver {
  UiBackend* person = nullptr;
  std::vector<ScriptAction> script;
  std::optional<Recipe> recipe;
};

// The dialog script and the recipe from the bytes the call read (call_input_bytes.h), refused as
// their files (PlyhostError, exit status 2); no person. REQUIRES: inputs hold the file of
// each of those options the call gives (ReadCallInputBytes; a worker gets them from its parent).
DialogDriver DriverFromInputs(const RunOptions& options, const CallInputBytes& inputs);

class SceneItemRunner {
 public:
  SceneItemRunner(const RunOptions& options, std::span<const PlannedItem> plan,
                  DialogDriver driver, Feedback& feedback);

  // Runs the plan's items of `scene`; done hears each item's index and outcome in order.
  // REQUIRES: scene < options.scenes.size().
  void Run(size_t scene, const std::function<void(size_t, const ItemOutcome&)>& done);

 private:
  // Loads the scene from bytes and runs the item; bytes are freed once the scene is loaded
  // when no later item of the call reads this scene.
  ItemOutcome RunItem(std::unique_ptr<scenefile::PaddedFile>& bytes, const PlannedItem& item, bool lastOfScene);
  std::vector<ScriptAction> PlannedActions(const PassKindInfo& kind) const;
  const PlugInModule& Module();

  const RunOptions& options_;
  std::span<const PlannedItem> plan_;
  std::vector<std::vector<size_t>> itemsOfScene_;  // each scene's item indexes, in plan order
  DialogDriver driver_;
  Feedback& feedback_;
  std::unique_ptr<PlugInModule> module_;
};

}  // namespace plyhost

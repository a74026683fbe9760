/*
 * Runs a whole call from its parsed options to its exit status. The scene lists are merged in and
 * the options validated first; then a worker branches off to its own task, while the parent checks
 * the plan, reads the inputs and runs the items in this process or through worker jobs. Both ways
 * report through the same callback, which fills the outcomes that the side outputs, the tally and
 * the status are drawn from.
 */
#include "plyhost/batch/run.h"

#include <memory>
#include <vector>

#include "minihost/host_faults.h"
#include "plyhost/dialogs/built_dialogs.h"
#include "plyhost/batch/call_input_bytes.h"
#include "plyhost/batch/call_plan.h"
#include "plyhost/save/sinks.h"
#include "plyhost/save/document_save.h"
#include "plyhost/report/feedback.h"
#include "plyhost/batch/item_outcome.h"
#include "plyhost/report/manifest.h"
#include "plyhost/dialogs/qt_dialogs.h"
#include "plyhost/dialogs/recipe.h"
#include "plyhost/batch/scene_items.h"
#include "plyhost/batch/scene_jobs.h"
#include "plyhost/batch/scene_lists.h"
#include "plyhost/save/side_outputs.h"
#include "plyhost/dialogs/win32_dialogs.h"
#include "plyhost/batch/worker_task.h"

namespace plyhost {

int RunCall(const RunOptions& given, const ProcessStart& start) {
  // A backend this build lacks is named before anything else the call may get wrong.
  RequireBuiltDialogs(given.ui);
  // The lists of scenes are read once, by the parent; a worker is sent their bytes.
  const std::vector<std::string> lists = start.worker != nullptr
                                             ? SentSceneLists(given, start.worker->task.inputs)
                                             : ReadSceneLists(given);
  const RunOptions options = WithListedScenes(given, lists);
  ValidateRunOptions(options);
  if (WantsWin32Dialogs(options)) RequireWin32Dialogs(!options.uiScript);
  // Launch lines would otherwise mix with the data on standard output.
  if (StandardOutputCarriesData(options)) minihost::SetLaunchLinesToStandardError(true);
  // Only a manifest records an output's SHA-256; workers parse the same call.
  HashWrittenOutputs(options.manifest.has_value());
  // The parent has already checked the outputs, so a worker only names them.
  if (start.worker != nullptr) return RunAsWorker(options, PlanCall(options, false), *start.worker);
  // Every output is checked before any input is read (the recipe and script included).
  const std::vector<PlannedItem> plan = PlanCall(options);
  // Folders are made only once the whole plan has passed, so a refused call leaves none behind.
  if (options.parents && !options.dryRun) MakeOutputFolders(plan);
  const std::unique_ptr<UiBackend> person = WantsQtDialogs(options) ? StartQtDialogs() : nullptr;
  CallInputBytes inputs;
  DialogDriver driver;
  {
    const RecipeMemoryWatch watch(options);
    inputs = ReadCallInputBytes(options);
    driver = DriverFromInputs(options, inputs);
  }
  for (const std::string& list : lists) inputs.files.push_back({std::string(kFilesFromOption), list});
  // driver borrows this pointer; person is declared earlier and so outlives it.
  driver.person = person.get();

  Feedback feedback(ChooseProgressStyle(options), options.quiet);
  // Each outcome starts as failed, so an item that is never reported counts as a failure in the
  // status and the tally.
  std::vector<ItemOutcome> outcomes(plan.size());
  const auto done = [&](size_t index, const ItemOutcome& outcome) {
    outcomes[index] = outcome;
    if (outcome.status == ItemStatus::kFailed) {
      feedback.Error(outcome.line);
    } else {
      feedback.Summary(outcome.line);
    }
    // A null kind means the dialogs chose, and only the user kind has settings to save as a
    // recipe. The item still counts as written.
    const bool chosenFixed = plan[index].kind == nullptr && CameThrough(outcome) &&
                             outcome.pass && *outcome.pass != kUserKindWord;
    if (options.saveRecipe && chosenFixed) {
      feedback.Summary("no recipe saved: the dialogs chose pass " + *outcome.pass);
    }
  };
  const unsigned jobs = JobCount(options);
  // Jobs share out scenes, so a single scene runs in this process however many jobs were asked
  // for. Workers get the raw input bytes, not the parsed driver.
  if (jobs > 1 && options.scenes.size() > 1) {
    RunSceneJobs(options, plan, WorkerTask{0, start.words, inputs}, jobs, feedback, done);
  } else {
    SceneItemRunner runner(options, plan, std::move(driver), feedback);
    for (size_t scene = 0; scene < options.scenes.size(); ++scene) runner.Run(scene, done);
  }
  feedback.Finish();
  int status = CallStatus(outcomes);
  std::string unwritten;  // the side outputs not written, for the tally
  // A side output that fails does not stop the call; it can only worsen the status, so a cancelled
  // call (3) with a failure of 1 ends with 1.
  const auto failed = [&](std::string_view option, const std::string& line, int failure) {
    feedback.Error(line);
    unwritten += (unwritten.empty() ? "; not written: " : ", ") + std::string(option);
    status = WorseStatus(status, failure);
  };
  // This comes before the tally, which lists the options whose files were not written.
  WriteSideOutputs(options, plan, outcomes, failed);
  if (plan.size() > 1) {
    feedback.Summary(TallyLine(outcomes, options.dryRun, options.update) + unwritten);
  }
  return status;
}

}  // namespace plyhost

/*
 * The parent side is a single loop: it starts workers until the job limit is reached, waits until
 * one of their pipes has bytes or closes, and turns that into settled items. Outcomes that come
 * early are held back, so the callback runs in plan order. The worker side runs one scene and
 * writes each outcome without the index it was given. The parent finds the item by arrival order,
 * so both sides must hold the same plan.
 */
#include "plyhost/batch/scene_jobs.h"

#include <deque>
#include <optional>
#include <vector>

#include "plyhost/cli/commands.h"
#include "plyhost/report_pipes.h"
#include "plyhost/batch/scene_items.h"
#include "plyhost/worker_start.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

struct Job {
  size_t scene = 0;
  StartedWorker worker;
  std::string pending;          // bytes read that do not yet make an outcome
  std::deque<size_t> waiting;   // the scene's items not yet reported, in order
};

std::string EndedLine(const std::string& scene, int status) {
  // A status above kExitBySignal is that constant plus the signal number, so kExitBySignal + 9
  // reads as signal 9. Exit status 0 also gets a line here when items were left unreported.
  const std::string how = status > kExitBySignal
                              ? "was ended by signal " + std::to_string(status - kExitBySignal)
                              : "ended with exit status " + std::to_string(status);
  return scenefile::FileLabel(scene) + ": the worker running this scene " + how +
         " before reporting";
}

ItemOutcome FailedItem(const PlannedItem& item, std::string line) {
  ItemOutcome failed;
  failed.exit = kExitFailure;
  failed.line = std::move(line);
  if (item.kind != nullptr) failed.pass = std::string(item.kind->word);
  return failed;
}

}  // namespace

void RunSceneJobs(const RunOptions& options, std::span<const PlannedItem> plan,
                  const WorkerTask& task, unsigned jobs, Feedback& feedback,
                  const std::function<void(size_t, const ItemOutcome&)>& done) {
  std::vector<std::optional<ItemOutcome>> outcomes(plan.size());
  size_t handedOn = 0;
  size_t known = 0;
  // Each index may be settled once only, or known overcounts. With three items, an outcome for
  // item 1 that comes first is just stored; item 0 then hands on both 0 and 1, and handedOn stops
  // at 2.
  const auto settle = [&](size_t index, ItemOutcome outcome) {
    outcomes[index] = std::move(outcome);
    ++known;
    while (handedOn < plan.size() && outcomes[handedOn]) {
      done(handedOn, *outcomes[handedOn]);
      ++handedOn;
    }
  };
  const auto failScene = [&](size_t scene, const std::string& line) {
    for (size_t i = 0; i < plan.size(); ++i) {
      if (plan[i].scene == scene) settle(i, FailedItem(plan[i], line));
    }
  };

  WorkerTask sceneTask = task;
  std::vector<Job> running;
  size_t nextScene = 0;
  while (nextScene < options.scenes.size() || !running.empty()) {
    while (nextScene < options.scenes.size() && running.size() < jobs) {
      Job job;
      job.scene = nextScene++;
      for (size_t i = 0; i < plan.size(); ++i) {
        if (plan[i].scene == job.scene) job.waiting.push_back(i);
      }
      if (job.waiting.empty()) continue;  // another shard's scene
      sceneTask.scene = job.scene;
      try {
        job.worker = StartWorker(EncodeWorkerTask(sceneTask));
      } catch (const PlyhostError& error) {
        // No further start is tried: this scene and the ones after it fail with the reason.
        for (size_t scene = job.scene; scene < options.scenes.size(); ++scene) {
          failScene(scene, scenefile::FileLabel(options.scenes[scene]) + ": " + error.what());
        }
        // Without this the next turn would start scenes whose items were just settled as failed.
        nextScene = options.scenes.size();
        break;
      }
      running.push_back(std::move(job));
    }
    if (running.empty()) break;
    feedback.Item(0, 0);
    feedback.Phase(std::to_string(known) + " of " + std::to_string(plan.size()) +
                   " items done, " + std::to_string(running.size()) + " scenes running");

    std::vector<intptr_t> pipes;
    for (const Job& job : running) pipes.push_back(job.worker.reports);
    PipeBytes read = ReadFromAnyPipe(pipes);
    // pipes was built from running in the same order, so the pipe's index is also the job's.
    Job& job = running[read.pipe];
    if (!read.bytes.empty()) {
      job.pending += read.bytes;
      for (ItemOutcome& outcome : TakeOutcomes(job.pending)) {
        // Outcomes beyond the scene's items have no index left to go to and are dropped.
        if (job.waiting.empty()) break;
        settle(job.waiting.front(), std::move(outcome));
        job.waiting.pop_front();
      }
      continue;
    }
    // An empty read means the pipe has ended, so no more outcomes can come and whatever still
    // waits has failed.
    const int status = WaitForWorker(job.worker);
    for (const size_t index : job.waiting) {
      settle(index, FailedItem(plan[index], EndedLine(options.scenes[job.scene], status)));
    }
    // job refers into running, so the erase has to come after its last use.
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(read.pipe));
  }
}

int RunAsWorker(const RunOptions& options, std::span<const PlannedItem> plan,
                const WorkerCall& call) {
  Feedback silent(ProgressStyle::kNone, true);
  SceneItemRunner runner(options, plan, DriverFromInputs(options, call.task.inputs), silent);
  bool reported = true;
  runner.Run(call.task.scene, [&](size_t, const ItemOutcome& outcome) {
    // After one failed write the rest are skipped, though the items still run. An item's own
    // failure does not change the exit status.
    reported = reported && WriteToPipe(call.reports, EncodeOutcome(outcome));
  });
  return reported ? 0 : kExitFailure;
}

}  // namespace plyhost

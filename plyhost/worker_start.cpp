#include "plyhost/worker_start.h"

#include <cstdlib>
#include <string>

#include "base/process.h"
#include "plyhost/cli/command_line.h"
#include "plyhost/cli/commands.h"
#include "plyhost/signals.h"

namespace plyhost {
namespace {

constexpr const char* kEntryName = "PLYHOST_WORKER";

uint64_t failFrom = 0;  // 0: off
uint64_t starts = 0;
// The workers' job object (Windows), made at the first start.
intptr_t workersJob = 0;

bool WorkerStartFails() {
  ++starts;
  return failFrom != 0 && starts >= failFrom;
}

[[noreturn]] void CannotStart(const std::string& why) {
  throw PlyhostError(kExitFailure, "cannot start a worker: " + why);
}

}  // namespace

void FailWorkerStartsFrom(uint64_t start) { failFrom = start; }

StartedWorker StartWorker(std::string_view task) {
  if (WorkerStartFails()) CannotStart(base::NoDescriptorLeftText());
  std::string why;
  const std::optional<base::StartedHelper> started =
      base::StartHelper(kProgramName, kEntryName, workersJob, why);
  if (!started) CannotStart(why);
  EndOnTermination(started->process);
  // A worker that ends before it has read the task fails its items when its end is seen.
  base::SendTaskAndEnd(*started, task);
  return StartedWorker{started->process, started->receive};
}

int WaitForWorker(const StartedWorker& worker) {
  const base::StartedHelper helper{worker.process, -1, worker.reports};
  return base::WaitForHelper(helper, ForgetEndOnTermination).value_or(kExitFailure);
}

std::optional<WorkerChannel> TakeWorkerChannel() {
  const base::ChannelFromParent channel = base::TakeChannelFromParent(kEntryName);
  switch (channel.state) {
    case base::ChannelFromParent::State::kNone:
      return std::nullopt;
    case base::ChannelFromParent::State::kParentGone:
      std::_Exit(kExitFailure);
    case base::ChannelFromParent::State::kTaken:
      break;
  }
  return WorkerChannel{channel.task, channel.reports};
}

std::optional<std::string> ReadWorkerTask(const WorkerChannel& channel) {
  return base::ReadTaskFromParent(
      {base::ChannelFromParent::State::kTaken, channel.task, channel.reports});
}

}  // namespace plyhost

// The task a -j worker gets from its parent: any words and file bytes come back as they
// went, and bytes that are not exactly one task (cut short, trailing, another mark, a
// count past the bytes) are no task, so a worker never runs half of one.
#include <gtest/gtest.h>

#include <string>

#include "plyhost/batch/worker_task.h"

namespace plyhost {
namespace {

WorkerTask SampleTask() {
  WorkerTask task;
  task.scene = 2;
  task.words = {"run", "a.json", "", "--recipe", "r,1:2.json", std::string("nul\0in", 6), "--"};
  task.inputs.files.push_back({"--recipe", "{\"select\": [\"a:b,\"]}\n"});
  task.inputs.files.push_back({"--ui-script", std::string(70000, 'x')});
  return task;
}

TEST(WorkerTask, EveryByteComesBack) {
  const WorkerTask task = SampleTask();
  EXPECT_EQ(DecodeWorkerTask(EncodeWorkerTask(task)), task);
  EXPECT_EQ(DecodeWorkerTask(EncodeWorkerTask(WorkerTask{})), WorkerTask{});
}

TEST(WorkerTask, OnlyAWholeTaskIsATask) {
  const std::string whole = EncodeWorkerTask(SampleTask());
  for (size_t size = 0; size < whole.size(); size += size < 200 ? 1 : 997) {
    EXPECT_FALSE(DecodeWorkerTask(whole.substr(0, size))) << "cut at " << size;
  }
  const struct {
    const char* name;
    std::string bytes;
  } kNoTasks[] = {
      {"trailing", whole + "0:,"},
      {"another mark", "21:plyhost-worker-task 2,1:0,1:0,1:0,"},
      {"words past the bytes", "21:plyhost-worker-task 1,1:0,9:999999999,"},
      {"a length that is no number", "21:plyhost-worker-task 1,x:0,1:0,1:0,"},
      {"no comma after a field", "21:plyhost-worker-task 1;1:0,1:0,1:0,"},
      {"empty", ""},
  };
  for (const auto& bad : kNoTasks) EXPECT_FALSE(DecodeWorkerTask(bad.bytes)) << bad.name;
  EXPECT_TRUE(DecodeWorkerTask("21:plyhost-worker-task 1,1:0,1:0,1:0,"));
}

}  // namespace
}  // namespace plyhost

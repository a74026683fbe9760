// How -j workers are given their work: never through words a user can type (the protocol
// options are unknown ones, `--` before the scenes changes nothing, the environment entry
// alone makes no worker), the recipe read once by the call and sent to them (a FIFO
// works), and a worker that cannot be started fails only the scenes not started while the
// others finish, are reported and tallied, and the manifest is written.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "plyhost_fixture.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace plyhost_test {
namespace {

class WorkerProtocolTest : public PlyhostTest {
 protected:
  void SetUp() override {
    CopyExample("robot.json", "a.json");
    CopyExample("stage.json", "b.json");
    CopyExample("robot.json", "c.json");
    std::filesystem::create_directory(NativePath(PathOf("out")));
  }
};

struct RefusedWords {
  const char* name;
  std::vector<std::string> extra;
  std::string option;  // the word named as unknown
};
void PrintTo(const RefusedWords& c, std::ostream* os) { *os << c.name; }

class ProtocolOptionTest : public WorkerProtocolTest,
                           public testing::WithParamInterface<RefusedWords> {};

// As any unknown option: refused before anything is read, and -o INPUT --force that a
// worker's call would have let through replaces nothing.
TEST_P(ProtocolOptionTest, IsAnUnknownOption) {
  const std::string before = ReadFile("a.json");
  std::vector<std::string> args = {"run", "a.json", "--pass", "shadow", "-o", "a.json", "--force"};
  args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
  const RunResult run = Run(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: unknown option \"" + GetParam().option +
                         "\"; see 'plyhost run --help'\n");
  EXPECT_EQ(ReadFile("a.json"), before);
  EXPECT_EQ(Files(), (std::set<std::string>{"a.json", "b.json", "c.json", "out"}));
}

INSTANTIATE_TEST_SUITE_P(
    Words, ProtocolOptionTest,
    testing::Values(RefusedWords{"SceneAndFd", {"--worker-scene", "0", "--worker-fd", "1"},
                                 "--worker-scene"},
                    RefusedWords{"SceneOutOfRange", {"--worker-scene", "5", "--worker-fd", "2"},
                                 "--worker-scene"},
                    RefusedWords{"SceneAlone", {"--worker-scene", "0"}, "--worker-scene"},
                    RefusedWords{"FdAlone", {"--worker-fd", "3"}, "--worker-fd"}),
    [](const testing::TestParamInfo<RefusedWords>& param) { return param.param.name; });

// The entry that names a worker's channel is no way in either: without a channel its parent
// handed over, the call is the user's, checked as any.
TEST_F(WorkerProtocolTest, TheEnvironmentEntryAloneMakesNoWorker) {
  const std::string before = ReadFile("a.json");
  for (const char* entry : {"PLYHOST_WORKER=1:3", "PLYHOST_WORKER=1:1", "PLYHOST_WORKER=x"}) {
    const RunResult run = Run({"run", "a.json", "--pass", "shadow", "-o", "a.json", "--force"},
                              WithEnvironment(entry));
    EXPECT_EQ(run.status, 2) << entry;
    EXPECT_EQ(run.err, "plyhost: output a.json is the input file, which is never replaced\n")
        << entry;
    EXPECT_EQ(ReadFile("a.json"), before) << entry;
  }
}

TEST_F(WorkerProtocolTest, DoubleDashBeforeTheScenesChangesNothing) {
  const RunResult plain =
      Run({"run", "a.json", "b.json", "--pass", "shadow,dof", "--out-dir", "out", "-j", "2"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string plainShadow = ReadFile("out/a_Shadow.json");
  std::filesystem::remove_all(NativePath(PathOf("out")));
  std::filesystem::create_directory(NativePath(PathOf("out")));
  const RunResult dashed =
      Run({"run", "--pass", "shadow,dof", "--out-dir", "out", "-j", "2", "--", "a.json", "b.json"});
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(dashed.err, plain.err);
  EXPECT_EQ(ReadFile("out/a_Shadow.json"), plainShadow);
  EXPECT_TRUE(std::filesystem::exists(NativePath(PathOf("out/b_Dof.json"))));
}

struct StartFailure {
  const char* name;
  const char* failFrom;  // the first start that fails
  std::string lines;     // every item's line, then the tally
  std::vector<std::string> statuses;  // the manifest's, in item order
};
void PrintTo(const StartFailure& c, std::ostream* os) { *os << c.name; }

class WorkerStartFailureTest : public WorkerProtocolTest,
                               public testing::WithParamInterface<StartFailure> {};

TEST_P(WorkerStartFailureTest, FailsTheScenesNotStartedAndFinishesTheOthers) {
  SKIP_UNLESS_FAULT_SWITCHES();
  const RunResult run =
      Run({"run", "a.json", "b.json", "c.json", "--pass", "shadow", "--out-dir", "out", "-j", "2",
           "--manifest", "m.json"},
          WithEnvironment(std::string("PLYHOST_FAULT_WORKER_START=") + GetParam().failFrom));
  EXPECT_EQ(run.status, 1);
  // The start's reason is the system's text for "no descriptor left", which differs by system.
  std::string err = run.err;
  for (size_t at = err.find("worker: "); at != std::string::npos; at = err.find("worker: ", at)) {
    at += 8;
    err.replace(at, err.find('\n', at) - at, "REASON");
  }
  EXPECT_EQ(err, GetParam().lines);
  const std::string manifest = ReadFile("m.json");
  size_t at = 0;
  for (const std::string& status : GetParam().statuses) {
    at = manifest.find("\"status\": \"" + status + "\"", at);
    ASSERT_NE(at, std::string::npos) << status << " in " << manifest;
    ++at;
  }
  EXPECT_EQ(manifest.find("\"status\"", at), std::string::npos) << manifest;
  EXPECT_EQ(std::filesystem::exists(NativePath(PathOf("out/a_Shadow.json"))),
            GetParam().statuses[0] == "written");
  EXPECT_FALSE(std::filesystem::exists(NativePath(PathOf("out/b_Shadow.json"))));
  EXPECT_FALSE(std::filesystem::exists(NativePath(PathOf("out/c_Shadow.json"))));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WorkerStartFailureTest,
    testing::Values(
        StartFailure{"TheSecond", "2",
                     "plyhost: pass shadow; chor \"Robot_Shadow\"; "
                     "file \"D:\\\\anim\\\\robot_Shadow.cho\"; stored 89; views 1; trees 1; "
                     "wrote \"out/a_Shadow.json\"\n"
                     "plyhost: b.json: cannot start a worker: REASON\n"
                     "plyhost: c.json: cannot start a worker: REASON\n"
                     "plyhost: 1 written, 0 cancelled, 2 failed\n",
                     {"written", "failed", "failed"}},
        StartFailure{"TheFirst", "1",
                     "plyhost: a.json: cannot start a worker: REASON\n"
                     "plyhost: b.json: cannot start a worker: REASON\n"
                     "plyhost: c.json: cannot start a worker: REASON\n"
                     "plyhost: 0 written, 0 cancelled, 3 failed\n",
                     {"failed", "failed", "failed"}}),
    [](const testing::TestParamInfo<StartFailure>& param) { return param.param.name; });

// A recipe from a FIFO (as `--recipe <(...)` gives) is read once, by the call: the workers
// get its bytes. Whoever opens the FIFO after the first is answered with an empty
// document, so a reread shows as a failed item instead of a hang.
TEST_F(WorkerProtocolTest, RecipeFromAFifoIsReadOnceForEveryWorker) {
  SKIP_UNLESS_POSIX("FIFOs");
#if !defined(_WIN32)
  const std::string recipe =
      R"({"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF0000"})";
  ASSERT_EQ(MakeFifo(PathOf("r.json")), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    bool written = false;
    while (!done) {
      const int fd = open(PathOf("r.json").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        const auto size = static_cast<ssize_t>(recipe.size());
        if (!written && write(fd, recipe.data(), recipe.size()) != size) {
          ADD_FAILURE() << "cannot write the recipe";
        }
        written = true;
        close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const RunResult run = Run({"run", "a.json", "b.json", "--recipe", "r.json", "--out-dir", "out",
                             "-j", "2", "--manifest", "m.json"});
  done = true;
  writer.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("plyhost: 2 written, 0 cancelled, 0 failed\n"), std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(PathOf("out/a_UserShading.json")));
  EXPECT_TRUE(std::filesystem::exists(PathOf("out/b_UserShading.json")));
#endif
}

}  // namespace
}  // namespace plyhost_test

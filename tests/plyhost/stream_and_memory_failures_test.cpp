// Failures around a run that the run itself must report: standard output or error that
// cannot be written (a full device, a pipe nobody reads) turns success into exit status
// 1, and running out of memory while loading is exit status 1 naming the file, with
// nothing written.
#include <gtest/gtest.h>

#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

constexpr const char* kScene = R"({"format": "plyforge-scene", "version": 1,
  "chor": {"name": "Scene", "children": [{"type": "model", "name": "Arm"}]}})";

struct FailingOutput {
  const char* name;
  std::vector<std::string> args;  // "MODULE" stands for the module's path
  StreamTarget target;
  const char* reason;
};

void PrintTo(const FailingOutput& c, std::ostream* os) { *os << c.name; }

class FailingStandardOutputTest : public PlyhostTest,
                                  public testing::WithParamInterface<FailingOutput> {};

TEST_P(FailingStandardOutputTest, TurnsSuccessIntoStatusOne) {
  if (GetParam().target == StreamTarget::kFullDevice) SKIP_UNLESS_POSIX("/dev/full");
  WriteFile("scene.json", kScene);
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    if (arg == "MODULE") arg = Module();
  }
  RunSetup setup;
  setup.standardOutput = GetParam().target;
  const RunResult run = Run(args, setup);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string("plyhost: cannot write standard output: ") + GetParam().reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailingStandardOutputTest,
    testing::Values(
        FailingOutput{"CheckIntoAFullDevice", {"check", "scene.json"}, StreamTarget::kFullDevice, "No space left on device"},
        FailingOutput{"CheckIntoAClosedPipe", {"check", "scene.json"}, StreamTarget::kClosedPipe, "Broken pipe"},
        FailingOutput{"SeveralChecksIntoAFullDevice", {"check", "scene.json", "scene.json"}, StreamTarget::kFullDevice, "No space left on device"},
        FailingOutput{"MenuIntoAFullDevice", {"menu", "--module", "MODULE"}, StreamTarget::kFullDevice, "No space left on device"},
        FailingOutput{"MenuIntoAClosedPipe", {"menu", "--module", "MODULE"}, StreamTarget::kClosedPipe, "Broken pipe"},
        FailingOutput{"HelpIntoAFullDevice", {"--help"}, StreamTarget::kFullDevice, "No space left on device"},
        FailingOutput{"HelpIntoAClosedPipe", {"--help"}, StreamTarget::kClosedPipe, "Broken pipe"},
        FailingOutput{"VersionIntoAFullDevice", {"--version"}, StreamTarget::kFullDevice, "No space left on device"}),
    [](const testing::TestParamInfo<FailingOutput>& param) { return std::string(param.param.name); });

TEST_F(PlyhostTest, FailingStandardErrorTurnsAWrittenRunIntoStatusOne) {
  WriteFile("scene.json", kScene);
  for (const StreamTarget target : {StreamTarget::kFullDevice, StreamTarget::kClosedPipe}) {
    if (target == StreamTarget::kFullDevice && !kPosixProgram) continue;  // no /dev/full
    RunSetup setup;
    setup.standardError = target;
    const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "--force"}, setup);
    EXPECT_EQ(run.status, 1);
  }
}

TEST_F(PlyhostTest, FailingStandardOutputLeavesBadInputAtStatusTwo) {
  WriteFile("bad.json", R"({"format": "plyforge-scene", "version": 2, "chor": {}})");
  RunSetup setup;
  setup.standardOutput = kPosixProgram ? StreamTarget::kFullDevice : StreamTarget::kClosedPipe;
  const RunResult run = Run({"check", "bad.json"}, setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: bad.json: version: expected 1\n");
}

// Loading runs out of memory after this many bytes of its large allocations: before the
// file is read, before the parser's buffers, in the middle of the scene's storage.
class OutOfMemoryTest : public PlyhostTest, public testing::WithParamInterface<long> {
 protected:
  void SetUp() override {
    SKIP_UNLESS_FAULT_SWITCHES();
    WriteFile("scene.json", SceneWithModels(3000));
  }
  RunSetup Limited() const {
    return WithEnvironment("PLYHOST_FAULT_LOAD_MEMORY=" + std::to_string(GetParam()));
  }
};

TEST_P(OutOfMemoryTest, CheckReportsTheFileWithStatusOne) {
  const RunResult run = Run({"check", "scene.json"}, Limited());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "plyhost: scene.json: out of memory\n");
}

TEST_P(OutOfMemoryTest, RunWritesNothing) {
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow"}, Limited());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: scene.json: out of memory\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

INSTANTIATE_TEST_SUITE_P(Bytes, OutOfMemoryTest, testing::Values(0, 1000, 1000000, 3000000));

}  // namespace
}  // namespace plyhost_test

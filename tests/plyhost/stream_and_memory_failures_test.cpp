// Failures around a run that the run itself must report: standard output or error that
// cannot be written (a full device, a pipe nobody reads) turns success into exit status
// 1; standard descriptors left closed never receive an output; a report, saved recipe or
// manifest that cannot be written is named and the others are still written; and running
// out of memory while loading is exit status 1 naming the file, with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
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

// With standard descriptors closed, the output's temporary file could take the number of
// one, and progress lines would go into the scene.
struct ClosedStreams {
  const char* name;
  bool input;
  bool output;
  bool error;
};

void PrintTo(const ClosedStreams& c, std::ostream* os) { *os << c.name; }

class ClosedStandardDescriptorTest : public PlyhostTest,
                                     public testing::WithParamInterface<ClosedStreams> {};

TEST_P(ClosedStandardDescriptorTest, NeverBecomesTheOutput) {
  SKIP_UNLESS_POSIX("closed descriptors");
  WriteFile("scene.json", SceneWithModels(3000));
  const RunResult open = Run({"run", "scene.json", "--pass", "shadow", "-o", "open.json"});
  ASSERT_EQ(open.status, 0) << open.err;
  RunSetup closed;
  closed.standardInputClosed = GetParam().input;
  if (GetParam().output) closed.standardOutput = StreamTarget::kClosed;
  if (GetParam().error) closed.standardError = StreamTarget::kClosed;
  std::filesystem::create_directory(NativePath(PathOf("out")));
  const RunResult run =
      Run({"run", "scene.json", "--pass", "shadow,dof", "--out-dir", "out", "--progress",
           "--manifest", "out/manifest.json", "--report", "out/report.jsonl"},
          closed);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile("out/scene_Shadow.json"), ReadFile("open.json"));
  EXPECT_EQ(ReadFile("out/manifest.json").rfind("{\"format\": \"plyforge-manifest\"", 0), 0u);
  EXPECT_EQ(ReadFile("out/report.jsonl").rfind("{\"input\": \"scene.json\"", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedStandardDescriptorTest,
    testing::Values(ClosedStreams{"OutputAndError", false, true, true},
                    ClosedStreams{"Error", false, false, true},
                    ClosedStreams{"AllThree", true, true, true}),
    [](const testing::TestParamInfo<ClosedStreams>& param) { return std::string(param.param.name); });

// A report, saved recipe or manifest that cannot be written: its line, the others still
// written in the order report, saved recipe, manifest, a tally that names it, exit 1.
class FailingSideOutputTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", SceneWithModels(200)); }
  const std::vector<std::string> kArgs = {
      "run", "scene.json", "--pass", "shadow,user", "--scope", "models", "--select-all",
      "--dry-run", "--report", "report.jsonl", "--save-recipe", "saved.json", "--manifest",
      "manifest.json"};
};

TEST_F(FailingSideOutputTest, TooLargeReportLeavesTheRecipeAndManifestWritten) {
  SKIP_UNLESS_POSIX("RLIMIT_FSIZE");
  const RunResult run = Run(kArgs, WithFileSizeLimit(8192));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("\nplyhost: cannot write report.jsonl: File too large\n"
                         "plyhost: 2 would be written, 0 cancelled, 0 failed; not written: --report\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "saved.json", "manifest.json"}));
  EXPECT_EQ(ReadFile("saved.json").rfind("{\n  \"format\": \"plyforge-recipe\"", 0), 0u);
  EXPECT_NE(ReadFile("manifest.json").find("\"status\": \"dry-run\""), std::string::npos);
}

TEST_F(FailingSideOutputTest, EveryFailedOneIsNamedInOrderAndTheManifestIsAttempted) {
  const RunResult run = Run(kArgs, WithEnvironment("PLYHOST_FAULT_WRITE_AT=0"));
  EXPECT_EQ(run.status, 1);
  const std::string tail =
      "plyhost: cannot write report.jsonl: No space left on device\n"
      "plyhost: cannot write saved.json: No space left on device\n"
      "plyhost: cannot write manifest.json: No space left on device\n"
      "plyhost: 2 would be written, 0 cancelled, 0 failed; not written: --report, --save-recipe, "
      "--manifest\n";
  ASSERT_GE(run.err.size(), tail.size()) << run.err;
  EXPECT_EQ(run.err.substr(run.err.size() - tail.size()), tail) << run.err;
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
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

// A scene that loads within the limit while the members its surfaces' attributes get only
// when the pass asks for them (544 bytes each, 54 MB here) do not fit: the pass runs out
// of memory, which is out of memory (status 1, nothing written), not a cancel.
TEST_F(PlyhostTest, APassThatRunsOutOfMemoryForAttributesMembersWritesNothing) {
  SKIP_UNLESS_FAULT_SWITCHES();
  std::string scene = R"({"format": "plyforge-scene", "version": 1, "chor": {"children": [
    {"type": "model", "children": [{"type": "material", "children": [)";
  for (int i = 0; i < 100000; ++i) {
    if (i > 0) scene += ",\n";
    scene += R"({"type": 1, "properties": [{"name": "S", "type": "attributes"}]})";
  }
  scene += "]}]}]}}";
  WriteFile("scene.json", scene);
  const RunSetup limited = WithEnvironment("PLYHOST_FAULT_LOAD_MEMORY=" + std::to_string(64 << 20));
  const RunResult check = Run({"check", "scene.json"}, limited);
  ASSERT_EQ(check.status, 0) << "the load itself fits: " << check.err;
  EXPECT_EQ(check.out, "models 1; groups 0; decal clips 0; lights 0; cameras 0; nodes 100002; "
                       "properties 1800018; keys 0\n");
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow"}, limited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: scene.json: out of memory\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

}  // namespace
}  // namespace plyhost_test

// run --parents: each output goes under --out-dir at its input's relative folder, as
// `cp --parents` does; the folders are made only by a call that is not refused and not a
// dry run. A name clash names both inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Builds two shot folders that hold scenes of the same file name, plus one scene at the top, and
// runs them into the folder out. The shared name is the point: without --parents both scenes would
// give one output path, and with it they stay apart. Successful calls are checked by the files
// they make, refused ones by their message and by the folders that must not appear.
class ParentsTest : public PlyhostTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(NativePath(PathOf("shots/a")));
    std::filesystem::create_directories(NativePath(PathOf("shots/b")));
    std::filesystem::create_directory(NativePath(PathOf("out")));
    CopyExample("robot.json", "shots/a/scene.json");
    CopyExample("robot.json", "shots/b/scene.json");
    CopyExample("robot.json");
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(NativePath(PathOf(name)));
  }
};

struct KeptCase {
  const char* name;
  const char* input;   // a copy of robot.json is put there first
  const char* output;  // where --parents puts its shadow pass
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptFolderTest : public ParentsTest, public testing::WithParamInterface<KeptCase> {};

TEST_P(KeptFolderTest, PutsTheOutputAtTheInputsFolder) {
  const RunResult run =
      Run({"run", GetParam().input, "--pass", "shadow", "--out-dir", "out", "--parents"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Exists(GetParam().output)) << run.err;
  // The message must show the tidied path below out, not the spelling given for the input.
  EXPECT_NE(run.err.find(std::string("; wrote \"") + GetParam().output + "\""), std::string::npos)
      << run.err;
}

// In ./shots//a/./scene.json the dot components and the empty one between the slashes are dropped,
// which leaves shots/a below out. An input without a folder goes directly into out.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptFolderTest,
    testing::Values(KeptCase{"Nested", "shots/a/scene.json", "out/shots/a/scene_Shadow.json"},
                    KeptCase{"DotAndDoubleSlash", "./shots//a/./scene.json",
                             "out/shots/a/scene_Shadow.json"},
                    KeptCase{"NoFolder", "robot.json", "out/robot_Shadow.json"}),
    [](const testing::TestParamInfo<KeptCase>& param) { return std::string(param.param.name); });

TEST_F(ParentsTest, ShotFoldersShareAnOutputFolder) {
  // Two inputs with two passes each make four outputs. With two jobs, both inputs may be at work
  // in the shared output folder at once.
  const RunResult run = Run({"run", "shots/a/scene.json", "shots/b/scene.json", "--pass",
                             "shadow,dof", "--out-dir", "out", "--parents", "-j", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"out/shots/a/scene_Shadow.json", "out/shots/a/scene_Dof.json",
                           "out/shots/b/scene_Shadow.json", "out/shots/b/scene_Dof.json"}) {
    EXPECT_TRUE(Exists(name)) << name;
  }
}

TEST_F(ParentsTest, WithoutParentsTheClashNamesBothInputs) {
  const RunResult run = Run({"run", "shots/a/scene.json", "shots/b/scene.json", "--pass", "shadow",
                             "--out-dir", "out"});
  // Both inputs reduce to out/scene_Shadow.json once their folders are dropped, so the call is
  // refused as a whole.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "plyhost: output out/scene_Shadow.json is named twice in the call: by "
            "shots/a/scene.json and shots/b/scene.json\n");
}

TEST_F(ParentsTest, ARefusedCallOrADryRunMakesNoFolder) {
  // The manifest already exists and --force is not given, which refuses the call for a reason
  // unrelated to the scene's output. The folders must therefore wait until the whole call has been
  // checked.
  WriteFile("m.json", "old");
  const RunResult refused = Run({"run", "shots/a/scene.json", "--pass", "shadow", "--out-dir",
                                 "out", "--parents", "--manifest", "m.json"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "plyhost: output m.json exists (--force replaces it)\n");
  const RunResult dry = Run({"run", "shots/a/scene.json", "--pass", "shadow", "--out-dir", "out",
                             "--parents", "--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.err.find("dry run, would write \"out/shots/a/scene_Shadow.json\""),
            std::string::npos)
      << dry.err;
  // Checked once after both calls, so it covers the refused call and the dry run; out itself was
  // made by SetUp.
  EXPECT_FALSE(Exists("out/shots"));
}

TEST_F(ParentsTest, AFileWhereAFolderWouldBeIsRefused) {
  // Puts a plain file at the name where the folder out/shots is needed; the message names that
  // component, not the full output path.
  WriteFile("out/shots", "a file");
  const RunResult run = Run({"run", "shots/a/scene.json", "--pass", "shadow", "--out-dir", "out",
                             "--parents"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: the output folder out/shots is not a folder\n");
}

// Windows: '\\' separates as '/' does, and a drive or UNC path keeps no folder.
TEST_F(ParentsTest, WindowsSeparatorsAndDrives) {
  if (kPosixProgram) GTEST_SKIP() << "Windows paths: '\\' is a name's character on POSIX";
  const RunResult back = Run({"run", "shots\\a\\scene.json", "shots/b\\scene.json", "--pass",
                              "shadow", "--out-dir", "out", "--parents"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_TRUE(Exists("out/shots/a/scene_Shadow.json"));
  EXPECT_TRUE(Exists("out/shots/b/scene_Shadow.json"));
  // Windows compares file names without regard to case, so the two spellings lead to one output
  // and the call is refused, even as a dry run.
  const RunResult cased = Run({"run", "shots/a/scene.json", "SHOTS/A/scene.json", "--pass", "dof",
                               "--out-dir", "out", "--parents", "--dry-run"});
  EXPECT_EQ(cased.status, 2) << cased.err;
  // C:shots/a is relative to the current folder of drive C, yet it is refused like the absolute
  // and the UNC path, because it names a drive.
  for (const char* scene : {"C:/shots/a/scene.json", "C:shots/a/scene.json",
                            "\\\\server\\share\\scene.json"}) {
    const RunResult run =
        Run({"run", scene, "--pass", "shadow", "--out-dir", "out", "--parents"});
    EXPECT_EQ(run.status, 2) << scene;
    EXPECT_NE(run.err.find("its folder cannot be kept under --out-dir"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace plyhost_test

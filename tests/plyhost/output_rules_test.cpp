// Where run writes and how: default output names, the input never replaced (whatever
// the link), permissions kept (setuid and setgid dropped) or made from the umask, a
// symbolic link replaced as a link but never one to anything but a regular file, long
// names, racing runs, and a failed write leaving nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

// Calls run with many kinds of output path and checks three things: the exit status, the exact
// message, and the folder's contents afterwards. Status 2 stands for a call refused by its
// arguments or existing files, and status 1 for a write that failed. Tests on the shared fixture
// start with this small scene as scene.json, so their folder listings include it. A written output
// is recognised by its root name, Scene_Shadow, and an untouched one by its old bytes.
constexpr const char* kScene = R"({
  "format": "plyforge-scene", "version": 1,
  "chor": { "name": "Scene", "fileName": "scene.cho",
            "children": [ { "type": "model", "name": "Arm" } ] }
})";

// Keeps the nine permission bits plus setuid, setgid and sticky, and drops the file type. stat
// follows links, so for a symbolic link this is the target's mode. If stat fails the test is
// marked failed and the result is 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// symlink_status looks at the link itself, so this also holds for a link whose target is missing;
// status would follow it.
bool IsSymlink(const std::string& path) {
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

struct DefaultName {
  const char* input;
  const char* kind;
  const char* output;
};

void PrintTo(const DefaultName& c, std::ostream* os) { *os << c.input << " --pass " << c.kind; }

class DefaultNameTest : public PlyhostTest, public testing::WithParamInterface<DefaultName> {};

TEST_P(DefaultNameTest, PutsTheSuffixBeforeAFinalJsonOfTheFileName) {
  const std::string input = GetParam().input;
  // Makes folders such as a.b for the inputs that have one; for a plain name the parent already
  // exists and nothing happens.
  std::filesystem::create_directories(std::filesystem::path(PathOf(input)).parent_path());
  WriteFile(input, kScene);
  const RunResult run = Run({"run", input, "--pass", GetParam().kind});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string wrote = std::string("; wrote \"") + GetParam().output + "\"\n";
  // Compares the end of the message. The min keeps the start position at 0 when the message is
  // shorter than the expected ending, where a plain subtraction would wrap and substr would throw.
  EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), wrote.size())), wrote)
      << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(GetParam().output)));
}

// The ending is matched in any case and kept as written: robot.Json gives robot_Dof.Json. A name
// that is nothing but .json counts as having no ending, so the suffix and a new .json follow it.
// Only the last path component matters: a.json/robot gives a.json/robot_Shadow.json.
INSTANTIATE_TEST_SUITE_P(
    Table, DefaultNameTest,
    testing::Values(DefaultName{"robot.json", "shadow", "robot_Shadow.json"},
                    DefaultName{"robot.JSON", "shadow", "robot_Shadow.JSON"},
                    DefaultName{"robot.Json", "dof", "robot_Dof.Json"},
                    DefaultName{"robot", "diffuse", "robot_DiffuseShading.json"},
                    DefaultName{"robotjson", "shadow", "robotjson_Shadow.json"},
                    DefaultName{".json", "shadow", ".json_Shadow.json"},
                    DefaultName{"x.json", "specularity", "x_Specularity.json"},
                    DefaultName{"robot.json.bak", "shadow", "robot.json.bak_Shadow.json"},
                    DefaultName{"a.b/robot", "shadow", "a.b/robot_Shadow.json"},
                    DefaultName{"a.json/robot", "shadow", "a.json/robot_Shadow.json"},
                    DefaultName{"a.json/.json", "shadow", "a.json/.json_Shadow.json"},
                    DefaultName{"./robot.json", "dof", "./robot_Dof.json"}));

class OutputRulesTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", kScene); }
};

TEST_F(OutputRulesTest, InputReachedThroughASymbolicLinkIsNeverReplaced) {
  SKIP_UNLESS_POSIX("symbolic links");
  std::filesystem::create_symlink("scene.json", PathOf("link.json"));
  // Tries the link both as output and as input, since the two names must be recognised as one file
  // in either role.
  for (const auto& args : {std::vector<std::string>{"run", "scene.json", "-o", "link.json"},
                           std::vector<std::string>{"run", "link.json", "-o", "scene.json"}}) {
    std::vector<std::string> forced = args;
    // With --force the refusal cannot come from the rule about existing outputs; only the rule
    // about the input is left to stop the run.
    forced.insert(forced.end(), {"--pass", "shadow", "--force"});
    const RunResult run = Run(forced);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("is the input file"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadFile("scene.json"), kScene);
  EXPECT_TRUE(IsSymlink(PathOf("link.json")));
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "link.json"}));
}

TEST_F(OutputRulesTest, InputReachedThroughAHardLinkIsNeverReplaced) {
  // A hard link has its own path and is no link to resolve, so comparing paths, even resolved
  // ones, would not show that both names are one file.
  std::filesystem::create_hard_link(NativePath(PathOf("scene.json")), NativePath(PathOf("hard.json")));
  const RunResult run =
      Run({"run", "scene.json", "--pass", "shadow", "-o", "hard.json", "--force"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: output hard.json is the input file, which is never replaced\n");
  EXPECT_EQ(ReadFile("hard.json"), kScene);
}

TEST_F(OutputRulesTest, ForceReplacesAnOutputAndKeepsItsPermissions) {
  SKIP_UNLESS_POSIX("permission bits");
  WriteFile("out.json", "old");
  // With the umask of 077 below, a newly made file would get 0600. The mode 0604 can therefore
  // survive only if it is taken over from the replaced file.
  ASSERT_EQ(chmod(PathOf("out.json").c_str(), 0604), 0);
  const RunResult run =
      Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"}, WithUmask(077));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ModeOf(PathOf("out.json")), 0604u);
  EXPECT_EQ(NameOf(*Load("out.json")->Chor()), "Scene_Shadow");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

TEST_F(OutputRulesTest, NewOutputGetsTheUsualPermissions) {
  SKIP_UNLESS_POSIX("the umask");
  // The expected mode is 0666 with the mask's bits cleared: 022 leaves 0644, 027 leaves 0640, and
  // 0 leaves 0666.
  for (const auto& [mask, mode] :
       {std::pair{022, 0644u}, std::pair{027, 0640u}, std::pair{0, 0666u}}) {
    // Without --force a second run would be refused because the output exists, and an old file
    // would not show the mode of a new one.
    std::filesystem::remove(PathOf("scene_Shadow.json"));
    const RunResult run = Run({"run", "scene.json", "--pass", "shadow"}, WithUmask(mask));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ModeOf(PathOf("scene_Shadow.json")), mode) << "umask " << mask;
  }
}

TEST_F(OutputRulesTest, SymbolicLinkOutputIsReplacedAsALinkAndItsTargetLeftAlone) {
  SKIP_UNLESS_POSIX("symbolic links");
  WriteFile("target.json", "old");
  std::filesystem::create_symlink("target.json", PathOf("out.json"));
  const RunResult refused = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"});
  // The link itself counts as an existing output, so without --force the run is refused and the
  // link stays.
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(IsSymlink(PathOf("out.json")));

  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(IsSymlink(PathOf("out.json")));
  EXPECT_EQ(NameOf(*Load("out.json")->Chor()), "Scene_Shadow");
  // Opening out.json for writing would have gone through the link and overwritten this file; the
  // old bytes show that the name was replaced instead.
  EXPECT_EQ(ReadFile("target.json"), "old");
}

TEST_F(OutputRulesTest, DanglingSymbolicLinkCountsAsAnExistingOutput) {
  SKIP_UNLESS_POSIX("symbolic links");
  // A check that follows the link would report that nothing exists here. The run must look at the
  // name itself, and so refuse it until --force is given.
  std::filesystem::create_symlink("nowhere.json", PathOf("out.json"));
  EXPECT_EQ(Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"}).status, 2);
  ASSERT_EQ(Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"}).status, 0);
  EXPECT_FALSE(IsSymlink(PathOf("out.json")));
  // Writing through the link would have created its target.
  EXPECT_FALSE(std::filesystem::exists(PathOf("nowhere.json")));
}

TEST_F(OutputRulesTest, OutputInAnotherFolderIsReportedAsGiven) {
  std::filesystem::create_directory(PathOf("sub"));
  // The path can be shortened to sub/out.json, but the message must repeat the user's spelling.
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "sub/../sub/out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("; wrote \"sub/../sub/out.json\"\n"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(PathOf("sub/out.json")));
}

TEST_F(OutputRulesTest, ForceDropsSetuidAndSetgidOfTheReplacedFile) {
  SKIP_UNLESS_POSIX("setuid and setgid");
  WriteFile("out.json", "old");
  // 06755 is setuid and setgid on top of 0755; only the lower part may carry over to the new file.
  ASSERT_EQ(chmod(PathOf("out.json").c_str(), 06755), 0);
  const RunResult run =
      Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ModeOf(PathOf("out.json")), 0755u);
}

TEST_F(OutputRulesTest, LinkToAnythingButARegularFileIsNeverReplaced) {
  SKIP_UNLESS_POSIX("FIFOs and symbolic links");
  ASSERT_EQ(MakeFifo(PathOf("fifo")), 0);
  std::filesystem::create_directory(PathOf("sub"));
  std::filesystem::create_symlink("fifo", PathOf("to-fifo.json"));
  std::filesystem::create_symlink("sub", PathOf("to-folder.json"));
  for (const std::string output : {"to-fifo.json", "to-folder.json", "fifo"}) {
    // The message is the same both ways: --force does not help here, so the refusal must not
    // suggest it.
    for (const bool force : {false, true}) {
      std::vector<std::string> args = {"run", "scene.json", "--pass", "shadow", "-o", output};
      if (force) args.push_back("--force");
      const RunResult run = Run(args);
      EXPECT_EQ(run.status, 2) << output << (force ? " --force" : "");
      EXPECT_EQ(run.err, "plyhost: output " + output + " exists and is not a file (-o - writes to standard output)\n");
    }
  }
  EXPECT_TRUE(IsSymlink(PathOf("to-fifo.json")));
  EXPECT_TRUE(IsSymlink(PathOf("to-folder.json")));
  // Opening the FIFO for writing could block or feed a reader; it must still be there, as must
  // both links to the refused targets.
  EXPECT_TRUE(std::filesystem::is_fifo(PathOf("fifo")));
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "fifo", "sub", "to-fifo.json",
                                            "to-folder.json"}));
}

// On Windows a name outside the ANSI code page reaches plyhost.exe only through the UTF-16
// command line and wide paths.
TEST_F(OutputRulesTest, NamesOutsideTheAnsiCodePageAreReadWrittenAndReportedInUtf8) {
  WriteFile("日本.json", kScene);
  const RunResult run = Run({"run", "日本.json", "--pass", "shadow"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("wrote \"日本_Shadow.json\""), std::string::npos) << run.err;
  EXPECT_EQ(NameOf(*Load("日本_Shadow.json")->Chor()), "Scene_Shadow");

  // The name must come back in UTF-8 from the refusal as well as from the success message, and the
  // existing file must be found under it.
  const RunResult again = Run({"run", "日本.json", "--pass", "shadow", "-o", "日本_Shadow.json"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err, "plyhost: output 日本_Shadow.json exists (--force replaces it)\n");
  const RunResult input = Run({"run", "日本.json", "--pass", "dof", "-o", "日本.json", "--force"});
  EXPECT_EQ(input.status, 2);
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "日本.json", "日本_Shadow.json"}));
}

TEST_F(OutputRulesTest, OutputNameOfTheLongestLengthIsWritten) {
  // 255 bytes is the usual limit for one file name. At 241 and above, a temporary name made by
  // adding a longer suffix to the output's name would not fit, so these lengths show that saving
  // does not depend on that. The name is length - 5 letters plus the 5 characters of .json.
  for (const size_t length : {size_t{241}, size_t{250}, size_t{255}}) {
    const std::string name = std::string(length - 5, 'o') + ".json";
    const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", name});
    ASSERT_EQ(run.status, 0) << length << ": " << run.err;
    EXPECT_EQ(NameOf(*Load(name)->Chor()), "Scene_Shadow");
    // Removed after each length so that the final listing shows only leftovers of the saves
    // themselves.
    std::filesystem::remove(PathOf(name));
  }
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

TEST_F(OutputRulesTest, RacingRunsToANewOutputWriteItOnceAndRefuseTheRest) {
  // Replaces the fixture's tiny scene with a larger one, so that the runs take longer and are
  // likelier to overlap.
  WriteFile("scene.json", SceneWithModels(3000));
  std::vector<Running> runs;
  // All twenty are started before the first is waited for; finishing each one inside this loop
  // would leave no race.
  for (int i = 0; i < 20; ++i) runs.push_back(Start({"run", "scene.json", "--pass", "shadow", "-o", "out.json"}));
  int written = 0;
  for (const Running& running : runs) {
    const RunResult run = Finish(running);
    if (run.status == 0) {
      ++written;
    } else {
      EXPECT_EQ(run.status, 2) << run.err;
      // A run that loses only at the end of its save must report the same refusal as one that
      // found the file at the start. A check made only at the start would let several runs
      // succeed.
      EXPECT_EQ(run.err, "plyhost: output out.json exists (--force replaces it)\n");
    }
  }
  EXPECT_EQ(written, 1);
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

// Every other file the call reads is refused as an output, --force or not, before any
// input is read: the recipe, the dialog script, the module and its language module, and
// the program's own executable and libraries (reached here through links in the folder,
// so that a fault replaces the link, never the build's files).
struct CallInputCase {
  const char* name;
  std::vector<std::string> args;  // after "run scene.json"; "MODULE": the copied module
  const char* output;
  const char* what;               // the refusal after "is "
  const char* linkTo = nullptr;   // "PROGRAM", "LIBRARY": output is a link to that file
};

void PrintTo(const CallInputCase& c, std::ostream* os) { *os << c.name; }

class CallInputAsOutputTest : public OutputRulesTest,
                              public testing::WithParamInterface<CallInputCase> {};

TEST_P(CallInputAsOutputTest, IsRefusedEvenWithForce) {
  const CallInputCase& c = GetParam();
  if (c.linkTo != nullptr) SKIP_UNLESS_POSIX("symbolic links to the program's files");
  WriteFile("r.json", R"({"format": "plyforge-recipe", "version": 1})");
  WriteFile("script.txt", "key escape\n");
  std::filesystem::copy_file(NativePath(Module()), NativePath(PathOf("copy.hxt")));
  WriteFile("copy.lng", "language module");
  // The link is made under the output's name, so the run reaches the real program or library only
  // through it. The library is taken from the folder that holds plyhost.
  if (c.linkTo != nullptr) {
    const std::filesystem::path program = NativePath(TestPaths().plyhost);
    const std::filesystem::path target =
        std::string(c.linkTo) == "PROGRAM" ? program : program.parent_path() / "libplyui.so";
    std::filesystem::create_symlink(target, NativePath(PathOf(c.output)));
  }
  // Taken after the files and the link are in place, so equality at the end means the refused runs
  // neither added nor removed a name.
  const std::set<std::string> before = Files();
  const std::string moduleBytes = ReadFile("copy.hxt");
  // Without --force the message must still name the file's role in the call, not merely say that
  // the output exists.
  for (const bool force : {true, false}) {
    std::vector<std::string> args = {"run", "scene.json"};
    // Swaps the placeholder for the copy in the test folder, so that the module named as output is
    // never the build's own file.
    for (const std::string& arg : c.args) args.push_back(arg == "MODULE" ? "copy.hxt" : arg);
    args.insert(args.end(), {"-o", c.output});
    if (force) args.push_back("--force");
    const RunResult run = Run(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "plyhost: output " + std::string(c.output) + " is " + c.what +
                           ", which is never replaced\n");
  }
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(ReadFile("r.json"), R"({"format": "plyforge-recipe", "version": 1})");
  EXPECT_EQ(ReadFile("script.txt"), "key escape\n");
  EXPECT_EQ(ReadFile("copy.lng"), "language module");
  // The module is binary and has no fixed text to compare with, so its bytes were read before the
  // runs.
  EXPECT_EQ(ReadFile("copy.hxt"), moduleBytes);
  if (c.linkTo != nullptr) {
    EXPECT_TRUE(IsSymlink(PathOf(c.output)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallInputAsOutputTest,
    testing::Values(
        CallInputCase{"Recipe", {"--recipe", "r.json"}, "r.json", "the recipe (--recipe)"},
        CallInputCase{"RecipeAsSpeltOtherwise", {"--recipe", "./r.json"}, "r.json",
                      "the recipe (--recipe)"},
        CallInputCase{"DialogScript", {"--ui-script", "script.txt"}, "script.txt",
                      "the dialog script (--ui-script)"},
        CallInputCase{"Module", {"--pass", "shadow", "--module", "MODULE"}, "copy.hxt",
                      "the module (--module)"},
        CallInputCase{"LanguageModule", {"--pass", "shadow", "--module", "MODULE"}, "copy.lng",
                      "the module's language module"},
        CallInputCase{"Program", {"--pass", "shadow"}, "program", "the program itself (plyhost)",
                      "PROGRAM"},
        CallInputCase{"Library", {"--pass", "shadow"}, "library", "a library of the program (libplyui.so)",
                      "LIBRARY"}),
    [](const testing::TestParamInfo<CallInputCase>& param) { return std::string(param.param.name); });

TEST_F(OutputRulesTest, RecipeOnStandardInputIsNeverReplaced) {
  WriteFile("r.json", R"({"format": "plyforge-recipe", "version": 1})");
  RunSetup fromRecipe;
  // The arguments give only - for the recipe, so the file has to be recognised from the open
  // standard input, not from a name in the call.
  fromRecipe.standardInput = PathOf("r.json");
  const RunResult run = Run({"run", "scene.json", "--recipe", "-", "-o", "r.json", "--force"}, fromRecipe);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "plyhost: output r.json is the recipe (--recipe) on standard input, which is never replaced\n");
  EXPECT_EQ(ReadFile("r.json"), R"({"format": "plyforge-recipe", "version": 1})");
}

// Fails the save's write at a chosen byte: before the first, inside the writer's first
// buffer, at its edges and past them.
class FailedWriteAtTest : public OutputRulesTest, public testing::WithParamInterface<long> {};

TEST_P(FailedWriteAtTest, IsReportedWithThePathAndTheReasonAndLeavesNothing) {
  SKIP_UNLESS_FAULT_SWITCHES();
  // The output has to be longer than the furthest fault in the table, 300000 bytes, or that case
  // would succeed instead of failing.
  WriteFile("scene.json", SceneWithModels(400));
  WriteFile("old.json", "old");
  const RunSetup failing = WithEnvironment("PLYHOST_FAULT_WRITE_AT=" + std::to_string(GetParam()));
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"}, failing);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write out.json: No space left on device\n");
  // The same fault with an existing output: its old bytes must survive, so they may be replaced
  // only after the whole write has succeeded.
  const RunResult replacing =
      Run({"run", "scene.json", "--pass", "shadow", "-o", "old.json", "--force"}, failing);
  EXPECT_EQ(replacing.status, 1);
  EXPECT_EQ(replacing.err, "plyhost: cannot write old.json: No space left on device\n");
  EXPECT_EQ(ReadFile("old.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "old.json"}));
}

// 0 fails before anything is written and 1 just after the first byte. 65535, 65536 and 65537 lie
// on both sides of 64 KiB, and 300000 lies several such blocks in.
INSTANTIATE_TEST_SUITE_P(Bytes, FailedWriteAtTest,
                         testing::Values(0, 1, 4096, 65535, 65536, 65537, 300000));

TEST_F(OutputRulesTest, AWriteFaultPastTheEndChangesNothing) {
  SKIP_UNLESS_FAULT_SWITCHES();
  // The switch is set but its byte is never reached. The save must succeed, which shows that the
  // failures above come from the position and not from the switch being present.
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"},
                            WithEnvironment("PLYHOST_FAULT_WRITE_AT=100000000"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(NameOf(*Load("out.json")->Chor()), "Scene_Shadow");
}

TEST_F(OutputRulesTest, FailedWriteLeavesNothingBehind) {
  SKIP_UNLESS_POSIX("RLIMIT_FSIZE");
  // Over the file-size limit: SIGXFSZ is ignored, so the write fails and is reported.
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow"}, WithFileSizeLimit(64));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write scene_Shadow.json: File too large\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

TEST_F(OutputRulesTest, LargeOutputOverTheFileSizeLimitIsReportedWithItsReason) {
  SKIP_UNLESS_POSIX("RLIMIT_FSIZE");
  WriteFile("scene.json", SceneWithModels(400));
  // 200000 bytes lets a good part of the output through before the limit is hit, so the error
  // comes late in the save and its reason must still reach the message.
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow"}, WithFileSizeLimit(200000));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write scene_Shadow.json: File too large\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

TEST_F(OutputRulesTest, FailedWriteKeepsTheOutputItWouldHaveReplaced) {
  SKIP_UNLESS_POSIX("RLIMIT_FSIZE");
  WriteFile("out.json", "old");
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"},
                            WithFileSizeLimit(64));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile("out.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

}  // namespace
}  // namespace plyhost_test

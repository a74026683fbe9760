// Calls of run over several passes and scenes: a list gives what single runs give, -j
// changes neither files nor lines nor status, a bad scene fails only its own items,
// standard input and output stand in for files, the manifest's hashes are the files',
// and progress shows on a terminal only.
#include <gtest/gtest.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// What the four passes of --pass all append to the input's stem. The user pass has its own suffix,
// _UserShading, and is left out here because "all" must not run it.
const std::vector<std::string> kFixedSuffixes = {"_DiffuseShading", "_Specularity", "_Shadow",
                                                 "_Dof"};

class BatchTest : public PlyhostTest {
 protected:
  // Every test of this class, and of the parameterized one derived from it, starts with both
  // scenes in its folder. Other inputs are written by the tests that need them.
  void SetUp() override {
    CopyExample("robot.json");
    CopyExample("stage.json");
  }
};

// The single runs write to a subfolder because their file names are the same as those of the
// batch. Their error output is collected in the order diffuse, specularity, shadow, dof, so the
// comparison at the end also fixes the order in which "all" takes the passes.
TEST_F(BatchTest, PassAllGivesWhatFourSingleRunsGive) {
  std::filesystem::create_directory(PathOf("single"));
  std::string singleLines;
  for (const char* kind : {"diffuse", "specularity", "shadow", "dof"}) {
    const RunResult single = Run({"run", "robot.json", "--pass", kind, "--out-dir", "single"});
    ASSERT_EQ(single.status, 0) << single.err;
    singleLines += single.err;
  }
  const RunResult all = Run({"run", "robot.json", "--pass", "all"});
  ASSERT_EQ(all.status, 0) << all.err;
  for (const std::string& suffix : kFixedSuffixes) {
    EXPECT_EQ(ReadFile("robot" + suffix + ".json"), ReadFile("single/robot" + suffix + ".json"))
        << suffix;
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("robot_UserShading.json")));
  std::string expected;
  size_t start = 0;
  // Each line of a single run must end in a newline and hold a "wrote" part, as the search and the
  // replacement rely on both. A run of one item prints no summary, so the summary is added only to
  // the expected text of the batch.
  while (start < singleLines.size()) {  // the same lines, wrote beside the input
    const size_t end = singleLines.find('\n', start);
    std::string line = singleLines.substr(start, end + 1 - start);
    // 14 is the length of wrote "single/ with its quote, so wrote "single/robot_Dof.json" becomes
    // wrote "robot_Dof.json".
    line.replace(line.find("wrote \"single/"), 14, "wrote \"");
    expected += line;
    start = end + 1;
  }
  EXPECT_EQ(all.err, expected + "plyhost: 4 written, 0 cancelled, 0 failed\n");
}

TEST_F(BatchTest, JobsChangeNeitherFilesNorLinesNorStatus) {
  std::vector<RunResult> runs;
  // Each job count gets its own folder, j1 or j4, so that neither run replaces the other's files.
  // runs[0] is then the run with one job and runs[1] the one with four.
  for (const char* jobs : {"1", "4"}) {
    const std::string folder = std::string("j") + jobs;
    std::filesystem::create_directory(PathOf(folder));
    runs.push_back(Run({"run", "robot.json", "stage.json", "--pass", "dof,shadow", "-j", jobs,
                        "--out-dir", folder}));
    ASSERT_EQ(runs.back().status, 0) << runs.back().err;
  }
  for (const std::string name : {"robot_Dof.json", "robot_Shadow.json", "stage_Dof.json",
                                 "stage_Shadow.json"}) {
    EXPECT_EQ(ReadFile("j1/" + name), ReadFile("j4/" + name)) << name;
  }
  std::string fromFour = runs[1].err;
  // The folder is the only difference allowed between the two outputs, so it is made equal first.
  // The opening quote ties the match to the start of a path, and the loop ends because each
  // replacement removes one match.
  for (size_t at = fromFour.find("\"j4/"); at != std::string::npos; at = fromFour.find("\"j4/")) {
    fromFour.replace(at, 4, "\"j1/");
  }
  EXPECT_EQ(runs[0].err, fromFour);
  // Equal outputs could still share a wrong order, so this fixes it: dof comes before shadow, as
  // the option lists them, although "all" takes shadow first.
  EXPECT_NE(runs[0].err.find("wrote \"j1/robot_Dof.json\"\nplyhost: pass shadow"),
            std::string::npos)
      << runs[0].err;
  EXPECT_EQ(runs[0].out, runs[1].out);
}

TEST_F(BatchTest, BadSceneFailsOnlyItsOwnItems) {
  // This is well-formed JSON that fails as a scene because of what "chor" holds. Three scenes and
  // two passes make six items, of which the two of bad.json fail.
  WriteFile("bad.json", "{\"format\": \"plyforge-scene\", \"version\": 1, \"chor\": {\"foo\": 1}}");
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    // The second round meets the files written by the first, hence --force. The bad scene stands
    // in the middle so that items both before and after it must still be written.
    const RunResult run = Run({"run", "robot.json", "bad.json", "stage.json", "--pass",
                               "shadow,dof", "-j", jobs, "--force"});
    EXPECT_EQ(run.status, 2);
    // The check command supplies the expected error text, so the wording is not repeated here. It
    // must appear twice in a row, once for each pass, directly before the first line of
    // stage.json: errors keep their item's place in the output even with three jobs.
    const RunResult check = Run({"check", "bad.json"});
    EXPECT_NE(run.err.find("Robot_Dof"), std::string::npos);
    EXPECT_NE(run.err.find(check.err + check.err + "plyhost: pass shadow; chor \"Stage_Shadow\""),
              std::string::npos)
        << run.err;
    // The last "plyhost: " in the output begins the summary, so the substring is that line alone,
    // and nothing may follow it.
    EXPECT_EQ(run.err.substr(run.err.rfind("plyhost: ")),
              "plyhost: 4 written, 0 cancelled, 2 failed\n");
    EXPECT_TRUE(std::filesystem::exists(PathOf("stage_Dof.json")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("bad_Shadow.json")));
  }
}

TEST_F(BatchTest, StandardInputToStandardOutputEqualsTheFileRun) {
  const RunResult file = Run({"run", "robot.json", "--pass", "shadow", "-o", "file.json"});
  ASSERT_EQ(file.status, 0) << file.err;
  RunSetup fromInput;
  fromInput.standardInput = PathOf("robot.json");
  // Taken after file.json was written, so a difference later can come only from the piped run.
  const std::set<std::string> before = Files();
  const RunResult piped = Run({"run", "-", "--pass", "shadow", "-o", "-"}, fromInput);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, ReadFile("file.json"));
  EXPECT_EQ(Files(), before);  // no temporary file, no output file
  std::string line = file.err;
  // 11 is the length of "file.json" with both quotes. Apart from the output's name, the line on
  // standard error is the same, and none of it gets into the scene on standard output.
  line.replace(line.find("\"file.json\""), 11, "\"-\"");
  EXPECT_EQ(piped.err, line);

  std::filesystem::create_directory(PathOf("out"));
  // Standard input has no file name to derive the output's from, so "stdin" serves as the stem.
  // The setup can be used again because each start opens the input file anew.
  const RunResult named = Run({"run", "-", "--pass", "dof", "--out-dir", "out"}, fromInput);
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_TRUE(std::filesystem::exists(PathOf("out/stdin_Dof.json")));
}

// Standard input is read from descriptor 0 where it stands: a file partly read goes on
// from there (a large one on threads too), and a socket is read like a pipe.
struct InputOnDescriptor {
  // Also becomes the last part of the test's name, so it must be unique and made of characters
  // that gtest accepts there.
  const char* name;
  // A socket is sent the whole input file whatever the offset, so skipped must be 0 with it.
  bool socket;
  long skipped;  // bytes before the scene, already read
  int models;    // 0: robot.json
};

// gtest finds this by argument lookup; without it a failing case would be shown as the raw bytes
// of the struct.
void PrintTo(const InputOnDescriptor& c, std::ostream* os) { *os << c.name; }

class StandardInputDescriptorTest : public BatchTest,
                                    public testing::WithParamInterface<InputOnDescriptor> {};

TEST_P(StandardInputDescriptorTest, IsReadWhereItStands) {
  // Must come before any run with this setup: where the program is not a POSIX one, StartProgram
  // reports a socket as input as a test failure.
  if (GetParam().socket) SKIP_UNLESS_POSIX("a socket as standard input");
  const std::string scene = GetParam().models == 0 ? ReadFile("robot.json") : SceneWithModels(GetParam().models);
  WriteFile("scene.json", scene);
  // '#' cannot begin a JSON document, so a program that went back to byte 0 would fail to parse.
  // With skipped 7, bytes 0 to 6 are filler and the scene begins at offset 7, where the descriptor
  // is placed.
  WriteFile("input.bin", std::string(static_cast<size_t>(GetParam().skipped), '#') + scene);
  RunSetup fromInput;
  fromInput.standardInput = PathOf("input.bin");
  fromInput.standardInputOffset = GetParam().skipped;
  fromInput.standardInputOnSocket = GetParam().socket;
  const RunResult file = Run({"check", "scene.json"});
  const RunResult check = Run({"check", "-"}, fromInput);
  EXPECT_EQ(check.status, 0) << check.err;
  // The input is named differently in the two runs, so this also holds the command's standard
  // output to be independent of that name.
  EXPECT_EQ(check.out, file.out);
  ASSERT_EQ(Run({"run", "scene.json", "--pass", "shadow", "-o", "file.json"}).status, 0);
  const RunResult run = Run({"run", "-", "--pass", "shadow", "-o", "input.json"}, fromInput);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile("input.json"), ReadFile("file.json"));
}

// The last argument names each case by its field instead of a number, as in
// Table/StandardInputDescriptorTest.IsReadWhereItStands/Socket.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardInputDescriptorTest,
    testing::Values(InputOnDescriptor{"PartlyReadFile", false, 7, 0},
                    InputOnDescriptor{"PartlyReadLargeFile", false, 4099, 30000},
                    InputOnDescriptor{"Socket", true, 0, 0}),
    [](const testing::TestParamInfo<InputOnDescriptor>& param) { return std::string(param.param.name); });

TEST_F(BatchTest, RecipeAndScriptFromStandardInputAreTheirFiles) {
  WriteFile("r.json", R"({"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000"})");
  WriteFile("script.txt", "click 2002\nkey enter\n");
  // The same scene is run with the option's text once from a named file and once from standard
  // input. Here "-" is the option's value, while the scene itself still comes from robot.json.
  for (const char* option : {"--recipe", "--ui-script"}) {
    const std::string file = std::string(option) == "--recipe" ? "r.json" : "script.txt";
    const RunResult named = Run({"run", "robot.json", option, file, "-o", "named.json"});
    ASSERT_EQ(named.status, 0) << named.err;
    RunSetup fromInput;
    fromInput.standardInput = PathOf(file);
    const RunResult piped = Run({"run", "robot.json", option, "-", "-o", "piped.json"}, fromInput);
    ASSERT_EQ(piped.status, 0) << option << ": " << piped.err;
    EXPECT_EQ(ReadFile("piped.json"), ReadFile("named.json")) << option;
    // Both outputs go before the next option is tried: its runs have no --force, and files left
    // over could not then be mistaken for its results.
    std::filesystem::remove(NativePath(PathOf("named.json")));
    std::filesystem::remove(NativePath(PathOf("piped.json")));
  }
}

// The command line names the input only as "-", so the clash has to be found from the open
// descriptor, and --force does not lift the refusal. The content "old" is no scene, yet the
// refusal is the whole error output, so it is reported instead of a parse error.
TEST_F(BatchTest, StandardInputThatIsTheOutputIsRefused) {
  WriteFile("out.json", "old");
  RunSetup fromOutput;
  fromOutput.standardInput = PathOf("out.json");
  const RunResult run = Run({"run", "-", "--pass", "shadow", "-o", "out.json", "--force"}, fromOutput);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "plyhost: output out.json is the input file on standard input, which is never "
            "replaced\n");
  EXPECT_EQ(ReadFile("out.json"), "old");
}

TEST_F(BatchTest, FailedWriteOfStandardOutputIsExitOne) {
  RunSetup closed;
  // A pipe with no reader: on POSIX a write to it raises SIGPIPE, which by default ends the
  // process, so the program has to outlive that to report the error. The status is 1 here, against
  // 2 for a bad scene, and no "wrote" line appears.
  closed.standardOutput = StreamTarget::kClosedPipe;
  const RunResult run = Run({"run", "robot.json", "--pass", "shadow", "-o", "-"}, closed);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write -: Broken pipe\n");
}

TEST_F(BatchTest, ManifestListsEveryItemWithTheHashesOfItsFiles) {
  WriteFile("bad.json", "{");
  const RunResult run = Run({"run", "robot.json", "bad.json", "--pass", "shadow,dof", "-j", "2",
                             "--manifest", "-"});
  EXPECT_EQ(run.status, 2);
  const std::string& manifest = run.out;
  // rfind with position 0 matches at the start only, so the manifest must be the first thing on
  // standard output.
  EXPECT_EQ(manifest.rfind("{\"format\": \"plyforge-manifest\", \"version\": 1, \"items\": [", 0),
            0u)
      << manifest;
  for (const std::string name : {"robot_Shadow.json", "robot_Dof.json"}) {
    const std::string bytes = ReadFile(name);
    const std::string entry = "\"output\": \"" + name + "\"";
    const size_t at = manifest.find(entry);
    ASSERT_NE(at, std::string::npos) << manifest;
    // The search is cut at the item's closing brace so that the size and hash of another item
    // cannot satisfy it. This relies on both fields following "output" and on no nested object in
    // between.
    const size_t end = manifest.find('}', at);
    const std::string item = manifest.substr(at, end - at);
    EXPECT_NE(item.find("\"bytes\": " + std::to_string(bytes.size()) + ","), std::string::npos)
        << item;
    EXPECT_NE(item.find("\"sha256\": \"" + Sha256Hex(bytes) + "\""), std::string::npos) << item;
  }
  // A failed item keeps its entry, with its exit status and error text in place of an output.
  // Looking for the dof entry shows that each pass of the bad scene is listed, not just the first.
  EXPECT_NE(manifest.find("{\"input\": \"bad.json\", \"pass\": \"dof\", \"status\": \"failed\", "
                          "\"exit\": 2, \"error\": \"plyhost: bad.json:"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("\"chor\": \"Robot_Shadow\""), std::string::npos);

  const RunResult toFile = Run({"run", "stage.json", "--pass", "dof", "--manifest", "m.json"});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_NE(ReadFile("m.json").find(Sha256Hex(ReadFile("stage_Dof.json"))), std::string::npos);
}

// Standard output gets the scene's text straight from the writer's threads: the manifest
// counts and hashes exactly the bytes that reached it.
TEST_F(BatchTest, ManifestHashesTheBytesWrittenToStandardOutput) {
  const RunResult run =
      Run({"run", "robot.json", "--pass", "shadow", "-o", "-", "--manifest", "m.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string manifest = ReadFile("m.json");
  EXPECT_NE(manifest.find("\"bytes\": " + std::to_string(run.out.size()) + ","),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("\"sha256\": \"" + Sha256Hex(run.out) + "\""), std::string::npos)
      << manifest;
  // The manifest has been compared only with what arrived on standard output; this run shows that
  // those bytes are also the complete scene a file would get.
  const RunResult file = Run({"run", "robot.json", "--pass", "shadow", "-o", "file.json"});
  ASSERT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(run.out, ReadFile("file.json"));
}

TEST_F(BatchTest, QuietPrintsOnlyErrors) {
  WriteFile("bad.json", "{");
  const RunResult run =
      Run({"run", "robot.json", "bad.json", "--pass", "shadow", "-q", "--progress"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: bad.json:1:2: unexpected end of the document\n");
}

TEST_F(BatchTest, ProgressIsARedrawnLineOnATerminal) {
  SKIP_UNLESS_POSIX("a pseudo-terminal as standard error");
  Terminal terminal = OpenTerminal();
  ASSERT_GE(terminal.side, 0);
  RunSetup onTerminal;
  onTerminal.standardErrorFd = terminal.side;
  const RunResult shown = Run({"run", "robot.json", "--pass", "shadow,dof"}, onTerminal);
  // The child's errors went to the terminal instead of the capture file, so shown.err is empty and
  // the text has to be read from here.
  const std::string seen = ReadToEnd(terminal);
  ASSERT_EQ(shown.status, 0);
  EXPECT_NE(seen.find("\rplyhost: item 1 of 2, reading robot.json"), std::string::npos) << seen;
  // Erased before the first summary line; the terminal ends lines with "\r\n".
  EXPECT_NE(seen.find("\r\x1b[Kplyhost: pass shadow;"), std::string::npos) << seen;
  // The summary must start on a line of its own and be the text that a pipe would get, with no
  // progress left in front of it.
  EXPECT_NE(seen.find("\r\nplyhost: 2 written, 0 cancelled, 0 failed\r\n"), std::string::npos)
      << seen;
}

// Cut to the terminal's width (one column spare) between whole characters: here the
// wide characters of a name take two columns and three bytes each.
TEST_F(BatchTest, ProgressIsCutAtWholeCharactersAndColumns) {
  SKIP_UNLESS_POSIX("a pseudo-terminal as standard error");
  CopyExample("robot.json", "a\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5.json");
  // Of 40 columns 39 may be used: 30 for the prefix, 1 for "a" and 8 for four wide characters fill
  // them exactly, and a fifth would need 41. The whole line would take 46. The erase sequence
  // expected right after the fourth character shows that no bytes of the fifth are sent.
  Terminal terminal = OpenTerminal(40);
  ASSERT_GE(terminal.side, 0);
  RunSetup onTerminal;
  onTerminal.standardErrorFd = terminal.side;
  const RunResult shown = Run({"run", "a\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5.json",
                               "--pass", "shadow,dof"},
                              onTerminal);
  const std::string seen = ReadToEnd(terminal);
  ASSERT_EQ(shown.status, 0) << seen;
  // 30 columns of "plyhost: item 1 of 2, reading ", then "a" and four of the five.
  EXPECT_NE(seen.find("\rplyhost: item 1 of 2, reading a\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\x1b[K"),
            std::string::npos)
      << seen;
}

// A terminal whose TERM says it takes no controls (dumb, or none named) gets no redrawn
// line: nothing without --progress, whole lines with it, and no escape sequence either way.
TEST_F(BatchTest, ProgressSendsNoControlsWhereTermSaysTheTerminalHasNone) {
  SKIP_UNLESS_POSIX("a pseudo-terminal as standard error");
  // "TERM" without "=" removes the variable from the child's environment, while "TERM=" leaves it
  // set but empty. Naming it in any of these forms also keeps ChildEnvironment from adding its
  // default terminal type.
  for (const char* term : {"TERM=dumb", "TERM", "TERM="}) {
    for (const bool asked : {false, true}) {
      Terminal terminal = OpenTerminal();
      ASSERT_GE(terminal.side, 0);
      RunSetup onTerminal = WithEnvironment(term);
      onTerminal.standardErrorFd = terminal.side;
      // All six rounds write the same two files, hence --force.
      std::vector<std::string> args = {"run", "robot.json", "--pass", "shadow,dof", "--force"};
      if (asked) args.push_back("--progress");
      const RunResult shown = Run(args, onTerminal);
      const std::string seen = ReadToEnd(terminal);
      ASSERT_EQ(shown.status, 0) << seen;
      EXPECT_EQ(seen.find('\x1b'), std::string::npos) << term << ": " << seen;
      // The terminal ends each line with "\r\n"; no other carriage return is sent.
      EXPECT_EQ(seen.find("\rplyhost"), std::string::npos) << term << ": " << seen;
      // Compared with asked so that one check covers both directions: the line must be there with
      // --progress and absent without it.
      EXPECT_EQ(seen.find("plyhost: item 1 of 2, reading robot.json") != std::string::npos, asked)
          << term << ": " << seen;
      EXPECT_NE(seen.find("plyhost: 2 written, 0 cancelled, 0 failed\r\n"), std::string::npos) << seen;
    }
  }
}

TEST_F(BatchTest, ProgressThroughAPipeOnlyWhenAskedAndAsWholeLines) {
  const RunResult piped = Run({"run", "robot.json", "--pass", "shadow,dof"});
  ASSERT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err.find('\r'), std::string::npos);
  EXPECT_EQ(piped.err.find("item 1 of 2"), std::string::npos) << piped.err;

  // The run before has already written both outputs, hence --force.
  const RunResult asked = Run({"run", "robot.json", "--pass", "shadow,dof", "--force", "--progress"});
  ASSERT_EQ(asked.status, 0);
  EXPECT_EQ(asked.err.find('\r'), std::string::npos);
  // The progress line comes first because it is printed when the item starts, before any line
  // about a result. It is plain text ending like any other line, as nothing can be redrawn in a
  // pipe.
  EXPECT_EQ(asked.err.rfind("plyhost: item 1 of 2, reading robot.json", 0), 0u) << asked.err;
}

}  // namespace
}  // namespace plyhost_test

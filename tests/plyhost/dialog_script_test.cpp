// run --ui-script: the dialogs played from a script file, from dialog 2002 on. A cancel
// is exit 3 with the cancelled line; a failing script names its line, exit 2; the output
// name follows the kind the script chose and is checked before anything is written.
#include <gtest/gtest.h>

#include <ostream>

#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

// The chor's name has a capital S and the file names a small one, which shows where each derived
// name comes from: "Scene" becomes "Scene_Shadow", while "scene.cho" becomes "scene_Shadow.cho".
constexpr const char* kScene = R"({
  "format": "plyforge-scene", "version": 1,
  "chor": { "name": "Scene", "fileName": "scene.cho",
            "children": [ { "type": "model", "name": "Arm" },
                          { "type": "light", "name": "Key" } ] }
})";

// Each test starts with scene.json alone in its folder, so the folder's listing shows exactly what
// a run has added.
class DialogScriptTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", kScene); }

  // Each call overwrites script.txt, so a test can play several scripts in turn. The file stays in
  // the folder and therefore appears in the expected listings. The additional options go after the
  // script's.
  RunResult RunScript(const std::string& script, std::vector<std::string> more = {}) {
    WriteFile("script.txt", script);
    std::vector<std::string> args = {"run", "scene.json", "--ui-script", "script.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
};

// The button, the escape key and closing the window must be indistinguishable from outside: same
// status, same line, nothing written.
TEST_F(DialogScriptTest, CancelEndsWithStatus3AndWritesNothing) {
  for (const char* cancel : {"click 2\n", "key escape\n", "close\n"}) {
    const RunResult run = RunScript(std::string("expect-dialog 2002\n") + cancel);
    EXPECT_EQ(run.status, 3) << cancel << run.err;
    EXPECT_EQ(run.err, "plyhost: cancelled; stored 0; views 0; trees 0; nothing written\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "script.txt"}));
  }
}

TEST_F(DialogScriptTest, ChosenKindNamesTheOutputAndTheSummary) {
  // The third line checks that the click really moved the choice before the enter key confirms it;
  // if it had not, the script would fail there and not with a wrong output name.
  const RunResult run =
      RunScript("# shadow, then OK\nclick 2002\nexpect-checked 2002 1\nkey enter\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Only the start and the end of the summary are compared, so the counts in between may change
  // without touching this test.
  EXPECT_EQ(
      run.err.rfind("plyhost: pass shadow; chor \"Scene_Shadow\"; file \"scene_Shadow.cho\"; ", 0),
      0u)
      << run.err;
  EXPECT_NE(run.err.find("; wrote \"scene_Shadow.json\"\n"), std::string::npos) << run.err;
  // Reads the written file back, since the summary alone would not prove that the new name reached
  // the document.
  EXPECT_EQ(NameOf(*Load("scene_Shadow.json")->Chor()), "Scene_Shadow");
}

TEST_F(DialogScriptTest, KindChosenBeforeVisitingAboutIsTheOneReported) {
  // The click on 2006 opens dialog 2023 on top. The first "click 1" closes that one, and the
  // second confirms dialog 2002, which must still have the kind chosen before.
  const RunResult run = RunScript("click 2003\nclick 2006\nexpect-dialog 2023\nclick 1\nclick 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.rfind("plyhost: pass dof; chor \"Scene_Dof\"; ", 0), 0u) << run.err;
  EXPECT_EQ(NameOf(*Load("scene_Dof.json")->Chor()), "Scene_Dof");
}

// A script that only confirms shows which kind the dialog starts with.
TEST_F(DialogScriptTest, OkWithoutChoosingIsTheDiffusePass) {
  const RunResult run = RunScript("click 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(NameOf(*Load("scene_DiffuseShading.json")->Chor()), "Scene_DiffuseShading");
}

TEST_F(DialogScriptTest, DefaultOutputOfTheChosenKindIsCheckedBeforeWriting) {
  // The output's name is known only after the script has chosen a kind, so the existing file can't
  // be noticed before the dialog closes. Its content "old" shows whether it was touched.
  WriteFile("scene_Dof.json", "old");
  const RunResult run = RunScript("click 2003\nclick 1\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: output scene_Dof.json exists (--force replaces it)\n");
  EXPECT_EQ(ReadFile("scene_Dof.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "script.txt", "scene_Dof.json"}));

  // The same script with --force goes through, so the refusal came from the existing file and from
  // nothing in the script.
  const RunResult forced = RunScript("click 2003\nclick 1\n", {"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(NameOf(*Load("scene_Dof.json")->Chor()), "Scene_Dof");
}

// -o replaces the file's name only: the chor inside is still named after the chosen kind, here
// "Scene_Specularity" in mine.json.
TEST_F(DialogScriptTest, GivenOutputIsUsedWhateverTheKind) {
  const RunResult run = RunScript("click 2001\nclick 1\n", {"-o", "mine.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(NameOf(*Load("mine.json")->Chor()), "Scene_Specularity");
}

// A script that can't be played to its end, with a name that also becomes part of the test's name.
struct ScriptFailureCase {
  const char* name;
  const char* script;
  const char* line;  // the whole line plyhost prints
};

void PrintTo(const ScriptFailureCase& c, std::ostream* os) { *os << c.name; }

// Takes the scene and RunScript from the dialog tests and adds the table's parameter.
class ScriptFailureTest : public DialogScriptTest,
                          public testing::WithParamInterface<ScriptFailureCase> {};

TEST_P(ScriptFailureTest, StopsWithTheScriptLineAndWritesNothing) {
  const RunResult run = RunScript(GetParam().script);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
  // Even a script that fails after confirming the dialog, such as "click 1" with a line too many,
  // must leave no output behind.
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "script.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptFailureTest,
    testing::Values(
        ScriptFailureCase{"WrongDialog", "# first\nexpect-dialog 2003\n",
                          "plyhost: script.txt:2: expected dialog 2003, but dialog 2002 is open"},
        ScriptFailureCase{"EndsWithDialogOpen", "click 2002\n\n",
                          "plyhost: script.txt:1: the script ended with dialog 2002 still open"},
        ScriptFailureCase{"EmptyScript", "",
                          "plyhost: script.txt:1: the script ended with dialog 2002 still open"},
        ScriptFailureCase{
            "ActionLeftAfterTheLastDialog", "click 1\nclick 2\n",
            "plyhost: script.txt:2: \"click 2\" is left after the last dialog closed"},
        ScriptFailureCase{
            "ColourAnswerUnused", "color ok #FF8000\nclick 1\n",
            "plyhost: script.txt:1: colour answer left unused: no colour chooser took it"},
        ScriptFailureCase{"MissingControl", "click 4711\n",
                          "plyhost: script.txt:1: dialog 2002 has no control 4711"}),
    [](const testing::TestParamInfo<ScriptFailureCase>& param) {
      // googletest accepts only letters, digits and underscores in such a name and wants each to
      // be unique, so the names in the table have no spaces.
      return std::string(param.param.name);
    });

TEST_F(DialogScriptTest, LaunchesAreOnlyPrintedWithNoLaunch) {
  // The two clicks in dialog 2023 ask for the launches, "click 1" returns to dialog 2002, and
  // "click 2" cancels it, hence status 3 from a script that played to its end.
  const std::string about =
      "click 2006\nexpect-dialog 2023\nclick 3018\nclick 3019\nclick 1\nclick 2\n";
  WriteFile("script.txt", about);
  const RunResult run = Run({"run", "scene.json", "--ui-script", "script.txt", "--no-launch"},
                            WithEnvironment("PLYHOST_NO_LAUNCH=0"));
  EXPECT_EQ(run.status, 3) << run.err;
  // The addresses are build settings; what matters is that both were printed, not started.
  const size_t urlLine = run.out.find("\nlaunch url ");
  // The mail line has to be the very first output. The search for the other line includes the line
  // break before it, so it must start a line of its own further down.
  EXPECT_EQ(run.out.rfind("launch mail ", 0), 0u) << run.out;
  ASSERT_NE(urlLine, std::string::npos) << run.out;
  // The line break that ends the url line is the last character, so nothing is printed after it.
  EXPECT_EQ(run.out.find('\n', urlLine + 1), run.out.size() - 1) << run.out;
}

}  // namespace
}  // namespace plyhost_test

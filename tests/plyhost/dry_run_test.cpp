// run --dry-run: the command runs and the outputs are checked as for a real run, but no
// scene and no temporary file is written; the summary says what would be written or
// replaced. A dry run refuses exactly what the real run refuses, with the same line and
// status, but for an existing scene output, which it only names.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// The tests run the program in the fixture's folder and compare the set of names from Files() with
// the one expected, so a stray file fails a test whatever it is called. Two plain tests cover a
// dry run that succeeds. The refusal suite runs the same arguments twice, first with --dry-run and
// then without, and compares status and error text. The last suite puts files in the way of the
// outputs and checks both the wording and the files' contents.
TEST_F(PlyhostTest, DryRunLeavesTheFolderAsItWasAndSaysWhatItWouldWrite) {
  CopyExample("robot.json");
  const std::set<std::string> before = Files();
  const RunResult run = Run({"run", "robot.json", "--pass", "shadow", "--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  // rfind with position 0 is a prefix test; what stands between this start and the ending below is
  // left unchecked.
  EXPECT_EQ(run.err.rfind("plyhost: pass shadow; chor \"Robot_Shadow\"; ", 0), 0u) << run.err;
  const std::string ending = "; dry run, would write \"robot_Shadow.json\"\n";
  // Guards the subtraction below: with a shorter text it would wrap round to a huge position and
  // substr would throw.
  ASSERT_GE(run.err.size(), ending.size());
  EXPECT_EQ(run.err.substr(run.err.size() - ending.size()), ending);
  EXPECT_EQ(Files(), before);
}

TEST_F(PlyhostTest, DryRunWritesTheReportARealRunWrites) {
  CopyExample("robot.json");
  ASSERT_EQ(Run({"run", "robot.json", "--pass", "shadow", "--dry-run", "--report", "dry.jsonl"}).status, 0);
  // Checked before the real run adds its own files: the dry run leaves its report but no
  // robot_Shadow.json.
  EXPECT_EQ(Files(), (std::set<std::string>{"robot.json", "dry.jsonl"}));
  ASSERT_EQ(Run({"run", "robot.json", "--pass", "shadow", "--report", "real.jsonl"}).status, 0);
  // Two empty reports would also be equal, so the comparison alone would prove nothing.
  EXPECT_FALSE(ReadFile("dry.jsonl").empty());
  EXPECT_EQ(ReadFile("dry.jsonl"), ReadFile("real.jsonl"));
}

// A file or folder the case puts into the test's folder first.
struct Prepared {
  const char* name;
  const char* text;  // null: a folder
};

// args leaves out --dry-run, which the test appends for the first run only.
struct RefusalCase {
  const char* name;
  std::vector<Prepared> prepared;
  std::vector<std::string> args;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// type; it makes failures show the case's name.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class DryRunRefusalTest : public PlyhostTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(DryRunRefusalTest, IsTheRealRunsRefusal) {
  CopyExample("robot.json");
  for (const Prepared& file : GetParam().prepared) {
    if (file.text == nullptr) {
      std::filesystem::create_directory(PathOf(file.name));
    } else {
      WriteFile(file.name, file.text);
    }
  }
  // Taken after the case's files and folders are in place, so they count as part of the unchanged
  // state.
  const std::set<std::string> before = Files();
  std::vector<std::string> dry = GetParam().args;
  dry.push_back("--dry-run");
  const RunResult predicted = Run(dry);
  // Checked between the two runs, so a file left by the dry run is not put down to the real one.
  EXPECT_EQ(Files(), before);
  const RunResult real = Run(GetParam().args);
  EXPECT_EQ(Files(), before);
  // Equal statuses would also hold if both runs succeeded; this makes sure the case is a refusal
  // at all.
  EXPECT_NE(real.status, 0);
  EXPECT_EQ(predicted.status, real.status);
  EXPECT_EQ(predicted.err, real.err);
}

// Clicks 2002 and then 1, the ids that the Win32 window test uses for the shadow pass and OK.
constexpr const char* kShadowScript = "click 2002\nclick 1\n";

// Two cases pass --force to show that it does not lift the refusal of an output that is the input
// or a folder. The last case has a folder under the default output name: the exception for
// existing outputs covers files only, so the dry run must refuse it too.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DryRunRefusalTest,
    testing::Values(
        RefusalCase{"MissingFolder", {}, {"run", "robot.json", "--pass", "shadow", "-o", "no/out.json"}},
        RefusalCase{"OutputIsTheInput", {},
                    {"run", "robot.json", "--pass", "shadow", "-o", "robot.json", "--force"}},
        RefusalCase{"OutputIsAFolder", {{"out.json", nullptr}},
                    {"run", "robot.json", "--pass", "shadow", "-o", "out.json", "--force"}},
        RefusalCase{"ExistingReport", {{"r.jsonl", "x"}},
                    {"run", "robot.json", "--pass", "shadow", "--report", "r.jsonl"}},
        RefusalCase{"ReportIsTheOutput", {},
                    {"run", "robot.json", "--pass", "shadow", "-o", "o.json", "--report", "o.json"}},
        RefusalCase{"SelectMatchingNoLine", {},
                    {"run", "robot.json", "--pass", "user", "--scope", "models", "--select", "Nope"}},
        RefusalCase{"NumberOverTheRange", {},
                    {"run", "robot.json", "--pass", "user", "--specular-intensity", "1001"}},
        RefusalCase{"ExistingOutputThatIsAFolder", {{"robot_Shadow.json", nullptr}},
                    {"run", "robot.json", "--pass", "shadow"}}));

// An existing scene output never refuses a dry run: the item says it would replace it and
// the file is left as it was.
struct ExistingOutputCase {
  const char* name;
  std::vector<Prepared> prepared;
  std::vector<std::string> args;
  // Given without the "; " before it and the line break after it, which the test adds.
  const char* ending;  // the first item line's end
};

void PrintTo(const ExistingOutputCase& c, std::ostream* os) { *os << c.name; }

class DryRunOverExistingOutputTest : public PlyhostTest,
                                     public testing::WithParamInterface<ExistingOutputCase> {};

TEST_P(DryRunOverExistingOutputTest, SaysItWouldReplaceAndLeavesItAlone) {
  CopyExample("robot.json");
  // Each entry needs a text here: unlike the refusal test, this one makes no folders, so null is
  // not allowed.
  for (const Prepared& file : GetParam().prepared) WriteFile(file.name, file.text);
  const std::set<std::string> before = Files();
  std::vector<std::string> dry = GetParam().args;
  dry.push_back("--dry-run");
  const RunResult run = Run(dry);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string ending = std::string("; ") + GetParam().ending + "\n";
  // Keeps the first line with its line break. Without one, find gives npos, npos + 1 wraps to 0
  // and first is empty, which the size check below reports.
  const std::string first = run.err.substr(0, run.err.find('\n') + 1);
  ASSERT_GE(first.size(), ending.size()) << run.err;
  EXPECT_EQ(first.substr(first.size() - ending.size()), ending) << run.err;
  EXPECT_EQ(Files(), before);
  for (const Prepared& file : GetParam().prepared) {
    // Files() compares names only, so an overwritten file shows up only here.
    EXPECT_EQ(ReadFile(file.name), file.text) << file.name;
  }
}

// In SecondOfAList only robot_Dof.json exists, so the first item, robot_Shadow.json, must still
// say "would write": the wording is chosen for each output, not for the whole call.
INSTANTIATE_TEST_SUITE_P(
    Table, DryRunOverExistingOutputTest,
    testing::Values(
        ExistingOutputCase{"DefaultName", {{"robot_Shadow.json", "x"}},
                           {"run", "robot.json", "--pass", "shadow"},
                           "dry run, would replace \"robot_Shadow.json\""},
        ExistingOutputCase{"SecondOfAList", {{"robot_Dof.json", "x"}},
                           {"run", "robot.json", "--pass", "shadow,dof"},
                           "dry run, would write \"robot_Shadow.json\""},
        ExistingOutputCase{"NamedByO", {{"out.json", "x"}},
                           {"run", "robot.json", "--pass", "dof", "-o", "out.json"},
                           "dry run, would replace \"out.json\""},
        ExistingOutputCase{"ChosenByAScript",
                           {{"robot_Shadow.json", "x"}, {"shadow.script", kShadowScript}},
                           {"run", "robot.json", "--ui-script", "shadow.script"},
                           "dry run, would replace \"robot_Shadow.json\""}));

}  // namespace
}  // namespace plyhost_test

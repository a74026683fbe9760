// plyhost list: the lines dialog 2003's list shows for a scene in a scope, as the dialog
// shows them; a --select or a recipe's select that matches no line names the first 20 of
// them, then how many more there are.
#include <gtest/gtest.h>

#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Runs the list command on example and generated scenes and compares its text exactly. Table cases
// append their arguments to a fixed call and expect success with nothing on standard error. The
// other tests cover standard input, refused calls, and the list that run quotes when a select
// matches nothing. That quoted text is built once from the expected rules and then compared with
// both the --select and the recipe message.
struct ListCase {
  const char* name;
  std::vector<std::string> args;  // after "list robot.json"
  const char* lines;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListTest : public PlyhostTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ListTest, PrintsTheDialogsLines) {
  CopyExample("robot.json");
  std::vector<std::string> args = {"list", "robot.json"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const RunResult run = Run(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().lines);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Files(), std::set<std::string>{"robot.json"});
}

// Without --scope this scene gives an empty list, yet the call still succeeds with status 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ListTest,
    testing::Values(ListCase{"All", {}, ""},
                    ListCase{"Models", {"--scope", "models"}, "Robot\nBase\n"},
                    ListCase{"Decals", {"--scope", "decals"},
                             "Robot\n      Group    Head\n      Group    Arms\n"
                             "      Decal    LogoColor\n      Decal    LogoBump\nBase\n"}),
    [](const testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

TEST_F(PlyhostTest, ListReadsStandardInputAndRefusesBadInput) {
  CopyExample("robot.json");
  WriteFile("bad.json", "{");
  RunSetup fromInput;
  fromInput.standardInput = PathOf("robot.json");
  const RunResult piped = Run({"list", "-", "--scope", "models"}, fromInput);
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, "Robot\nBase\n");
  // In turn: broken JSON, a file that was not made, an unknown scope, and a second scene. The
  // newline count of 1 holds each refusal to a single line.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list", "bad.json"}, std::vector<std::string>{"list", "none.json"},
        std::vector<std::string>{"list", "robot.json", "--scope", "lights"},
        std::vector<std::string>{"list", "robot.json", "bad.json"}}) {
    const RunResult run = Run(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST_F(PlyhostTest, ASelectMatchingNoLineNamesTheFirstTwentyLines) {
  WriteFile("big.json", SceneWithModels(25));
  WriteFile("r.json", R"({"format": "plyforge-recipe", "version": 1, "scope": "models", "select": ["Arm"]})");
  // With 25 models the tail has M0 to M19 on a line each, then 25 - 20 = 5 as the number left out.
  std::string listed = "; the list shows 25 lines:";
  for (int i = 0; i < 20; ++i) listed += "\n    M" + std::to_string(i);
  listed += "\n    … and 5 more\n";
  const RunResult select =
      Run({"run", "big.json", "--pass", "user", "--scope", "models", "--select", "Arm", "--dry-run"});
  EXPECT_EQ(select.status, 2);
  EXPECT_EQ(select.err, "plyhost: --select \"Arm\": no line of the list in --scope models shows "
                        "that text" + listed);
  const RunResult recipe = Run({"run", "big.json", "--recipe", "r.json", "--dry-run"});
  EXPECT_EQ(recipe.status, 2);
  // Guards the subtraction in the next check: a shorter message would wrap the unsigned position
  // and make substr throw.
  ASSERT_GE(recipe.err.size(), listed.size()) << recipe.err;
  EXPECT_EQ(recipe.err.substr(recipe.err.size() - listed.size()), listed) << recipe.err;
  // rfind with position 0 can match only at the start, so this is a prefix test; the message must
  // name the recipe file and the index of the entry.
  EXPECT_EQ(recipe.err.rfind("plyhost: r.json: select[0]", 0), 0u) << recipe.err;

  WriteFile("small.json", SceneWithModels(2));
  const RunResult few =
      Run({"run", "small.json", "--pass", "user", "--scope", "models", "--select", "Arm", "--dry-run"});
  // Two lines are under the limit of 20, so there is no closing line counting the rest.
  EXPECT_EQ(few.err, "plyhost: --select \"Arm\": no line of the list in --scope models shows that "
                     "text; the list shows 2 lines:\n    M0\n    M1\n");
}

}  // namespace
}  // namespace plyhost_test

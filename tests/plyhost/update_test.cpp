// run --update: an item whose output is at least as new as each of its inputs (the scene,
// the recipe, the dialog script, the module) is not run, says `up to date`, and keeps its
// file untouched; the manifest records it; the side outputs are replaced without --force.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

using std::chrono::seconds;

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class UpdateTest : public PlyhostTest, public testing::WithParamInterface<const char*> {
 protected:
  // Sets a file's modification time `ahead` from now, as an edit (or touch) would.
  void Touch(const std::string& name, seconds ahead = seconds(2)) const {
    std::filesystem::last_write_time(NativePath(PathOf(name)),
                                     std::filesystem::file_time_type::clock::now() + ahead);
  }
  std::filesystem::file_time_type Modified(const std::string& name) const {
    return std::filesystem::last_write_time(NativePath(PathOf(name)));
  }
};

// As make would: touch one scene, and only its items run again.
TEST_P(UpdateTest, ReRunsOnlyTheItemsOfTheInputThatChanged) {
  CopyExample("robot.json", "a.json");
  CopyExample("robot.json", "b.json");
  const std::vector<std::string> call = {"run", "a.json", "b.json", "--pass", "shadow,dof",
                                         "--update", "--manifest", "m.json", "-j", GetParam()};
  const RunResult first = Run(call);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("plyhost: 4 written, 0 up to date, 0 cancelled, 0 failed\n"),
            std::string::npos)
      << first.err;

  const auto bShadow = Modified("b_Shadow.json");
  const auto aShadow = Modified("a_Shadow.json");
  const RunResult second = Run(call);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err,
            "plyhost: pass shadow; up to date \"a_Shadow.json\"\n"
            "plyhost: pass dof; up to date \"a_Dof.json\"\n"
            "plyhost: pass shadow; up to date \"b_Shadow.json\"\n"
            "plyhost: pass dof; up to date \"b_Dof.json\"\n"
            "plyhost: 0 written, 4 up to date, 0 cancelled, 0 failed\n");
  EXPECT_EQ(Modified("a_Shadow.json"), aShadow);
  const std::string manifest = ReadFile("m.json");
  EXPECT_EQ(Count(manifest, "\"status\": \"up-to-date\""), 4u) << manifest;
  EXPECT_NE(manifest.find("{\"input\": \"b.json\", \"pass\": \"dof\", \"status\": \"up-to-date\", "
                          "\"output\": \"b_Dof.json\", \"bytes\": " +
                          std::to_string(ReadFile("b_Dof.json").size()) + ", \"sha256\": \"" +
                          Sha256Hex(ReadFile("b_Dof.json")) + "\"}"),
            std::string::npos)
      << manifest;

  Touch("a.json");
  const RunResult third = Run(call);
  ASSERT_EQ(third.status, 0) << third.err;
  EXPECT_EQ(Count(third.err, "; wrote \"a_"), 2u) << third.err;
  EXPECT_EQ(Count(third.err, "; up to date \"b_"), 2u) << third.err;
  EXPECT_NE(third.err.find("plyhost: 2 written, 2 up to date, 0 cancelled, 0 failed\n"),
            std::string::npos);
  // b's outputs were not rewritten (a's were: their lines say so; wine's clock may give
  // the rewrite the old time).
  EXPECT_EQ(Modified("b_Shadow.json"), bShadow);
  EXPECT_EQ(Count(ReadFile("m.json"), "\"status\": \"written\""), 2u);
}

INSTANTIATE_TEST_SUITE_P(Jobs, UpdateTest, testing::Values("1", "2"));

// Each input an item reads besides its scene makes it run again when it is newer.
struct TrackedInputCase {
  const char* name;
  std::vector<std::string> args;  // after "run scene.json"
  const char* touched;            // null: nothing newer, the item stays up to date
};

void PrintTo(const TrackedInputCase& c, std::ostream* os) { *os << c.name; }

class TrackedInputTest : public PlyhostTest, public testing::WithParamInterface<TrackedInputCase> {};

TEST_P(TrackedInputTest, NewerRunsTheItemAgain) {
  CopyExample("robot.json", "scene.json");
  WriteFile("r.json", R"({"format": "plyforge-recipe", "version": 1, "specularIntensity": 50})");
  WriteFile("shadow.script", "click 2002\nclick 1\n");
  std::filesystem::copy_file(NativePath(Module()), NativePath(PathOf("plyforge.hxt")));
  std::vector<std::string> args = {"run", "scene.json", "--update", "--module", "./plyforge.hxt"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const RunResult first = Run(args);
  ASSERT_EQ(first.status, 0) << first.err;
  if (GetParam().touched != nullptr) {
    std::filesystem::last_write_time(NativePath(PathOf(GetParam().touched)),
                                     std::filesystem::file_time_type::clock::now() + seconds(2));
  }
  const RunResult again = Run(args);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err.find("; up to date \"") == std::string::npos, GetParam().touched != nullptr)
      << again.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackedInputTest,
    testing::Values(TrackedInputCase{"Nothing", {"--pass", "shadow"}, nullptr},
                    TrackedInputCase{"Scene", {"--pass", "shadow"}, "scene.json"},
                    TrackedInputCase{"Module", {"--pass", "shadow"}, "plyforge.hxt"},
                    TrackedInputCase{"Recipe", {"--recipe", "r.json"}, "r.json"},
                    TrackedInputCase{"RecipeOfTheList", {"--pass", "shadow,user", "--recipe", "r.json"},
                                     "r.json"},
                    TrackedInputCase{"ScriptUntouched", {"--ui-script", "shadow.script"}, nullptr},
                    TrackedInputCase{"Script", {"--ui-script", "shadow.script"}, "shadow.script"},
                    TrackedInputCase{"AnOutputFolder", {"--pass", "dof", "--out-dir", "."},
                                     nullptr}),
    [](const testing::TestParamInfo<TrackedInputCase>& param) { return std::string(param.param.name); });

TEST_F(PlyhostTest, UpdateAlwaysRunsAStandardStream) {
  CopyExample("robot.json");
  ASSERT_EQ(Run({"run", "robot.json", "--pass", "shadow", "-o", "-", "--update"}).status, 0);
  RunSetup fromInput;
  fromInput.standardInput = PathOf("robot.json");
  ASSERT_EQ(Run({"run", "-", "--pass", "shadow", "-o", "out.json"}, fromInput).status, 0);
  const RunResult again = Run({"run", "-", "--pass", "shadow", "-o", "out.json", "--update"}, fromInput);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("; wrote \"out.json\""), std::string::npos) << again.err;
  const RunResult toOutput = Run({"run", "robot.json", "--pass", "shadow", "-o", "-", "--update"});
  ASSERT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_FALSE(toOutput.out.empty());
}

}  // namespace
}  // namespace plyhost_test

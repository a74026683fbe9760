// Renaming the choreography for a pass: its name always, its file name when it is stored
// in a file of its own, nothing when the name already holds the suffix.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "minihost/host_faults.h"

namespace plyforge::testing {
namespace {

// Loads a one-choreography scene for each case, applies the renaming once per suffix, and compares
// the name and the file name with the expected pair. The cases fix the rules: a suffix is looked
// for anywhere in the name with case respected, and a file name loses one final ".cho" in any
// letter case before the suffix and a lower-case ".cho" are added. The two tests after the table
// repeat the plain case while host string allocations are made to fail.
struct RenameCase {
  std::string label;
  std::string chorFields;  // the choreography's fields in the scene document
  std::vector<std::string> suffixes;  // renamed with each in turn
  std::optional<std::string> name;
  std::optional<std::string> fileName;
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.label; }

class RenameChorForPassTest : public CommandTest,
                              public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameChorForPassTest, NamesAfterRenaming) {
  const RenameCase& c = GetParam();
  auto scene = LoadTestScene(SceneDocument(c.chorFields));
  // Each round works on the names the previous one left, so {"_Shadow", "_Shadow", "_Specularity"}
  // gives Scene_Shadow, no change, then Scene_Shadow_Specularity.
  for (const std::string& suffix : c.suffixes) {
    App().RenameChorForPass(scene->Chor(), String(suffix.c_str()));
  }
  // Both sides are optional, which keeps a null name apart from an empty one: a choreography
  // without a file name must still have none afterwards, not "_Shadow.cho".
  EXPECT_EQ(ChorName(*scene->Chor()), c.name);
  EXPECT_EQ(ChorFileName(*scene->Chor()), c.fileName);
}

// The raw string is JSON, so the doubled backslashes are JSON escapes and the loaded path has
// single ones, as in the expected values.
const char* const kStored = R"("name": "Scene", "fileName": "D:\\anim\\scene.cho")";

// The file name follows the name's decision: in SuffixInTheMiddle the name already holds
// "_Shadow", so scene.cho stays although it lacks the suffix itself. In ChoEarlierInTheFileName
// only the last ending is cut, so "scene.cho.cho" becomes "scene.cho_Shadow.cho".
INSTANTIATE_TEST_SUITE_P(
    Table, RenameChorForPassTest,
    ::testing::Values(
        RenameCase{"OnePass", kStored, {"_Shadow"}, "Scene_Shadow", R"(D:\anim\scene_Shadow.cho)"},
        RenameCase{"SamePassTwice", kStored, {"_Shadow", "_Shadow"}, "Scene_Shadow",
                   R"(D:\anim\scene_Shadow.cho)"},
        RenameCase{"AnotherPassAfter", kStored, {"_Shadow", "_Shadow", "_Specularity"},
                   "Scene_Shadow_Specularity", R"(D:\anim\scene_Shadow_Specularity.cho)"},
        RenameCase{"SuffixInTheMiddle",
                   R"("name": "Scene_ShadowTest", "fileName": "D:\\anim\\scene.cho")",
                   {"_Shadow"}, "Scene_ShadowTest", R"(D:\anim\scene.cho)"},
        RenameCase{"SuffixCaseDiffers", R"("name": "Scene_shadow", "fileName": "scene.cho")",
                   {"_Shadow"}, "Scene_shadow_Shadow", "scene_Shadow.cho"},
        RenameCase{"Embedded",
                   R"("name": "Scene", "fileName": "D:\\anim\\scene.cho", "embedded": true)",
                   {"_Dof"}, "Scene_Dof", R"(D:\anim\scene.cho)"},
        RenameCase{"ChoInAFolderName", R"("name": "Scene", "fileName": "D:\\my.chores\\scene.cho")",
                   {"_Shadow"}, "Scene_Shadow", R"(D:\my.chores\scene_Shadow.cho)"},
        RenameCase{"ChoEarlierInTheFileName", R"("name": "Scene", "fileName": "scene.cho.cho")",
                   {"_Shadow"}, "Scene_Shadow", "scene.cho_Shadow.cho"},
        RenameCase{"UpperCaseEnding", R"("name": "Scene", "fileName": "D:\\anim\\SCENE.CHO")",
                   {"_Shadow"}, "Scene_Shadow", R"(D:\anim\SCENE_Shadow.cho)"},
        RenameCase{"MixedCaseEnding", R"("name": "Scene", "fileName": "scene.Cho")",
                   {"_Shadow"}, "Scene_Shadow", "scene_Shadow.cho"},
        RenameCase{"NoEnding", R"("name": "Scene", "fileName": "scene")", {"_Shadow"},
                   "Scene_Shadow", "scene_Shadow.cho"},
        RenameCase{"ChoNotAtTheEnd", R"("name": "Scene", "fileName": "D:\\anim\\scene.chor")",
                   {"_Shadow"}, "Scene_Shadow", R"(D:\anim\scene.chor_Shadow.cho)"},
        RenameCase{"EndingOnly", R"("name": "Scene", "fileName": ".cho")", {"_Shadow"},
                   "Scene_Shadow", "_Shadow.cho"},
        RenameCase{"EmptyFileName", R"("name": "Scene", "fileName": "")", {"_Shadow"},
                   "Scene_Shadow", "_Shadow.cho"},
        RenameCase{"NullName", R"("fileName": "D:\\anim\\scene.cho")", {"_Shadow"}, "_Shadow",
                   R"(D:\anim\scene_Shadow.cho)"},
        RenameCase{"NullNameEmbedded", R"("embedded": true)", {"_Shadow"}, "_Shadow",
                   std::nullopt},
        RenameCase{"NullNameTwice", R"("name": null)", {"_Shadow", "_Shadow"}, "_Shadow",
                   std::nullopt},
        RenameCase{"EmptyName", R"("name": "", "fileName": "scene.cho")", {"_Shadow"}, "_Shadow",
                   "scene_Shadow.cho"},
        RenameCase{"StoredWithoutFileName", R"("name": "Scene")", {"_UserShading"},
                   "Scene_UserShading", std::nullopt}),
    [](const ::testing::TestParamInfo<RenameCase>& test) { return test.param.label; });

TEST_F(RenameChorForPassTest, SuffixWhoseAllocationFailedRenamesNothing) {
  auto scene = LoadTestScene(SceneDocument(kStored));
  // Armed after the scene is loaded, so that the next host string allocation is the one for the
  // suffix.
  minihost::FailNthAllocString(1);
  String suffix("_Shadow");
  // An assertion that stops the test, because with a suffix that did get its text the checks below
  // would examine an ordinary renaming.
  ASSERT_TRUE(suffix.IsNull());
  App().RenameChorForPass(scene->Chor(), suffix);
  EXPECT_EQ(ChorName(*scene->Chor()), "Scene");
  EXPECT_EQ(ChorFileName(*scene->Chor()), R"(D:\anim\scene.cho)");
}

// Every text the renaming forms is the module's own, so no failing host allocation after
// the suffix's (the first) can cut a name short or lose it.
TEST_F(RenameChorForPassTest, FailingHostAllocationsDoNotChangeTheResult) {
  // Starts at 2 because allocation 1 belongs to the suffix built in the call. A fresh scene per
  // round is needed, since a name that already ends in _Shadow would be left alone and hide a
  // failure.
  for (int n = 2; n <= 4; ++n) {
    auto scene = LoadTestScene(SceneDocument(kStored));
    minihost::FailNthAllocString(n);
    App().RenameChorForPass(scene->Chor(), String("_Shadow"));
    // Switched off before the names are read and before the next round loads its scene, so the
    // fault covers the renaming alone.
    minihost::FailNthAllocString(0);
    EXPECT_EQ(ChorName(*scene->Chor()), "Scene_Shadow") << "allocation " << n;
    EXPECT_EQ(ChorFileName(*scene->Chor()), R"(D:\anim\scene_Shadow.cho)") << "allocation " << n;
  }
}

}  // namespace
}  // namespace plyforge::testing

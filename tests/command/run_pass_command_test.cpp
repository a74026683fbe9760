// The command driver: dialog 2002 chooses the pass, the chosen builder runs, the
// choreography is renamed and the host redraws; every other ending changes nothing.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "command/pass_kinds.h"
#include "command/resource_ids.h"
#include "usershading/user_shading_ids.h"
#include "command_fixture.h"
#include "host/scene.h"
#include "minihost/host_faults.h"
#include "scenefile/scene_file.h"

namespace plyforge::testing {
namespace {

// A light and a model as direct children: each pass kind leaves its own mark on them.
const char* const kStage = R"(
  "name": "Scene", "fileName": "D:\\anim\\scene.cho", "totalTime": 135000,
  "children": [
    {"type": "light", "name": "Key"},
    {"type": "model", "name": "Robot"}
  ])";

// Relies on kStage listing the light first: the first child is cast without a check, so a light
// has to stay in front when the stage changes.
HLight& KeyLight(const minihost::Scene& scene) {
  return *static_cast<HLight*>(scene.Chor()->GetChild());
}

// Needs a model in the scene; in kStage that is "Robot", the only one.
HAttrProperty& RobotAttributes(const minihost::Scene& scene) {
  return *scene.Chor()->GetChildModel()->GetAttr();
}

double SpecularOf(const minihost::Scene& scene) {
  return minihost::NumberOf(KeyLight(scene).GetSpecular());
}

double CastShadowsOf(const minihost::Scene& scene) {
  return minihost::NumberOf(KeyLight(scene).GetCastShadows());
}

ColorBuf DiffuseColorOf(const minihost::Scene& scene) {
  return minihost::ColorOf(RobotAttributes(scene).GetDiffuseColor());
}

class RunPassCommandTest : public CommandTest {
 protected:
  // The base SetUp runs first because it clears faults and counters; a fault left armed by an
  // earlier test could otherwise strike while the scene loads.
  void SetUp() override {
    CommandTest::SetUp();
    scene_ = LoadTestScene(SceneDocument(kStage));
    // The whole scene is kept as text, so a later comparison covers every field that saving
    // writes, not just those a test names.
    original_ = scenefile::SaveSceneText(*scene_);
  }
  HChor* Chor() { return scene_->Chor(); }
  const minihost::Scene& Scene() { return *scene_; }

  // Equal text alone would miss a value changed and then put back, or a needless redraw, so the
  // counters must be zero too. They are reset before the scene loads, which means this also relies
  // on loading not being counted.
  void ExpectNothingChanged() {
    EXPECT_EQ(scenefile::SaveSceneText(*scene_), original_);
    EXPECT_EQ(minihost::Counters().stored, 0);
    EXPECT_EQ(minihost::Counters().views, 0);
    EXPECT_EQ(minihost::Counters().trees, 0);
  }

 private:
  std::unique_ptr<minihost::Scene> scene_;
  std::string original_;
};

struct PassCase {
  std::string label;
  std::string script;
  std::string name;
  std::string fileName;
  // Called with the scene after the command has run, to check the attribute values that show which
  // builder did the work.
  std::function<void(const minihost::Scene&)> expectMark;
};

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.label; }

class ChosenPassTest : public RunPassCommandTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ChosenPassTest, RunsTheBuilderRenamesAndRedraws) {
  const PassCase& c = GetParam();
  EXPECT_EQ(RunCommand(Chor(), c.script), 1);
  EXPECT_EQ(ChorName(*Chor()), c.name);
  EXPECT_EQ(ChorFileName(*Chor()), c.fileName);
  c.expectMark(Scene());
  EXPECT_EQ(minihost::Counters().views, 1);
  EXPECT_EQ(minihost::Counters().trees, 1);
}

// The two whites differ only in the fourth component: 0 in the white that the shadow and
// depth-of-field passes leave, 255 in the one a model still has after the diffuse pass.
constexpr ColorBuf kPlainWhite{255, 255, 255, 0};
constexpr ColorBuf kBlack{0, 0, 0, 255};
constexpr ColorBuf kUntouchedWhite{255, 255, 255, 255};

// Radio buttons 2000 to 2003 are covered here; 2004 opens a second dialog and has tests of its own
// below. The suffix goes at the end of the name but before the file name's extension, so "Scene"
// becomes "Scene_Shadow" and scene.cho becomes scene_Shadow.cho.
INSTANTIATE_TEST_SUITE_P(
    EveryFixedKind, ChosenPassTest,
    ::testing::Values(
        PassCase{"OkWithoutTouchingARadioButton", "click 1\n", "Scene_DiffuseShading",
                 R"(D:\anim\scene_DiffuseShading.cho)",
                 [](const minihost::Scene& s) {
                   EXPECT_EQ(SpecularOf(s), 0);
                   EXPECT_EQ(DiffuseColorOf(s), kUntouchedWhite);
                 }},
        PassCase{"EnterKeyIsOk", "key enter\n", "Scene_DiffuseShading",
                 R"(D:\anim\scene_DiffuseShading.cho)",
                 [](const minihost::Scene& s) { EXPECT_EQ(SpecularOf(s), 0); }},
        PassCase{"Diffuse", "click 2001\nclick 2000\nclick 1\n", "Scene_DiffuseShading",
                 R"(D:\anim\scene_DiffuseShading.cho)",
                 [](const minihost::Scene& s) {
                   // The script selects 2001 and then returns to 2000. A specular value of 0 shows
                   // that the last choice counts, since the specularity pass leaves 1.
                   EXPECT_EQ(SpecularOf(s), 0);
                   EXPECT_EQ(CastShadowsOf(s), 0);
                 }},
        PassCase{"Specularity", "click 2001\nclick 1\n", "Scene_Specularity",
                 R"(D:\anim\scene_Specularity.cho)",
                 [](const minihost::Scene& s) {
                   EXPECT_EQ(DiffuseColorOf(s), kBlack);
                   EXPECT_EQ(SpecularOf(s), 1);
                 }},
        PassCase{"Shadow", "click 2002\nclick 1\n", "Scene_Shadow", R"(D:\anim\scene_Shadow.cho)",
                 [](const minihost::Scene& s) {
                   EXPECT_EQ(DiffuseColorOf(s), kPlainWhite);
                   // Depth of field leaves the same white on the model, so this value tells the
                   // two passes apart: 1 here, 0 there.
                   EXPECT_EQ(CastShadowsOf(s), 1);
                 }},
        PassCase{"DepthOfField", "click 2003\nclick 1\n", "Scene_Dof", R"(D:\anim\scene_Dof.cho)",
                 [](const minihost::Scene& s) {
                   EXPECT_EQ(DiffuseColorOf(s), kPlainWhite);
                   EXPECT_EQ(CastShadowsOf(s), 0);
                   EXPECT_EQ(SpecularOf(s), 1);
                 }}),
    [](const ::testing::TestParamInfo<PassCase>& test) { return test.param.label; });

class CancelledPassTest : public RunPassCommandTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(CancelledPassTest, ChangesNothingAndDoesNotRedraw) {
  EXPECT_EQ(RunCommand(Chor(), GetParam()), 0);
  ExpectNothingChanged();
}

// Each script first selects a radio button other than the default, then leaves by the button with
// id 2, the escape key or closing the window. A selection alone must therefore not touch the
// scene.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, CancelledPassTest,
                         ::testing::Values("click 2002\nclick 2\n", "click 2003\nkey escape\n",
                                           "click 2001\nclose\n"));

TEST_F(RunPassCommandTest, AboutAndBackKeepsTheSelection) {
  // After About closes, 2002 must still be checked and the default 2000 still clear; the final
  // click then has to run the shadow pass.
  const char* const script =
      "click 2002\n"
      "click 2006\n"
      "expect-dialog 2023\n"
      "click 1\n"
      "expect-dialog 2002\n"
      "expect-checked 2002 1\n"
      "expect-checked 2000 0\n"
      "click 1\n";
  EXPECT_EQ(RunCommand(Chor(), script), 1);
  EXPECT_EQ(ChorName(*Chor()), "Scene_Shadow");
}

TEST_F(RunPassCommandTest, PassKindDialogIsOwnedByTheMainWindowAndAboutByIt) {
  // RunCommand would destroy its backend on return, and the record of shown dialogs is needed
  // afterwards, so the test holds the dialogs itself.
  ScriptedDialogs dialogs("click 2006\nclick 1\nclick 2\n");
  App().RunPassCommand(Chor());
  ASSERT_EQ(dialogs.Finish(), "");
  const auto& shown = dialogs.Backend().Dialogs();
  // An assertion rather than an expectation, because the lines below index both entries.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].templateId, kPassKindDialogId);
  EXPECT_EQ(shown[0].owner, &MainWindow());
  EXPECT_EQ(shown[1].templateId, kAboutDialogId);
  EXPECT_EQ(shown[1].ownerTemplateId, kPassKindDialogId);
}

TEST_F(RunPassCommandTest, OpensWithDiffuseShadingChecked) {
  const char* const script =
      "expect-checked 2000 1\n"
      "expect-checked 2001 0\n"
      "expect-checked 2002 0\n"
      "expect-checked 2003 0\n"
      "expect-checked 2004 0\n"
      "click 2\n";
  EXPECT_EQ(RunCommand(Chor(), script), 0);
}

TEST_F(RunPassCommandTest, NameAlreadyHoldingTheSuffixStillPreparesAndRedraws) {
  EXPECT_EQ(RunCommand(Chor(), "click 2002\nclick 1\n"), 1);
  // Cleared between the runs so that the counts below belong to the second run alone.
  minihost::Counters() = {};
  EXPECT_EQ(RunCommand(Chor(), "click 2002\nclick 1\n"), 1);
  // The suffix is not added twice: the name does not become "Scene_Shadow_Shadow", yet the builder
  // still stores values and the host still redraws.
  EXPECT_EQ(ChorName(*Chor()), "Scene_Shadow");
  EXPECT_EQ(ChorFileName(*Chor()), R"(D:\anim\scene_Shadow.cho)");
  EXPECT_GT(minihost::Counters().stored, 0);
  EXPECT_EQ(minihost::Counters().views, 1);
  EXPECT_EQ(minihost::Counters().trees, 1);
}

TEST_F(RunPassCommandTest, DialogThatCannotOpenCancels) {
  // A fresh state has no resources, so the template of the first dialog cannot be found. The scope
  // is declared after the state and is thus destroyed first, while the state it refers to still
  // exists.
  ModuleState empty;
  ModuleStateScope noResources(empty);
  ScriptedDialogs dialogs("");
  EXPECT_EQ(App().RunPassCommand(Chor()), 0);
  ExpectNothingChanged();
}

TEST_F(RunPassCommandTest, FailingScriptEndsTheCommandCancelled) {
  // The second click names a control the dialog lacks, so the script fails after a pass was
  // already selected. The command is called directly because RunCommand would count the failed
  // script as a test failure.
  ScriptedDialogs dialogs("click 2002\nclick 4711\n");
  EXPECT_EQ(App().RunPassCommand(Chor()), 0);
  EXPECT_NE(dialogs.Finish(), "");
  ExpectNothingChanged();
}

TEST_F(RunPassCommandTest, SuffixWhoseAllocationFailedPreparesWithoutRenaming) {
  // The shadow builder allocates no host text, so the first allocation is the suffix's.
  minihost::FailNthAllocString(1);
  EXPECT_EQ(RunCommand(Chor(), "click 2002\nclick 1\n"), 1);
  // Losing the suffix costs only the rename: the result is still 1, the model still gets the
  // shadow pass's white and the views are redrawn once.
  EXPECT_EQ(ChorName(*Chor()), "Scene");
  EXPECT_EQ(DiffuseColorOf(Scene()), kPlainWhite);
  EXPECT_EQ(minihost::Counters().views, 1);
}

TEST_F(RunPassCommandTest, UserShadingCancelledInItsDialogChangesNothing) {
  // The first "click 1" accepts the pass choice and the last "click 2" cancels the settings
  // dialog, so nothing may be written to the scene until the second dialog is accepted.
  const char* const script =
      "click 2004\n"
      "click 1\n"
      "expect-dialog 2003\n"
      "click 2005\n"
      "click 2\n";
  EXPECT_EQ(RunCommand(Chor(), script), 0);
  ExpectNothingChanged();
}

TEST_F(RunPassCommandTest, UserShadingAppliesTheChosenSettings) {
  // Control ids count per dialog: 2006 opens About in dialog 2002, but here it is clicked in
  // dialog 2003 and belongs to the settings.
  const char* const script =
      "click 2004\n"
      "click 1\n"
      "expect-dialog 2003\n"
      "click 2005\n"
      "color ok #FF8000\n"
      "click 2006\n"
      "click 1\n";
  EXPECT_EQ(RunCommand(Chor(), script), 1);
  EXPECT_EQ(ChorName(*Chor()), "Scene_UserShading");
  EXPECT_EQ(ChorFileName(*Chor()), R"(D:\anim\scene_UserShading.cho)");
  // The picked #FF8000 splits into FF = 255, 80 = 128 and 00 = 0; the fourth component is 0, as in
  // kPlainWhite.
  EXPECT_EQ(DiffuseColorOf(Scene()), (ColorBuf{255, 128, 0, 0}));
  EXPECT_EQ(SpecularOf(Scene()), 1);
  EXPECT_EQ(minihost::Counters().views, 1);
  EXPECT_EQ(minihost::Counters().trees, 1);
}

TEST_F(RunPassCommandTest, UserShadingDialogIsOwnedByTheMainWindow) {
  ScriptedDialogs dialogs("click 2004\nclick 1\nclick 2\n");
  App().RunPassCommand(Chor());
  ASSERT_EQ(dialogs.Finish(), "");
  const auto& shown = dialogs.Backend().Dialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].templateId, plyforge::user_shading_id::kDialog);
  // Unlike About, which the pass-kind dialog owns, this second dialog belongs to the main window.
  EXPECT_EQ(shown[1].owner, &MainWindow());
}

}  // namespace
}  // namespace plyforge::testing

// Host objects the passes take as always present: a getter that returns null, or a text
// that cannot be allocated, skips that property or object and the pass goes on.
#include <gtest/gtest.h>

#include "builders/diffuse_pass.h"
#include "builders/dof_pass.h"
#include "builders/shadow_pass.h"
#include "builders/highlight_pass.h"
#include "minihost/host_faults.h"
#include "scene_fixture.h"
#include "surfaces.h"

namespace passes_test {
namespace {

using minihost::NullGetter;

// Makes host getters return null or host texts fail to allocate, then checks that a pass still
// returns 1 and treats what it can reach. The faults are switches in the host, not part of a
// scene, so each test follows the same order: load, switch the fault on, run the builder, switch
// it off, read the values. A table covers single getters with the values expected for each, while
// the sweep tests take all getters at once and then one text allocation after another.
constexpr ColorBuf kBlack{0, 0, 0, 255};
// Must equal the BackGroundColor written in kScene, since the checks use it as the sign of an
// untouched camera.
constexpr ColorBuf kCameraColor{10, 20, 30, 255};

// One scene serves all tests here, so its names and starting values cannot change without the
// expectations. It has a light directly below the choreography and one in a container, because
// both must be treated.
constexpr const char* kScene = R"([
  {"type": "model", "name": "Robot",
   "decals": [{"name": "Decal", "clips": [{"name": "Clip"}]}],
   "groups": [{"name": "Arm"}],
   "children": [{"type": "material", "name": "Skin", "children": [
     {"type": 50, "name": "S", "properties": [{"name": "SA", "type": "attributes"},
       {"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}]}]}]},
  {"type": "light", "name": "Key"},
  {"type": "container", "name": "Box", "children": [{"type": "light", "name": "L1"}]},
  {"type": "camera", "name": "Cam1", "properties": [
    {"name": "BackGroundColor", "value": [10, 20, 30, 255]},
    {"name": "RenderOptions", "type": "renderOptions", "properties": [
      {"name": "ShowShadows", "type": "bool", "value": true},
      {"name": "Dof", "type": "boolCategory", "value": 0}]}]}])";

struct NullCase {
  const char* name;
  NullGetter getter;
  Builder builder;
  std::vector<Expect> expects;
};

// Each row expects the loss to stay local. Without kAttr the model and group keep white, yet S.SA,
// which is found by walking properties, is still forced. A light without its specular property
// still loses CastShadows, and the other way round. A clip whose kind cannot be read is left at
// 1.0 by the specularity pass, not taken for kind 0.
const NullCase kCases[] = {
    {"ShadowWithoutModelAndGroupAttributes", NullGetter::kAttr, &plyforge::BuildShadowPass,
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"Arm.Attributes.DiffuseColor", kHostWhite},
      {"S.SA.DiffuseColor", kPlainWhite}, {"Clip.Percent", 0.0}, {"S.P", 0.0}}},
    {"SpecularityWithoutModelAndGroupAttributes", NullGetter::kAttr,
     &plyforge::BuildSpecularityPass,
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"S.SA.DiffuseColor", kBlack},
      {"Clip.Percent", 0.0}, {"S.P", 0.0}}},
    {"ShadowWithoutAttributeMembers", NullGetter::kAttrMember, &plyforge::BuildShadowPass,
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"S.SA.Roughness", 0.0},
      {"S.SA.SpecularColor", kHostWhite}, {"Clip.Percent", 0.0}, {"S.P", 0.0}}},
    {"SpecularityWithoutAttributeMembers", NullGetter::kAttrMember,
     &plyforge::BuildSpecularityPass,
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"Clip.Percent", 0.0}, {"S.P", 0.0}}},
    {"DofWithoutAttributeMembers", NullGetter::kAttrMember, &plyforge::BuildDepthOfFieldPass,
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"S.P", 0.0}, {"Key.CastShadows", 0.0},
      {"Cam1.RenderOptions.Dof", 1.0}}},
    {"DiffuseWithoutLightSpecular", NullGetter::kLightSpecular,
     &plyforge::BuildDiffuseShadingPass,
     {{"Key.Specular", 1.0}, {"Key.CastShadows", 0.0}, {"L1.Specular", 1.0},
      {"L1.CastShadows", 0.0}, {"Cam1.RenderOptions.ShowShadows", 0.0}}},
    {"DiffuseWithoutLightCastShadows", NullGetter::kLightCastShadows,
     &plyforge::BuildDiffuseShadingPass,
     {{"Key.Specular", 0.0}, {"Key.CastShadows", 1.0}, {"L1.Specular", 0.0},
      {"L1.CastShadows", 1.0}}},
    {"DofWithoutLightCastShadows", NullGetter::kLightCastShadows,
     &plyforge::BuildDepthOfFieldPass,
     {{"Key.CastShadows", 1.0}, {"L1.CastShadows", 1.0}, {"Cam1.BackGroundColor", ColorBuf{0, 0, 0, 0}},
      {"Robot.Attributes.DiffuseColor", kPlainWhite}}},
    {"DofWithoutCameraBackground", NullGetter::kCameraBackGround,
     &plyforge::BuildDepthOfFieldPass,
     {{"Cam1.BackGroundColor", kCameraColor}, {"Cam1.RenderOptions.ShowShadows", 0.0},
      {"Cam1.RenderOptions.Dof", 1.0}, {"Key.CastShadows", 0.0}}},
    {"SpecularityLeavesAClipOfUnknownKind", NullGetter::kClipKind,
     &plyforge::BuildSpecularityPass,
     {{"Clip.Percent", 1.0}, {"Robot.Attributes.DiffuseColor", kBlack}, {"S.P", 0.0}}},
    {"ShadowWithoutClipPercent", NullGetter::kClipPercent, &plyforge::BuildShadowPass,
     {{"Clip.Percent", 1.0}, {"Robot.Attributes.DiffuseColor", kPlainWhite}, {"S.P", 0.0}}},
    {"SpecularityWithoutClipPercent", NullGetter::kClipPercent, &plyforge::BuildSpecularityPass,
     {{"Clip.Percent", 1.0}, {"Robot.Attributes.DiffuseColor", kBlack}, {"S.P", 0.0}}},
};

void PrintTo(const NullCase& c, std::ostream* out) { *out << c.name; }

class MissingGetterTest : public testing::TestWithParam<NullCase> {
 protected:
  // Runs even after a failed assertion or an exception, so a fault cannot leak into the next test.
  void TearDown() override { minihost::ResetFaults(); }
};

TEST_P(MissingGetterTest, SkipsWhatIsMissingAndForcesTheRest) {
  const NullCase& c = GetParam();
  auto scene = LoadChor(kScene);
  // Switched on only after loading, so that the scene is built with its getters working.
  minihost::SetNullGetter(c.getter, true);
  EXPECT_EQ(c.builder(scene->Chor()), 1);
  // Reset before the values are read back, so that the check itself does not run into the missing
  // getter.
  minihost::ResetFaults();
  ExpectValues(*scene, c.expects);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingGetterTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NullCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

const Builder kBuilders[] = {&plyforge::BuildDiffuseShadingPass, &plyforge::BuildSpecularityPass,
                             &plyforge::BuildShadowPass, &plyforge::BuildDepthOfFieldPass};

class HostFaultSweep : public testing::Test {
 protected:
  void TearDown() override { minihost::ResetFaults(); }
};

TEST_F(HostFaultSweep, EveryPassSurvivesAllGettersMissingAtOnce) {
  for (Builder builder : kBuilders) {
    auto scene = LoadChor(kScene);
    // kCount serves as the end mark, so the loop relies on the enumerators running from 0 without
    // gaps.
    for (int g = 0; g < static_cast<int>(NullGetter::kCount); ++g) {
      minihost::SetNullGetter(static_cast<NullGetter>(g), true);
    }
    EXPECT_EQ(builder(scene->Chor()), 1);
    minihost::ResetFaults();
    // With nothing to reach, each of these must still hold its starting value, whichever pass ran.
    ExpectValues(*scene, {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"Clip.Percent", 1.0},
                          {"Key.CastShadows", 1.0}, {"Cam1.BackGroundColor", kCameraColor}});
  }
}

// Fails each text allocation of a run in turn (full names and search texts of the camera
// steps): a failed text never matches, so at most that option is skipped, and every
// String is still released (the sanitizer build checks for leaks).
TEST_F(HostFaultSweep, EveryFailedTextAllocationIsSurvived) {
  // Just the two passes that look for camera options, since that search is what needs the texts.
  for (Builder builder : {&plyforge::BuildDiffuseShadingPass, &plyforge::BuildDepthOfFieldPass}) {
    int runsThatSkippedTheOption = 0;
    // The position counts from 1, because 0 is the value that turns the fault off again below.
    for (int n = 1; n <= 24; ++n) {
      auto scene = LoadChor(kScene);
      // Armed after loading, so the count starts with the texts the pass itself asks for.
      minihost::FailNthAllocString(n);
      EXPECT_EQ(builder(scene->Chor()), 1);
      minihost::FailNthAllocString(0);
      // The lights do not depend on any text, so they must be switched off in each of the 24 runs.
      ExpectValues(*scene, {{"Key.CastShadows", 0.0}, {"L1.CastShadows", 0.0}});
      const Value showShadows = ValueAt0(*ByFullName(*scene, "Cam1.RenderOptions.ShowShadows"));
      // Still 1.0 means the failed text kept the pass from finding ShowShadows in this run.
      if (showShadows == Value(1.0)) ++runsThatSkippedTheOption;
    }
    // At least one skip proves that the fault struck a text that matters. Fewer than 24 proves
    // that the option is still found when the failure falls elsewhere or past the last allocation.
    EXPECT_GT(runsThatSkippedTheOption, 0);
    EXPECT_LT(runsThatSkippedTheOption, 24);
  }
}

}  // namespace
}  // namespace passes_test

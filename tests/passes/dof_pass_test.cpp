// The depth-of-field pass: the shadow pass's surfaces, then black backgrounds with fourth
// byte 0, ShowShadows off, Dof on and CastShadows off on the cameras and lights it reaches.
#include <gtest/gtest.h>

#include "builders/dof_pass.h"
#include "scenefile/scene_file.h"
#include "scene_fixture.h"
#include "surfaces.h"

namespace passes_test {
namespace {

// Runs the depth-of-field pass on small JSON scenes and compares the values it leaves. The table
// pairs each scene's children with expected values, and the parameterized suite hands each pair to
// RunPassCase; two separate tests cover a repeated run and the number of stored values. Camera
// writes the JSON of a camera and DofCamera lists what that camera must hold afterwards, so a
// change to one needs a matching change to the other.
constexpr ColorBuf kDofBackground{0, 0, 0, 0};

// ShowShadows starts on and Dof off, the reverse of what the pass sets, so an untouched value
// shows up as a failure. Other is a bystander that must stay true. The text stops before the
// object's closing brace, which Camera adds.
constexpr const char* kCameraBody = R"("properties": [
  {"name": "BackGroundColor", "value": [10, 20, 30, 255]},
  {"name": "RenderOptions", "type": "renderOptions", "properties": [
    {"name": "ShowShadows", "type": "bool", "value": true},
    {"name": "Dof", "type": "boolCategory", "value": 0},
    {"name": "Other", "type": "bool", "value": true}]}])";

std::string Camera(const char* name) {
  return std::string(R"({"type": "camera", "name": ")") + name + "\", " + kCameraBody + "}";
}

std::vector<Expect> DofCamera(const std::string& camera) {
  return {{camera + ".BackGroundColor", kDofBackground},
          {camera + ".RenderOptions.ShowShadows", 0.0},
          {camera + ".RenderOptions.Dof", 1.0},
          {camera + ".RenderOptions.Other", 1.0}};
}

// Options are matched by name and type together: in the third case one property has the right type
// under another name and the other has the right name but is a bool, so neither is entered. In the
// light case Below keeps CastShadows at 1 because it hangs under a light, whereas a light inside a
// container is reached, as the test of two runs shows.
const PassCase kCases[] = {
    {"SurfacesGetTheShadowPassValues",
     std::string(R"([{"type": "model", "name": "Robot", "properties": [)") + kBusyAttributes +
         R"(], "decals": [{"name": "Decal", "clips": [{"name": "Bump", "properties": [{"name": "Kind", "value": 1}]}]}],
         "groups": [{"name": "Arm"}],
         "children": [{"type": "material", "name": "Skin", "children": [
           {"type": 50, "name": "S", "properties": [{"name": "M", "type": "marker"},
             {"name": "P", "type": "percent", "value": 0.5}, {"name": "SA", "type": "attributes"}]}]}]}])",
     Join(Join(PlainWhite("Robot.Attributes"), PlainWhite("Arm.Attributes")),
          Join(PlainWhite("S.SA"), {{"Bump.Percent", 0.0}, {"S.P", 0.0}}))},
    {"EveryDirectCameraGetsBackgroundShadowsAndDof", "[" + Camera("Cam1") + ", " + Camera("Cam2") + "]",
     Join(DofCamera("Cam1"), DofCamera("Cam2"))},
    {"CameraWithoutRenderOptionsOnlyChangesItsBackground",
     R"([{"type": "camera", "name": "Cam1", "properties": [
          {"name": "Options", "type": "renderOptions", "properties": [
            {"name": "ShowShadows", "type": "bool", "value": true}]},
          {"name": "RenderOptions", "type": "bool", "value": true, "properties": [
            {"name": "Dof", "type": "boolCategory", "value": 0}]}]}])",
     {{"Cam1.BackGroundColor", kDofBackground}, {"Cam1.Options.ShowShadows", 1.0},
      {"Cam1.RenderOptions", 1.0}, {"Cam1.RenderOptions.Dof", 0.0}}},
    {"OptionsOfTheWrongCodeAndBelowTheDofSwitchAreLeftAlone",
     R"([{"type": "camera", "name": "Cam1", "properties": [
          {"name": "RenderOptions", "type": "renderOptions", "properties": [
            {"name": "ShowShadows", "type": "boolCategory", "value": 1},
            {"name": "Dof", "type": "bool", "value": false},
            {"name": "DofRange", "type": "boolCategory", "value": 0, "properties": [
              {"name": "ShowShadows", "type": "bool", "value": true},
              {"name": "Dof", "type": "boolCategory", "value": 0}]}]}]}])",
     {{"Cam1.RenderOptions.ShowShadows", 1.0}, {"Cam1.RenderOptions.Dof", 0.0},
      {"Cam1.RenderOptions.DofRange", 1.0}, {"Cam1.RenderOptions.DofRange.ShowShadows", 1.0},
      {"Cam1.RenderOptions.DofRange.Dof", 0.0}}},
    {"DirectLightLosesCastShadowsOnlyWhateverItsChildren",
     R"([{"type": "light", "name": "Key", "children": [{"type": "light", "name": "Below"}]},
         {"type": "light", "name": "Fill"}])",
     {{"Key.CastShadows", 0.0}, {"Key.Specular", 1.0}, {"Fill.CastShadows", 0.0},
      {"Below.CastShadows", 1.0}}},
    {"WithoutModelsCamerasAndLightsStillChange",
     "[" + Camera("Cam1") + R"(, {"type": "light", "name": "Key"}])",
     Join(DofCamera("Cam1"), {{"Key.CastShadows", 0.0}})},
};

class DepthOfFieldPassScenes : public testing::TestWithParam<PassCase> {};

TEST_P(DepthOfFieldPassScenes, ForcesWhatItShouldAndLeavesTheRest) {
  RunPassCase(&plyforge::BuildDepthOfFieldPass, GetParam());
}

// gtest needs the generated names to be unique and made of letters, digits and underscores, so a
// new row's name has to fit that.
INSTANTIATE_TEST_SUITE_P(Table, DepthOfFieldPassScenes, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return PassCaseName(caseInfo.param); });

TEST(DepthOfFieldPass, RunningTwiceLeavesWhatRunningOnceLeaves) {
  const std::string camera = Camera("Cam1");
  // CastShadows, DiffuseColor and Roughness carry several keys or a late one, so the comparison
  // also covers animated values that the pass has to replace.
  const std::string children =
      "[" + camera + R"(,
      {"type": "light", "name": "Key", "properties": [
        {"name": "CastShadows", "keys": [[0, 1], [67500, 0], [270000, 1]]}]},
      {"type": "container", "name": "Box", "children": [{"type": "light", "name": "Inner"}]},
      {"type": "model", "name": "Robot", "properties": [{"name": "Attributes", "properties": [
        {"name": "DiffuseColor", "keys": [[0, [1, 2, 3, 4]], [135000, [5, 6, 7, 8]]]},
        {"name": "Roughness", "keys": [[67500, 0.5]]}]}],
        "decals": [{"name": "Decal", "clips": [{"name": "Clip"}]}]}])";
  auto once = LoadChor(children);
  plyforge::BuildDepthOfFieldPass(once->Chor());
  // A second load from the same text gives an independent scene, so the two runs here cannot touch
  // the first one.
  auto twice = LoadChor(children);
  plyforge::BuildDepthOfFieldPass(twice->Chor());
  plyforge::BuildDepthOfFieldPass(twice->Chor());
  EXPECT_EQ(scenefile::SaveSceneText(*twice), scenefile::SaveSceneText(*once));
  // Equal texts alone would also come from a pass that did nothing, so a few forced values are
  // checked as well.
  ExpectValues(*once, {{"Key.CastShadows", 0.0}, {"Inner.CastShadows", 0.0},
                       {"Robot.Attributes.DiffuseColor", kPlainWhite}});
}

TEST(DepthOfFieldPass, StoresEachSurfaceAndCameraPropertyOnce) {
  const std::string camera = Camera("Cam1");
  auto scene = LoadChor("[" + camera + R"(, {"type": "model", "name": "Robot"}])");
  // The counter keeps running across scenes, so it is read after loading and only the difference
  // is used.
  const int64_t before = StoredSoFar();
  plyforge::BuildDepthOfFieldPass(scene->Chor());
  // The surface takes 17 stores: 3 colours, 13 amounts and Glow. The camera takes 3: background,
  // ShowShadows and Dof. A second visit to the same surface or camera would raise the sum.
  EXPECT_EQ(StoredSoFar() - before, 17 + 3);
}

}  // namespace
}  // namespace passes_test

// The diffuse shading pass: what it switches off on direct lights and cameras, and what
// it leaves alone. Lights below containers: container_lights_test.cpp.
#include <gtest/gtest.h>

#include "builders/diffuse_pass.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

// Runs the diffuse shading pass over a table of small scenes, each written as a scene document
// together with the values expected afterwards. A row names properties by full name, so what the
// pass forces to 0 and what must keep its value stand side by side. The parameterised test hands
// each row and the pass function to the shared runner. A separate test covers a choreography
// without children, where the count of stored values must not move.
constexpr const char* kCamera = R"([{"type": "camera", "name": "Cam1", "properties": [
  {"name": "BackGroundColor", "value": [10, 20, 30, 255]},
  {"name": "RenderOptions", "type": "renderOptions", "properties": [
    {"name": "ShowShadows", "type": "bool", "value": true},
    {"name": "Dof", "type": "boolCategory", "value": 0}]}]}])";

// Below.Specular keeps 1.0 without being set in its document, so that is a light's starting value
// and an expected 0.0 means the pass stored it. The camera rows pin down the matching:
// RenderOptions2 and ShowShadowsToo are treated, so a name need not be equal, while the right name
// with type code boolCategory, or the right type under the name Options, keeps 1.0. The second
// camera of the unmatched row has no name, hence the full name that starts with a dot.
const PassCase kCases[] = {
    {"DirectLightLosesSpecularAndCastShadows",
     R"([{"type": "light", "name": "Key"}])",
     {{"Key.Specular", 0.0}, {"Key.CastShadows", 0.0}}},
    {"DirectLightWithChildrenIsSwitchedOffButNotItsChildren",
     R"([{"type": "light", "name": "Key", "children": [{"type": "light", "name": "Below"}]},
         {"type": "light", "name": "Fill"}])",
     {{"Key.Specular", 0.0}, {"Key.CastShadows", 0.0}, {"Fill.Specular", 0.0},
      {"Below.Specular", 1.0}, {"Below.CastShadows", 1.0}}},
    {"CameraShowShadowsOffAndNothingElse", kCamera,
     {{"Cam1.RenderOptions.ShowShadows", 0.0}, {"Cam1.RenderOptions.Dof", 0.0},
      {"Cam1.BackGroundColor", ColorBuf{10, 20, 30, 255}}}},
    {"EveryRenderOptionsPropertyAndEveryShowShadowsIsTreated",
     R"([{"type": "camera", "name": "Cam1", "properties": [
       {"name": "RenderOptions", "type": "renderOptions", "properties": [
         {"name": "ShowShadows", "type": "bool", "value": true},
         {"name": "ShowShadowsToo", "type": "bool", "value": true}]},
       {"name": "RenderOptions2", "type": "renderOptions", "properties": [
         {"name": "ShowShadows", "type": "bool", "value": true}]}]}])",
     {{"Cam1.RenderOptions.ShowShadows", 0.0}, {"Cam1.RenderOptions.ShowShadowsToo", 0.0},
      {"Cam1.RenderOptions2.ShowShadows", 0.0}}},
    {"UnmatchedRenderOptionsAreNotEntered",
     R"([{"type": "camera", "name": "Cam1", "properties": [
       {"name": "RenderOptions", "type": "boolCategory", "properties": [
         {"name": "ShowShadows", "type": "bool", "value": true}]},
       {"name": "Options", "type": "renderOptions", "properties": [
         {"name": "ShowShadows", "type": "bool", "value": true}]}]},
       {"type": "camera", "properties": [
       {"name": "RenderOptions", "type": "renderOptions", "properties": [
         {"name": "ShowShadows", "type": "bool", "value": true}]}]}])",
     {{"Cam1.RenderOptions.ShowShadows", 1.0}, {"Cam1.Options.ShowShadows", 1.0},
      {".RenderOptions.ShowShadows", 1.0}}},
    {"ShowShadowsOfAnotherCodeAndDeeperOptionsAreLeftAlone",
     R"([{"type": "camera", "name": "Cam1", "properties": [
       {"name": "RenderOptions", "type": "renderOptions", "properties": [
         {"name": "ShowShadows", "type": "boolCategory", "value": 1, "properties": [
           {"name": "ShowShadows", "type": "bool", "value": true}]}]}]}])",
     {{"Cam1.RenderOptions.ShowShadows", 1.0}, {"Cam1.RenderOptions.ShowShadows.ShowShadows", 1.0}}},
    {"ModelsAndTheirMaterialsAreLeftAlone",
     R"([{"type": "model", "name": "Robot",
          "decals": [{"name": "Decal", "clips": [{"name": "Clip"}]}],
          "groups": [{"name": "Arm"}],
          "children": [{"type": "material", "name": "Skin", "children": [
            {"type": 50, "name": "S", "properties": [{"name": "SA", "type": "attributes"},
              {"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}]}]}]}])",
     {{"Robot.Attributes.DiffuseColor", kHostWhite}, {"Robot.Attributes.SpecularColor", kHostWhite},
      {"Arm.Attributes.SpecularColor", kHostWhite}, {"Clip.Percent", 1.0},
      {"S.SA.SpecularColor", kHostWhite}, {"S.P", 0.5}}},
};

class DiffuseShadingPassScenes : public testing::TestWithParam<PassCase> {};

// The pass travels as a function pointer, so the same runner serves the tables of other passes.
TEST_P(DiffuseShadingPassScenes, ForcesWhatItShouldAndLeavesTheRest) {
  RunPassCase(&plyforge::BuildDiffuseShadingPass, GetParam());
}

// The generator supplies the suffix of each test name. googletest needs these to be unique within
// the suite and made of letters, digits or underscores, so a new row must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Table, DiffuseShadingPassScenes, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return PassCaseName(caseInfo.param); });

TEST(DiffuseShadingPass, EmptyChoreographyStoresNothing) {
  auto scene = LoadChor("[]");
  // Taken after loading, so that values stored while the scene is built fall before the baseline.
  // The counter is compared as a difference because it may already have counted earlier work.
  const int64_t before = StoredSoFar();
  // The result is 1 even when there is nothing to treat.
  EXPECT_EQ(plyforge::BuildDiffuseShadingPass(scene->Chor()), 1);
  EXPECT_EQ(StoredSoFar(), before);
}

}  // namespace
}  // namespace passes_test

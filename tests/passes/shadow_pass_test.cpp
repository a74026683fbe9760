// The shadow pass: every surface it reaches plain white, every decal clip and material clip
// percentage 0.0; lights, cameras and everything it does not reach untouched.
#include <gtest/gtest.h>

#include "builders/shadow_pass.h"
#include "scene_fixture.h"
#include "surfaces.h"

namespace passes_test {
namespace {

// Each row holds a scene's child list and the values it must show after the pass. In the marker
// row the clip flag belongs to one property list: Nested follows M inside Cat and drops to 0.0,
// while Middle, in the outer list before its own M, keeps 0.5. After and Last follow the outer M
// and drop to 0.0, Unmarked sits in a list without a marker and stays, and F stays because it is a
// float, not a percentage.
const PassCase kCases[] = {
    {"ModelAttributesGetAllSeventeenRows",
     std::string(R"([{"type": "model", "name": "Robot", "properties": [)") + kBusyAttributes + "]}]",
     PlainWhite("Robot.Attributes")},
    {"EveryDecalClipGetsZeroWhateverItsKind",
     R"([{"type": "model", "name": "Robot", "decals": [
          {"name": "First", "clips": [{"name": "Color", "properties": [{"name": "Kind", "value": 0}]}]},
          {"name": "Bare"},
          {"name": "Last", "clips": [
            {"name": "Bump", "properties": [{"name": "Kind", "value": 1}]},
            {"name": "Gloss", "properties": [{"name": "Kind", "value": 7}]}]}]}])",
     {{"Color.Percent", 0.0}, {"Bump.Percent", 0.0}, {"Gloss.Percent", 0.0}}},
    {"GroupAttributesAreForcedEvenWithoutChildren",
     R"([{"type": "model", "name": "Robot", "groups": [{"name": "Arm"}, {"name": "Leg"}]}])",
     Join(PlainWhite("Arm.Attributes"), PlainWhite("Leg.Attributes"))},
    {"GroupAndModelMaterialSubtreesAreWalked",
     R"([{"type": "model", "name": "Robot",
          "groups": [{"name": "Arm", "children": [{"type": "material", "name": "Steel", "children": [
            {"type": 50, "name": "S", "properties": [{"name": "SA", "type": "attributes"}]}]}]}],
          "children": [{"type": "material", "name": "Skin", "children": [
            {"type": 50, "name": "K", "children": [
              {"type": 50, "name": "KK", "properties": [{"name": "KA", "type": "attributes"}]}]}]}]}])",
     Join(PlainWhite("S.SA"), PlainWhite("KK.KA"))},
    {"ClipPercentagesAfterTheMarkerInTheSameListOnly",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "material", "name": "Skin", "children": [
            {"type": 50, "name": "S", "properties": [
              {"name": "Before", "type": "percent", "value": 0.5},
              {"name": "Cat", "type": "boolCategory", "value": 1, "properties": [
                {"name": "M", "type": "marker"},
                {"name": "Nested", "type": "percent", "value": 0.5}]},
              {"name": "Middle", "type": "percent", "value": 0.5},
              {"name": "M", "type": "marker"},
              {"name": "F", "type": "float", "value": 0.5},
              {"name": "After", "type": "percent", "value": 0.5},
              {"name": "Cat2", "type": "boolCategory", "value": 1, "properties": [
                {"name": "Unmarked", "type": "percent", "value": 0.5}]},
              {"name": "Last", "type": "percent", "value": 0.5}]}]}]}])",
     {{"S.Before", 0.5}, {"S.Cat.Nested", 0.0}, {"S.Middle", 0.5}, {"S.F", 0.5}, {"S.After", 0.0},
      {"S.Cat2.Unmarked", 0.5}, {"S.Last", 0.0}, {"S.Cat", 1.0}, {"S.Cat2", 1.0}}},
    {"WhatTheWalkDoesNotReachIsLeftAlone",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "material", "name": "Skin", "properties": [{"name": "Own", "type": "attributes"}]},
          {"type": "container", "name": "Box", "children": [
            {"type": 50, "name": "X", "properties": [{"name": "XA", "type": "attributes"}]}]}]},
         {"type": 50, "name": "Loose", "properties": [{"name": "LA", "type": "attributes"}]}])",
     {{"Skin.Own.DiffuseColor", kHostWhite}, {"X.XA.DiffuseColor", kHostWhite},
      {"Loose.LA.DiffuseColor", kHostWhite}, {"Robot.Attributes.DiffuseColor", kPlainWhite}}},
    {"LightsCamerasAndTheChoreographyAreLeftAlone",
     R"([{"type": "light", "name": "Key"},
         {"type": "camera", "name": "Cam1", "properties": [
           {"name": "BackGroundColor", "value": [10, 20, 30, 255]},
           {"name": "RenderOptions", "type": "renderOptions", "properties": [
             {"name": "ShowShadows", "type": "bool", "value": true}]}]}])",
     {{"Key.Specular", 1.0}, {"Key.CastShadows", 1.0}, {"Cam1.RenderOptions.ShowShadows", 1.0},
      {"Cam1.BackGroundColor", ColorBuf{10, 20, 30, 255}}}},
};

class ShadowPassScenes : public testing::TestWithParam<PassCase> {};

// RunPassCase loads a new scene for each row, so no row sees values that another row's pass has
// forced.
TEST_P(ShadowPassScenes, ForcesWhatItShouldAndLeavesTheRest) {
  RunPassCase(&plyforge::BuildShadowPass, GetParam());
}

// The suffix of each test name comes from the row's name, so a new row needs a unique one made of
// letters and digits, or googletest rejects it.
INSTANTIATE_TEST_SUITE_P(Table, ShadowPassScenes, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return PassCaseName(caseInfo.param); });

TEST(ShadowPass, ChoreographyWithoutModelsStoresNothing) {
  auto scene = LoadChor(R"([{"type": "light", "name": "Key"}])");
  // The counter is a running total for the host, so it is read after the scene is loaded and only
  // the difference made by the pass counts.
  const int64_t before = StoredSoFar();
  EXPECT_EQ(plyforge::BuildShadowPass(scene->Chor()), 1);
  EXPECT_EQ(StoredSoFar(), before);
}

// The 17 stores are 3 colours, 13 float amounts and 1 glow flag, the same set that PlainWhite
// lists. Counting stores catches what a comparison of values cannot: a row written twice, or a
// store to something no case reads.
TEST(ShadowPass, BareModelGetsExactlyItsSeventeenRows) {
  auto scene = LoadChor(R"([{"type": "model", "name": "Robot"}])");
  const int64_t before = StoredSoFar();
  plyforge::BuildShadowPass(scene->Chor());
  EXPECT_EQ(StoredSoFar() - before, 17);
}

// Calls the two steps below the whole pass directly, from the inner node outwards. The order
// matters: if S were walked first, its P would already be 0.0 and the first check could not show
// that the property walk stays on its own node.
TEST(ShadowPass, SubtreeAndPropertyWalksCanRunOnTheirOwn) {
  auto scene = LoadChor(R"([{"type": 50, "name": "S", "properties": [
      {"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}],
      "children": [{"type": 50, "name": "T", "properties": [{"name": "TA", "type": "attributes"}]}]}])");
  EXPECT_EQ(plyforge::ForcePlainWhiteProperties(NodeNamed(*scene, "T"), scene->Chor()), 1);
  // T's attributes are forced, but P on the parent S still has its loaded 0.5, so forcing one
  // node's properties leaves its parent alone.
  ExpectValues(*scene, Join(PlainWhite("T.TA"), {{"S.P", 0.5}}));
  // The subtree walk includes the node it starts from: P belongs to S itself and follows the
  // marker M in the same list, so it goes from 0.5 to 0.0.
  EXPECT_EQ(plyforge::WalkPlainWhiteSubtree(NodeNamed(*scene, "S"), scene->Chor()), 1);
  ExpectValues(*scene, {{"S.P", 0.0}});
}

}  // namespace
}  // namespace passes_test

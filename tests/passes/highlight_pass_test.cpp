// The specularity pass: diffuse colours black (fourth byte 255), clips of kind 0 and the
// clip percentages of material subtrees 0.0; specular settings, lights, cameras untouched.
#include <gtest/gtest.h>

#include "builders/highlight_pass.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

// Tests the specularity pass first as a whole, over a table of scenes, and then through its two
// walking functions called directly. The table follows the pass from a model's own attributes
// through decal clips and groups to the nodes below materials, and sets beside each treated
// property a neighbour that must keep its value. The last test splits the work below a material in
// two: one function treats the properties of a single node, the other takes in a whole subtree.
constexpr ColorBuf kBlack{0, 0, 0, 255};

const PassCase kCases[] = {
    {"BareModelGetsItsDiffuseColourBlackOnly",
     R"([{"type": "model", "name": "Robot"}])",
     {{"Robot.Attributes.DiffuseColor", kBlack}, {"Robot.Attributes.AmbianceColor", kHostWhite},
      {"Robot.Attributes.SpecularColor", kHostWhite}}},
    {"SpecularSettingsKeepTheirValues",
     R"([{"type": "model", "name": "Robot", "properties": [{"name": "Attributes", "properties": [
          {"name": "SpecularSize", "value": 0.5}, {"name": "SpecularIntensity", "value": 0.25}]}]}])",
     {{"Robot.Attributes.DiffuseColor", kBlack}, {"Robot.Attributes.SpecularSize", 0.5},
      {"Robot.Attributes.SpecularIntensity", 0.25}}},
    {"OnlyDecalClipsOfKindZeroGetZero",
     R"([{"type": "model", "name": "Robot", "decals": [
          {"name": "Bare"},
          {"name": "Decal", "clips": [
            {"name": "Color", "properties": [{"name": "Kind", "value": 0}]},
            {"name": "Bump", "properties": [{"name": "Kind", "value": 1}]}]}]}])",
     {{"Color.Percent", 0.0}, {"Bump.Percent", 1.0}}},
    {"GroupsGetBlackAndTheirMaterialSubtreesWalked",
     R"([{"type": "model", "name": "Robot", "groups": [
          {"name": "Arm", "children": [
            {"type": "material", "name": "Steel", "children": [
              {"type": 50, "name": "S", "properties": [{"name": "SA", "type": "attributes"}]}]},
            {"type": "material", "name": "Rust", "children": [
              {"type": 50, "name": "R", "properties": [{"name": "RA", "type": "attributes"}]}]},
            {"type": "material", "name": "Childless",
             "properties": [{"name": "CA", "type": "attributes"}]}]},
          {"name": "Leg"}]}])",
     {{"Arm.Attributes.DiffuseColor", kBlack}, {"Leg.Attributes.DiffuseColor", kBlack},
      {"S.SA.DiffuseColor", kBlack}, {"R.RA.DiffuseColor", kBlack},
      {"Childless.CA.DiffuseColor", kHostWhite}}},
    {"MaterialSubtreeClipPercentagesAfterTheMarkerOnly",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "material", "name": "Skin", "children": [
            {"type": 50, "name": "S", "properties": [
              {"name": "Before", "type": "percent", "value": 0.5},
              {"name": "M", "type": "marker"},
              {"name": "After", "type": "percent", "value": 0.5},
              {"name": "Cat", "type": "boolCategory", "properties": [
                {"name": "Nested", "type": "percent", "value": 0.5},
                {"name": "M", "type": "marker"},
                {"name": "NestedAfter", "type": "percent", "value": 0.5}]}],
             "children": [{"type": 50, "name": "T", "properties": [
              {"name": "Unmarked", "type": "percent", "value": 0.5}]}]},
            {"type": 50, "name": "U", "properties": [
              {"name": "M", "type": "marker"},
              {"name": "Sibling", "type": "percent", "value": 0.5}]}]}]}])",
     {{"S.Before", 0.5}, {"S.After", 0.0}, {"S.Cat.Nested", 0.5}, {"S.Cat.NestedAfter", 0.0},
      {"T.Unmarked", 0.5}, {"U.Sibling", 0.0}}},
    {"MaterialNodeOwnPropertiesAndOtherChildrenAreLeftAlone",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "material", "name": "Skin",
           "properties": [{"name": "Own", "type": "attributes"}],
           "children": [{"type": 50, "name": "S", "properties": [{"name": "SA", "type": "attributes"}]}]},
          {"type": "container", "name": "Box", "children": [
            {"type": 50, "name": "X", "properties": [{"name": "XA", "type": "attributes"}]}]}]}])",
     {{"Skin.Own.DiffuseColor", kHostWhite}, {"S.SA.DiffuseColor", kBlack},
      {"X.XA.DiffuseColor", kHostWhite}}},
    {"LightsAndCamerasAreLeftAlone",
     R"([{"type": "light", "name": "Key"},
         {"type": "camera", "name": "Cam1", "properties": [
           {"name": "RenderOptions", "type": "renderOptions", "properties": [
             {"name": "ShowShadows", "type": "bool", "value": true}]}]},
         {"type": "container", "name": "Box", "children": [{"type": "model", "name": "Deep"}]}])",
     {{"Key.Specular", 1.0}, {"Key.CastShadows", 1.0}, {"Cam1.RenderOptions.ShowShadows", 1.0},
      {"Cam1.BackGroundColor", kNewColor}, {"Deep.Attributes.DiffuseColor", kHostWhite}}},
};

// Holds no state of its own; googletest needs a class to tie the test body and the table together.
class SpecularityPassScenes : public testing::TestWithParam<PassCase> {};

TEST_P(SpecularityPassScenes, ForcesWhatItShouldAndLeavesTheRest) {
  // The runner is shared with the other passes, so whatever is particular to this one has to stand
  // in the table.
  RunPassCase(&plyforge::BuildSpecularityPass, GetParam());
}

// Each row becomes a test of its own, so one failing scene neither hides nor stops the others.
INSTANTIATE_TEST_SUITE_P(Table, SpecularityPassScenes, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return PassCaseName(caseInfo.param); });

// S hangs directly below the choreography with no model or material above it, so neither function
// depends on having been reached through one.
TEST(SpecularityPass, SubtreeAndPropertyWalksCanRunOnTheirOwn) {
  auto scene = LoadChor(R"([{"type": 50, "name": "S", "properties": [
      {"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}],
      "children": [{"type": 50, "name": "T", "properties": [{"name": "TA", "type": "attributes"}]}]}])");
  // The property walk goes first and on the child, while S is still untouched; run after the
  // subtree walk, it could no longer show how far it reaches.
  EXPECT_EQ(plyforge::WalkSpecularityProperties(NodeNamed(*scene, "T"), scene->Chor()), 1);
  // S.P still at 0.5 proves that the property walk does not climb to the parent.
  ExpectValues(*scene, {{"T.TA.DiffuseColor", kBlack}, {"S.P", 0.5}});
  EXPECT_EQ(plyforge::WalkSpecularitySubtree(NodeNamed(*scene, "S"), scene->Chor()), 1);
  // Only S.P is worth checking here, since T was already black before the subtree walk began.
  ExpectValues(*scene, {{"S.P", 0.0}});
}

}  // namespace
}  // namespace passes_test

// Lights below a container, in the diffuse shading and depth-of-field passes: every light
// in the container's child chain and anywhere below it is switched off exactly once;
// cameras and other nodes below a container are left alone.
#include <gtest/gtest.h>

#include "builders/diffuse_pass.h"
#include "builders/dof_pass.h"
#include "core/key_clearing_range.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

// Runs both passes over small scenes and checks each result in two ways: the values show which
// lights changed, and the number of stores shows that none was handled twice, which the values
// alone would hide. The table test crosses every scene with both passes. The later tests cover
// what the table can't: a camera beside a light, the container step called without its pass, and
// the return values of the walks.
struct ContainerCase {
  const char* name;
  const char* children;
  // Must name every light the passes should change, because its size also gives the expected
  // number of stores.
  std::vector<std::string> switchedOff;
  std::vector<std::string> leftAlone;
};

// The names become part of the test names, so they need to be unique and made of letters, digits
// and underscores. The first row is also used by index in the container step test below, which
// expects lights L1, L2 and L3 in "Box".
const ContainerCase kCases[] = {
    {"ThreeLightsAllSwitchedOff",
     R"([{"type": "container", "name": "Box", "children": [
          {"type": "light", "name": "L1"}, {"type": "light", "name": "L2"},
          {"type": "light", "name": "L3"}]}])",
     {"L1", "L2", "L3"},
     {}},
    {"OnlyChildSwitchedOffOnce",
     R"([{"type": "container", "name": "Box", "children": [{"type": "light", "name": "L1"}]}])",
     {"L1"},
     {}},
    {"LightTwoLevelsBelow",
     R"([{"type": "container", "name": "Box", "children": [
          {"type": 50, "name": "Rig", "children": [{"type": "light", "name": "Deep"}]},
          {"type": 50, "name": "Spare"}]}])",
     {"Deep"},
     {}},
    {"LightWithChildrenAndItsChildren",
     R"([{"type": "container", "name": "Box", "children": [
          {"type": "light", "name": "L1", "children": [
            {"type": "light", "name": "L1a"}, {"type": "light", "name": "L1b"}]},
          {"type": "light", "name": "L2"}]}])",
     {"L1", "L1a", "L1b", "L2"},
     {}},
    {"FirstChildNotALight",
     R"([{"type": "container", "name": "Box", "children": [
          {"type": 50, "name": "Null"}, {"type": "light", "name": "L1"},
          {"type": "light", "name": "L2"}]}])",
     {"L1", "L2"},
     {}},
    {"NestedContainers",
     R"([{"type": "container", "name": "Box", "children": [
          {"type": "container", "name": "Inner", "children": [{"type": "light", "name": "L1"}]},
          {"type": "light", "name": "L2"}]},
         {"type": "container", "name": "Second", "children": [{"type": "light", "name": "L3"}]}])",
     {"L1", "L2", "L3"},
     {}},
    {"EmptyContainer", R"([{"type": "container", "name": "Box"}])", {}, {}},
    {"LightsOutsideContainersAndTheirChildrenAreNotWalked",
     R"([{"type": 50, "name": "Rig", "children": [{"type": "light", "name": "Hidden"}]},
         {"type": "material", "name": "Shade", "children": [{"type": "light", "name": "Lamp"}]}])",
     {},
     {"Hidden", "Lamp"}},
};

// A camera below a container keeps every setting; the lights beside it are switched off.
constexpr const char* kCameraInContainer = R"([{"type": "container", "name": "Box", "children": [
  {"type": "camera", "name": "Cam2", "properties": [
    {"name": "BackGroundColor", "value": [10, 20, 30, 255]},
    {"name": "RenderOptions", "type": "renderOptions", "properties": [
      {"name": "ShowShadows", "type": "bool", "value": true},
      {"name": "Dof", "type": "boolCategory", "value": 0}]}]},
  {"type": "light", "name": "L1"}]}])";

struct Pass {
  const char* name;
  Builder builder;
  bool specularToo;  // diffuse shading also switches off Specular
};

const Pass kPasses[] = {{"DiffuseShading", &plyforge::BuildDiffuseShadingPass, true},
                        {"DepthOfField", &plyforge::BuildDepthOfFieldPass, false}};

// GoogleTest finds these by argument-dependent lookup, so they must stay in the namespace of their
// types. Without them a failure would print the raw bytes of the parameter.
void PrintTo(const Pass& pass, std::ostream* out) { *out << pass.name; }
void PrintTo(const ContainerCase& c, std::ostream* out) { *out << c.name; }

// The tuple order must match the order of the generators given to Combine: pass first, then scene.
class ContainerLightsTest
    : public testing::TestWithParam<std::tuple<Pass, ContainerCase>> {};

TEST_P(ContainerLightsTest, EveryLightBelowIsSwitchedOffOnce) {
  const auto& [pass, c] = GetParam();
  auto scene = LoadChor(c.children);
  // Read after loading, so that stores made while the scene is set up don't count.
  const int64_t before = StoredSoFar();
  // The pass reports 1 even when there is no light to switch off, as with the empty container.
  EXPECT_EQ(pass.builder(scene->Chor()), 1);
  // Diffuse shading stores CastShadows and Specular for each light, depth of field only
  // CastShadows.
  const int64_t perLight = pass.specularToo ? 2 : 1;
  // Three lights give 6 stores for diffuse shading and 3 for depth of field. A light visited twice
  // would end with the same values but raise this number, and so would a store on any other node.
  EXPECT_EQ(StoredSoFar() - before, perLight * static_cast<int64_t>(c.switchedOff.size()));
  for (const std::string& light : c.switchedOff) {
    // Specular is checked for both passes: depth of field must leave it at 1.
    ExpectValues(*scene, {{light + ".CastShadows", 0.0},
                          {light + ".Specular", pass.specularToo ? 0.0 : 1.0}});
  }
  for (const std::string& light : c.leftAlone) {
    ExpectValues(*scene, {{light + ".CastShadows", 1.0}, {light + ".Specular", 1.0}});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContainerLightsTest,
    testing::Combine(testing::ValuesIn(kPasses), testing::ValuesIn(kCases)),
    [](const testing::TestParamInfo<ContainerLightsTest::ParamType>& caseInfo) {
      // Joins both names without a separator, for example "DepthOfFieldEmptyContainer".
      return std::string(std::get<0>(caseInfo.param).name) + std::get<1>(caseInfo.param).name;
    });

TEST(ContainerLights, CameraInAContainerIsLeftAlone) {
  for (const Pass& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    // Each pass gets a fresh scene, so changes made by the first can't affect what is checked for
    // the second.
    auto scene = LoadChor(kCameraInContainer);
    pass.builder(scene->Chor());
    // The light is checked along with the camera: its change shows that the walk did enter the
    // container and passed the camera by.
    ExpectValues(*scene, {{"Cam2.BackGroundColor", ColorBuf{10, 20, 30, 255}},
                          {"Cam2.RenderOptions.ShowShadows", 1.0},
                          {"Cam2.RenderOptions.Dof", 0.0},
                          {"L1.CastShadows", 0.0}});
  }
}

TEST(ContainerLights, DofContainerStepOnItsOwnSwitchesOffEveryLightBelow) {
  auto scene = LoadChor(kCases[0].children);
  const TimeRange range = plyforge::MakeKeyClearingRange(*scene->Chor());
  // Called directly with a range made from the same chor, so the lights are reached without the
  // rest of the pass.
  plyforge::ForceDofContainerLights(NodeNamed(*scene, "Box"), scene->Chor(), range);
  ExpectValues(*scene, {{"L1.CastShadows", 0.0}, {"L2.CastShadows", 0.0}, {"L3.CastShadows", 0.0},
                        {"L2.Specular", 1.0}});
}

TEST(ContainerLights, WalksReportWhetherTheNodeLedOn) {
  auto scene = LoadChor(R"([{"type": "container", "name": "Box", "children": [
      {"type": "light", "name": "L1"}, {"type": "light", "name": "L2"}]}])");
  HChor* chor = scene->Chor();
  // L1 has a sibling after it, so the walk reports 1; L2 is last and has no children, so it
  // reports 0. The depth-of-field walks give the same answers although the diffuse walks have
  // already run on these lights.
  EXPECT_EQ(plyforge::WalkDiffuseLights(NodeNamed(*scene, "L1"), chor), 1);
  EXPECT_EQ(plyforge::WalkDiffuseLights(NodeNamed(*scene, "L2"), chor), 0);
  EXPECT_EQ(plyforge::WalkDofLights(NodeNamed(*scene, "L1"), chor), 1);
  EXPECT_EQ(plyforge::WalkDofLights(NodeNamed(*scene, "L2"), chor), 0);
}

}  // namespace
}  // namespace passes_test

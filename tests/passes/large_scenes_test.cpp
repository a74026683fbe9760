// Scenes far wider and deeper than any call stack: every pass runs on them without
// recursion and still reaches the farthest node.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "builders/diffuse_pass.h"
#include "builders/dof_pass.h"
#include "builders/shadow_pass.h"
#include "builders/highlight_pass.h"
#include "minihost/host_faults.h"
#include "scenefile/scene_file.h"
#include "minihost/type_codes.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

namespace node = minihost::node_type;
namespace property = minihost::property_type;
using minihost::Scene;

// Builds scenes with up to 300,000 siblings or 100,000 levels and runs the four passes on them.
// Each LargeScenes test records the nodes hardest to reach in a Farthest and gives it to
// RunEveryPass, which runs the passes in a fixed order on the one scene and puts values back
// between them so that each pass has something to change. A second suite counts full-name lookups
// on a camera with thousands of properties that do not match.
constexpr int kOtherNode = 50;

// What the test reads back after each pass: the farthest light and clip percentage.
struct Farthest {
  HTreeObject* light = nullptr;
  HTreeObject* percentage = nullptr;
  // May stay null; RunEveryPass then leaves out the colour check, as it does for the sibling
  // scene.
  HTreeObject* attributes = nullptr;
};

// Only for properties that hold a number: std::get<double> throws when the value is of another
// kind, such as a colour.
double Number(HTreeObject* property) { return std::get<double>(ValueAt0(*property)); }

// Expects a percentage of 0.5 on entry and a light that really is an HLight, since the cast is
// unchecked. The order of the passes matters, because each check relies on what the earlier passes
// left and on the values restored in between.
void RunEveryPass(HChor* chor, const Farthest& farthest) {
  auto* light = static_cast<HLight*>(farthest.light);
  EXPECT_EQ(plyforge::BuildDiffuseShadingPass(chor), 1);
  EXPECT_EQ(light->GetSpecular()->GetValue(), 0);
  EXPECT_EQ(light->GetCastShadows()->GetValue(), 0);

  EXPECT_EQ(plyforge::BuildSpecularityPass(chor), 1);
  EXPECT_EQ(Number(farthest.percentage), 0.0);
  // Without this the value would still be 0 from the specularity pass, and the shadow pass's check
  // would hold even if it never got here.
  Scene::SetNumber(farthest.percentage, 0.5);

  EXPECT_EQ(plyforge::BuildShadowPass(chor), 1);
  EXPECT_EQ(Number(farthest.percentage), 0.0);
  if (farthest.attributes != nullptr) {
    EXPECT_EQ(static_cast<HAttrProperty*>(farthest.attributes)->GetDiffuseColor()->GetValue(),
              (ColorBuf{255, 255, 255, 0}));
  }
  Scene::SetNumber(farthest.percentage, 0.5);
  // The diffuse pass turned CastShadows off, so it is switched on again to let the depth-of-field
  // pass show its own effect.
  light->GetCastShadows()->StoreValue(Time(0.0), 1, 1);

  EXPECT_EQ(plyforge::BuildDepthOfFieldPass(chor), 1);
  EXPECT_EQ(Number(farthest.percentage), 0.0);
  EXPECT_EQ(light->GetCastShadows()->GetValue(), 0);
}

// Adds the marker before the percentage, the same order as in the JSON chain, where index 1 is the
// percentage.
HTreeObject* AddClipPercentage(Scene& scene, HTreeObject* holder) {
  scene.AddProperty(holder, property::kMarker, "M");
  HTreeObject* percentage = scene.AddProperty(holder, property::kPercent, "P");
  Scene::SetNumber(percentage, 0.5);
  return percentage;
}

TEST(LargeScenes, ThreeHundredThousandSiblingsEach) {
  constexpr int kSiblings = 300000;
  Scene scene;
  HTreeObject* model = scene.AddNode(scene.Chor(), node::kModel, "Robot");
  HTreeObject* material = scene.AddNode(model, node::kMaterial, "Skin");
  HTreeObject* box = scene.AddNode(scene.Chor(), node::kContainer, "Box");
  Farthest farthest;
  for (int i = 0; i < kSiblings; ++i) {
    // Overwritten on every turn, so after the loop both pointers name the last sibling, the one a
    // walk along the list reaches last.
    farthest.percentage = AddClipPercentage(scene, scene.AddNode(material, kOtherNode, nullptr));
    farthest.light = scene.AddNode(box, node::kLight, nullptr);
  }
  // Called once the whole tree is built and before the first pass runs.
  scene.Complete();
  RunEveryPass(scene.Chor(), farthest);
}

// A 10,000-level chain of material nodes, one of lights below a container, and a
// property nested 10,000 levels deep, read from a scene file.
std::string DeepChainDocument(int levels) {
  std::string text = R"({"format": "plyforge-scene", "version": 1, "chor": {"totalTime": 135000, "children": [)";
  text += R"({"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin", "children": [)";
  // Starts at 3 because Robot is level 1 and Skin level 2: 10,000 levels need 9,998 nodes here.
  // The loop that closes them must run just as often, or the JSON does not balance.
  for (int level = 3; level <= levels; ++level) {
    text += R"({"type": 50, "properties": [{"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}], "children": [)";
  }
  for (int level = 3; level <= levels; ++level) text += "]}";
  text += R"(]}, {"type": "material", "name": "Nested", "children": [{"type": 50, "name": "Props", "properties": [)";
  // One level is left for the attributes' own properties, which the host adds.
  for (int level = 1; level < levels - 1; ++level) {
    text += R"({"name": "C", "type": "boolCategory", "properties": [)";
  }
  text += R"({"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.5}, {"name": "A", "type": "attributes"})";
  for (int level = 1; level < levels - 1; ++level) text += "]}";
  text += R"(]}]}]}, {"type": "container", "name": "Box", "children": [)";
  // Box is level 1, so the lights begin at level 2.
  for (int level = 2; level <= levels; ++level) text += R"({"type": "light", "children": [)";
  for (int level = 2; level <= levels; ++level) text += "]}";
  text += "]}]}}";
  return text;
}

// Follows first children in a loop, not by recursion, so depth costs no stack. A node without
// children is returned itself.
HTreeObject* LastOfChain(HHashObject* node) {
  while (HHashObject* child = node->GetChild()) node = child;
  return static_cast<HTreeObject*>(node);
}

// Goes down through the first property while it is a boolCategory. At the bottom the first
// property is the marker, so the holder of the marker, percentage and attributes is returned.
HTreeObject* Innermost(HTreeObject* holder) {
  while (HTreeObject* first = holder->GetPropertyAt(0)) {
    if (first->GetObjectType() != property::kBoolCategory) return holder;
    holder = first;
  }
  return holder;
}

TEST(LargeScenes, TenThousandLevelsFromAFile) {
  constexpr int kLevels = 10000;
  const std::string path = testing::TempDir() + "passes_deep_chain.json";
  {
    // The block closes the stream, so the whole text is on disk before the scene is loaded.
    std::ofstream out(path, std::ios::binary);
    out << DeepChainDocument(kLevels);
  }
  auto scene = scenefile::LoadSceneFile(path);
  std::remove(path.c_str());

  Farthest farthest;
  farthest.light = LastOfChain(NodeNamed(*scene, "Box"));
  HTreeObject* props = NodeNamed(*scene, "Props");
  ASSERT_NE(props, nullptr);
  HTreeObject* inner = Innermost(props);
  farthest.percentage = inner->GetPropertyAt(1);
  farthest.attributes = inner->GetPropertyAt(2);
  RunEveryPass(scene->Chor(), farthest);
  // The percentage at the end of the Skin chain is never put back to 0.5, so 0 shows that the
  // passes reached this second deep branch too.
  EXPECT_EQ(Number(LastOfChain(NodeNamed(*scene, "Skin"))->GetPropertyAt(1)), 0.0);
}

TEST(LargeScenes, HundredThousandLevelsBuiltInMemory) {
  constexpr int kLevels = 100000;
  Scene scene;
  HTreeObject* model = scene.AddNode(scene.Chor(), node::kModel, "Robot");
  HTreeObject* chain = scene.AddNode(model, node::kMaterial, "Skin");
  HTreeObject* lights = scene.AddNode(scene.Chor(), node::kContainer, "Box");
  HTreeObject* nested = scene.AddNode(scene.AddNode(model, node::kMaterial, "Nested"), kOtherNode,
                                      "Props");
  HTreeObject* lastChainPercentage = nullptr;
  // Every turn makes three chains one level deeper: material nodes, lights and nested properties.
  for (int level = 0; level < kLevels; ++level) {
    chain = scene.AddNode(chain, kOtherNode, nullptr);
    lastChainPercentage = AddClipPercentage(scene, chain);
    lights = scene.AddNode(lights, node::kLight, nullptr);
    nested = scene.AddProperty(nested, property::kBoolCategory, "C");
  }
  Farthest farthest;
  farthest.light = lights;
  // Added only after the loop, so that both land on the innermost property.
  farthest.percentage = AddClipPercentage(scene, nested);
  farthest.attributes = scene.AddProperty(nested, property::kAttributes, "A");
  scene.Complete();
  RunEveryPass(scene.Chor(), farthest);
  EXPECT_EQ(Number(lastChainPercentage), 0.0);
}

// A camera with a long name and thousands of properties of other types: a pass takes the
// full name only of a property whose type can match, so the copies do not grow with the
// number of properties times the name's length.
struct CameraPassCase {
  const char* name;
  Builder builder;
  int64_t fullNames;  // RenderOptions, then ShowShadows (and Dof for depth of field)
};

void PrintTo(const CameraPassCase& passCase, std::ostream* out) { *out << passCase.name; }

class CameraFullNames : public testing::TestWithParam<CameraPassCase> {};

TEST_P(CameraFullNames, AreTakenOnlyForPropertiesOfAMatchingType) {
  constexpr int kOtherProperties = 5000;
  const std::string cameraName(4096, 'C');
  Scene scene;
  HTreeObject* camera = scene.AddNode(scene.Chor(), node::kCamera, cameraName.c_str());
  for (int i = 0; i < kOtherProperties; ++i) scene.AddProperty(camera, property::kFloat, "F");
  HTreeObject* options = scene.AddProperty(camera, property::kRenderOptions, "RenderOptions");
  for (int i = 0; i < kOtherProperties; ++i) scene.AddProperty(options, property::kFloat, "F");
  HTreeObject* showShadows = scene.AddProperty(options, property::kBool, "ShowShadows");
  // Switched on so that the 0 expected afterwards must come from the pass.
  Scene::SetNumber(showShadows, 1);
  HTreeObject* dof = scene.AddProperty(options, property::kBoolCategory, "Dof");
  scene.Complete();

  // The counter keeps running, so only the difference across the pass counts. Taking the name of
  // each of the 10,000 float properties would push it far past the expected 2 or 3.
  const int64_t before = minihost::Counters().fullNames;
  EXPECT_EQ(GetParam().builder(scene.Chor()), 1);
  EXPECT_EQ(minihost::Counters().fullNames - before, GetParam().fullNames);
  EXPECT_EQ(Number(showShadows), 0.0);
  // Both passes switch ShowShadows off, but only depth of field sets Dof; after the diffuse pass
  // it must still be 0.
  EXPECT_EQ(Number(dof), GetParam().builder == &plyforge::BuildDepthOfFieldPass ? 1.0 : 0.0);
}

const CameraPassCase kCameraPasses[] = {
    {"DiffuseShading", &plyforge::BuildDiffuseShadingPass, 2},
    {"DepthOfField", &plyforge::BuildDepthOfFieldPass, 3},
};

INSTANTIATE_TEST_SUITE_P(Passes, CameraFullNames, testing::ValuesIn(kCameraPasses),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace passes_test

// Collecting the inventory: which objects become entries, in which order, and what a
// fresh entry holds.
#include <gtest/gtest.h>

#include <string>

#include "minihost/host_faults.h"
#include "shading_fixture.h"
#include "usershading/material_entries.h"
#include "usershading/scene_inventory.h"

namespace usershading_test {
namespace {

using plyforge::CollectSceneInventory;
using plyforge::ShadingInventory;

std::string NameOf(const HHashObject* object) {
  if (object == nullptr) return "<none>";
  const char* name = object->GetName();
  return name != nullptr ? name : "<null>";
}

std::string DescribeMaterials(const std::vector<plyforge::MaterialEntry>& materials,
                              int32_t count) {
  std::string text;
  // The count is written only when it differs from the array's size, so a mismatch breaks the
  // comparison while the expected texts need not mention counts.
  if (count != static_cast<int32_t>(materials.size())) text += "<count " + std::to_string(count) + ">";
  for (const plyforge::MaterialEntry& entry : materials) {
    if (!text.empty()) text += " ";
    text += NameOf(entry.owner) + "/";
    text += entry.isClip ? NameOf(entry.clipProperty) + " clip" : NameOf(entry.attributes);
  }
  return text;
}

// One line per model: "Model: clips [Clip:kind ...] groups [Group(materials) ...]
// materials [Owner/Property ...]", a clip entry's property followed by "clip".
std::string Describe(const ShadingInventory& inventory) {
  std::string text;
  // The same device as for the materials: counts appear in the text only when they disagree with
  // the arrays.
  if (inventory.modelCount != static_cast<int32_t>(inventory.models.size())) {
    text += "<model count " + std::to_string(inventory.modelCount) + ">\n";
  }
  for (const plyforge::ModelEntry& model : inventory.models) {
    text += NameOf(model.model) + ": clips [";
    if (model.decalClipCount != static_cast<int32_t>(model.decalClips.size())) text += "<count>";
    for (size_t i = 0; i < model.decalClips.size(); ++i) {
      const plyforge::DecalClipEntry& clip = model.decalClips[i];
      if (i > 0) text += " ";
      text += NameOf(clip.clip) + ":" + std::to_string(clip.kind);
    }
    text += "] groups [";
    if (model.groupCount != static_cast<int32_t>(model.groups.size())) text += "<count>";
    for (size_t i = 0; i < model.groups.size(); ++i) {
      const plyforge::GroupEntry& group = model.groups[i];
      if (i > 0) text += " ";
      // The brackets are written even for a group without materials, so Leg appears as "Leg()" and
      // can't be mistaken for a group that was left out.
      text += NameOf(group.group) + "(" + DescribeMaterials(group.materials, group.materialCount) +
              ")";
    }
    text += "] materials [" + DescribeMaterials(model.materials, model.materialCount) + "]\n";
  }
  return text;
}

struct InventoryCase {
  const char* name;
  const char* children;
  const char* expected;
};

void PrintTo(const InventoryCase& c, std::ostream* out) { *out << c.name; }

class CollectionCase : public ::testing::TestWithParam<InventoryCase> {};

TEST_P(CollectionCase, GivesTheseEntries) {
  const InventoryCase& c = GetParam();
  auto scene = LoadChor(c.children);
  ShadingInventory inventory;
  // The result is 1 for each case in the table, a scene without models included, so it says
  // nothing about how much was found.
  EXPECT_EQ(CollectSceneInventory(inventory, scene->Chor()), 1);
  EXPECT_EQ(Describe(inventory), c.expected);
}

// Only direct children of the choreography count as models, and only direct material children of a
// model or group that have a child of their own count as material nodes. Entries come from the
// property lists below such a node, not from its own list, and carry that node as owner. A
// percentage counts only after a marker in the same list: in P0, M, P2, X, P4 the entries are P2
// and P4. Lists nested inside a property are not entered, so a marker in there opens nothing
// outside.
const InventoryCase kCollectionCases[] = {
    {"NoModels", R"([{"type": "light", "name": "Key"}])", ""},
    {"ModelsInChoreographyOrderNotDeeperOnes",
     R"([{"type": "model", "name": "A"},
         {"type": "container", "name": "Box", "children": [{"type": "model", "name": "Inner"}]},
         {"type": "model", "name": "B"}])",
     "A: clips [] groups [] materials []\nB: clips [] groups [] materials []\n"},
    {"DecalClipsNumberedAcrossDecalsSkippingOneWithoutClips",
     R"([{"type": "model", "name": "Robot", "decals": [
          {"name": "Front", "clips": [{"name": "C1"},
                                      {"name": "C2", "properties": [{"name": "Kind", "value": 3}]}]},
          {"name": "Bare"},
          {"name": "Empty", "clips": []},
          {"name": "Back", "clips": [{"name": "C3"}]}]}])",
     "Robot: clips [C1:0 C2:3 C3:0] groups [] materials []\n"},
    {"ClipPercentagesOnlyAfterTheMarker",
     R"([{"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin",
          "children": [{"type": "material", "name": "Coat", "properties": [
            {"name": "P0", "type": "percent"}, {"name": "M", "type": "marker"},
            {"name": "P2", "type": "percent"}, {"name": "X", "type": "float"},
            {"name": "P4", "type": "percent"}]}]}]}])",
     "Robot: clips [] groups [] materials [Skin/P2 clip Skin/P4 clip]\n"},
    {"AttributesAndClipsInListOrder",
     R"([{"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin",
          "children": [{"type": "material", "name": "Coat", "properties": [
            {"name": "M", "type": "marker"}, {"name": "P1", "type": "percent"},
            {"name": "Gloss", "type": "attributes"}, {"name": "P3", "type": "percent"}]}]}]}])",
     "Robot: clips [] groups [] materials [Skin/P1 clip Skin/Gloss Skin/P3 clip]\n"},
    {"NothingInsideANestedListNorTheMaterialNodesOwnList",
     R"([{"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin",
          "properties": [{"name": "Own", "type": "attributes"}],
          "children": [{"type": "material", "name": "Coat", "properties": [
            {"name": "Nested", "type": "boolCategory", "properties": [
              {"name": "Hidden", "type": "attributes"}, {"name": "M", "type": "marker"},
              {"name": "HiddenClip", "type": "percent"}]},
            {"name": "Outer", "type": "percent"}]}]}]}])",
     "Robot: clips [] groups [] materials []\n"},
    {"MarkerDoesNotReachAnotherNodesList",
     R"([{"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin",
          "children": [{"type": "material", "name": "Coat", "properties": [{"name": "M", "type": "marker"}]},
                       {"type": "material", "name": "Lining", "properties": [{"name": "P", "type": "percent"}]}]}]}])",
     "Robot: clips [] groups [] materials []\n"},
    {"NodeThenItsSubtreeThenItsSiblings",
     R"([{"type": "model", "name": "Robot", "children": [{"type": "material", "name": "Skin",
          "children": [
            {"type": "material", "name": "A", "properties": [{"name": "A1", "type": "attributes"}],
             "children": [{"type": "material", "name": "AA", "properties": [{"name": "A2", "type": "attributes"}]}]},
            {"type": "material", "name": "B", "properties": [{"name": "B1", "type": "attributes"}]}]}]}])",
     "Robot: clips [] groups [] materials [Skin/A1 Skin/A2 Skin/B1]\n"},
    {"OnlyMaterialChildrenWithAFirstChildOfTheModel",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "container", "name": "Box", "children": [{"type": "material", "name": "Deep",
            "children": [{"type": "material", "name": "X", "properties": [{"name": "DeepGloss", "type": "attributes"}]}]}]},
          {"type": "material", "name": "Leaf", "properties": [{"name": "LeafGloss", "type": "attributes"}]},
          {"type": "material", "name": "Skin", "children": [
            {"type": "material", "name": "Coat", "properties": [{"name": "Gloss", "type": "attributes"}]}]}]}])",
     "Robot: clips [] groups [] materials [Skin/Gloss]\n"},
    {"MaterialNodesFollowEachOther",
     R"([{"type": "model", "name": "Robot", "children": [
          {"type": "material", "name": "Skin", "children": [
            {"type": "material", "name": "Coat", "properties": [{"name": "Gloss", "type": "attributes"}]}]},
          {"type": "material", "name": "Eyes", "children": [
            {"type": "material", "name": "Iris", "properties": [{"name": "Shine", "type": "attributes"}]}]}]}])",
     "Robot: clips [] groups [] materials [Skin/Gloss Eyes/Shine]\n"},
    {"GroupsWithAndWithoutMaterials",
     R"([{"type": "model", "name": "Robot", "groups": [
          {"name": "Arm", "children": [{"type": "material", "name": "Paint", "children": [
            {"type": "material", "name": "Coat", "properties": [
              {"name": "Gloss", "type": "attributes"}, {"name": "M", "type": "marker"},
              {"name": "P", "type": "percent"}]}]}]},
          {"name": "Leg"}]}])",
     "Robot: clips [] groups [Arm(Paint/Gloss Paint/P clip) Leg()] materials []\n"},
};

// The case names become part of the test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Inventory, CollectionCase, ::testing::ValuesIn(kCollectionCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The percentages are 0.7 and 0.3 on purpose: a fresh entry holds 0, so a value copied from the
// scene would show. Coat2 has two attributes and a clip after its marker, which gives Skin three
// entries, and the group and the decal add one record of each other kind.
constexpr const char* kEveryKindOfRecord = R"([{"type": "model", "name": "Robot",
  "decals": [{"name": "Front", "clips": [{"name": "Logo", "properties": [{"name": "Percent", "value": 0.7}]}]}],
  "groups": [{"name": "Arm", "children": [{"type": "material", "name": "Paint", "children": [
    {"type": "material", "name": "Coat", "properties": [{"name": "ArmGloss", "type": "attributes"}]}]}]}],
  "children": [{"type": "material", "name": "Skin", "children": [
    {"type": "material", "name": "Coat2", "properties": [
      {"name": "Gloss", "type": "attributes"}, {"name": "Matte", "type": "attributes"},
      {"name": "M", "type": "marker"}, {"name": "P", "type": "percent", "value": 0.3}]}]}]}])";

void ExpectFresh(const plyforge::SurfaceSettings& surface, const std::string& where) {
  // The same checks run for several entries, and the trace adds to a failure which of them it was
  // about.
  SCOPED_TRACE(where);
  EXPECT_EQ(surface.diffuseColor, kNewColor);
  EXPECT_EQ(surface.ambienceColor, kNewColor);
  EXPECT_EQ(surface.specularColor, kNewColor);
  // One combined check for the seven switches: it fails when at least one is on, without telling
  // which.
  EXPECT_FALSE(surface.applyDiffuseColor || surface.applyAmbienceColor ||
               surface.applyAmbienceIntensity || surface.applySpecularColor ||
               surface.applySpecularIntensity || surface.applySpecularSize ||
               surface.applyReflectionIntensity);
}

TEST(Inventory, FreshEntriesHaveNewColoursAndNoFlags) {
  auto scene = LoadChor(kEveryKindOfRecord);
  ShadingInventory inventory;
  CollectSceneInventory(inventory, scene->Chor());
  // The sizes are asserted, not merely expected, since indexing a vector that turned out too short
  // would be undefined behaviour.
  ASSERT_EQ(inventory.models.size(), 1u);
  const plyforge::ModelEntry& model = inventory.models[0];
  ExpectFresh(model.surface, "model");
  // The entry holds the host's own object and not a copy, so it is of use only while the scene
  // exists. ByFullName gives the general node type, hence the cast to reach GetAttr.
  EXPECT_EQ(model.attributes, static_cast<HModel*>(ByFullName(*scene, "Robot"))->GetAttr());
  ASSERT_EQ(model.groups.size(), 1u);
  ExpectFresh(model.groups[0].surface, "group");
  ASSERT_EQ(model.groups[0].materials.size(), 1u);
  ExpectFresh(model.groups[0].materials[0].surface, "group material");
  ASSERT_EQ(model.materials.size(), 3u);
  ExpectFresh(model.materials[0].surface, "material");
  ExpectFresh(model.materials[1].surface, "material");
  // Third because the entries follow the property list: Gloss, Matte, then P after the marker.
  const plyforge::MaterialEntry& clipEntry = model.materials[2];
  EXPECT_TRUE(clipEntry.isClip);
  EXPECT_EQ(clipEntry.clipPercent, 0.0f);
  EXPECT_FALSE(clipEntry.applyClipPercent);
  // Checks identity, not the name: the entry must point at the very property that applying will
  // later write to.
  EXPECT_EQ(clipEntry.clipProperty, ByFullName(*scene, "Coat2.P"));
  ASSERT_EQ(model.decalClips.size(), 1u);
  const plyforge::DecalClipEntry& clip = model.decalClips[0];
  EXPECT_EQ(clip.percent, 0.0f);
  EXPECT_FALSE(clip.applyPercent);
  EXPECT_EQ(clip.percentProperty, ByFullName(*scene, "Logo.Percent"));
}

// The owner is Skin, the material node directly below the model, and not Coat2, whose list holds
// both properties. Entries can therefore share an owner, and only the attributes pointer tells
// them apart.
TEST(Inventory, TwoAttributesBelowOneMaterialNodeShareTheOwner) {
  auto scene = LoadChor(kEveryKindOfRecord);
  ShadingInventory inventory;
  CollectSceneInventory(inventory, scene->Chor());
  const auto& materials = inventory.models.at(0).materials;
  ASSERT_EQ(materials.size(), 3u);
  HTreeObject* skin = ByFullName(*scene, "Skin");
  EXPECT_EQ(materials[0].owner, skin);
  EXPECT_EQ(materials[1].owner, skin);
  EXPECT_EQ(materials[0].attributes, ByFullName(*scene, "Coat2.Gloss"));
  EXPECT_EQ(materials[1].attributes, ByFullName(*scene, "Coat2.Matte"));
}

TEST(Inventory, CollectingAgainReplacesTheEntries) {
  auto scene = LoadChor(kEveryKindOfRecord);
  ShadingInventory inventory;
  // A value other than the default, set before collecting, to show that the collection replaces
  // the models but leaves the rest of the inventory's settings alone.
  inventory.passKind = 4;
  CollectSceneInventory(inventory, scene->Chor());
  CollectSceneInventory(inventory, scene->Chor());
  EXPECT_EQ(inventory.modelCount, 1);
  // Still one after two collections: the second must start from an empty array, or Robot would be
  // listed twice.
  EXPECT_EQ(inventory.models.size(), 1u);
  EXPECT_EQ(inventory.passKind, 4);
}

TEST(Inventory, FreeingReleasesTheArraysAndKeepsTheCounts) {
  auto scene = LoadChor(kEveryKindOfRecord);
  ShadingInventory inventory;
  CollectSceneInventory(inventory, scene->Chor());
  plyforge::FreeSceneInventory(inventory);
  EXPECT_TRUE(inventory.models.empty());
  // Clearing a vector keeps its memory, so an empty array alone would not prove the release; the
  // capacity has to be 0 as well.
  EXPECT_EQ(inventory.models.capacity(), 0u);
  // The count outlives the array, so after freeing it must not be used as a bound for indexing
  // models.
  EXPECT_EQ(inventory.modelCount, 1);
}

// A chain of material nodes far deeper than any call stack would allow per level.
TEST(Inventory, DeepMaterialSubtreesAreWalkedWithoutRecursion) {
  constexpr int kDepth = 9000;
  minihost::Scene scene;
  HTreeObject* model = scene.AddNode(scene.Chor(), minihost::node_type::kModel, "Robot");
  // The owner of the entries to come. It has no attributes property itself, so it adds nothing to
  // the count.
  HTreeObject* node = scene.AddNode(model, minihost::node_type::kMaterial, "Skin");
  for (int level = 0; level < kDepth; ++level) {
    // The new node becomes the parent of the next, which makes a single chain 9000 levels deep and
    // not 9000 siblings.
    node = scene.AddNode(node, minihost::node_type::kMaterial, "Layer");
    scene.AddProperty(node, minihost::property_type::kAttributes, "Gloss");
  }
  // The scene is built by hand and not loaded from text, so it is completed here, after the last
  // node and before anything reads it.
  scene.Complete();
  ShadingInventory inventory;
  CollectSceneInventory(inventory, scene.Chor());
  ASSERT_EQ(inventory.models.size(), 1u);
  // One Gloss on each layer gives one entry per level. The count and the array are checked
  // separately because counting and collecting are separate walks, and either could stop early.
  EXPECT_EQ(inventory.models[0].materialCount, kDepth);
  EXPECT_EQ(inventory.models[0].materials.size(), static_cast<size_t>(kDepth));
}

TEST(MaterialEntries, CollectingStartsAtTheFillPositionAndStopsAtTheArraysEnd) {
  auto scene = LoadChor(kEveryKindOfRecord);
  HHashObject* skin = ByFullName(*scene, "Skin");
  // Starts at 5 to show that counting adds to what it is given: the three entries below Skin make
  // 8. That lets a caller sum several nodes into one counter.
  int32_t counter = 5;
  plyforge::CountMaterialEntries(skin->GetChild(), counter);
  EXPECT_EQ(counter, 8);

  // Three slots filled from slot 1 leave room for two of the three entries. Gloss and Matte go
  // into slots 1 and 2, and the clip entry for P has no slot and is not written.
  std::vector<plyforge::MaterialEntry> destination(3);
  int32_t fillPosition = 1;
  plyforge::CollectMaterialEntries(skin, skin->GetChild(), destination, fillPosition);
  // The position moves on for the entry that did not fit as well, from 1 to 4, so afterwards it
  // can lie beyond the array's end and must not be used as an index unchecked.
  EXPECT_EQ(fillPosition, 4);
  // The slot before the fill position is left as it was, which keeps the entries an earlier node
  // has put there.
  EXPECT_EQ(destination[0].owner, nullptr);
  EXPECT_EQ(destination[1].attributes, ByFullName(*scene, "Coat2.Gloss"));
  EXPECT_EQ(destination[2].attributes, ByFullName(*scene, "Coat2.Matte"));
}

class InventoryWithHostFaults : public ::testing::Test {
 protected:
  // The null getters stay in force beyond the test that set them, so they are undone here even
  // when an assertion has ended the test early.
  void TearDown() override { minihost::ResetFaults(); }
};

TEST_F(InventoryWithHostFaults, MissingGettersLeaveNullsAndKindZero) {
  auto scene = LoadChor(kEveryKindOfRecord);
  minihost::SetNullGetter(minihost::NullGetter::kAttr, true);
  minihost::SetNullGetter(minihost::NullGetter::kClipKind, true);
  minihost::SetNullGetter(minihost::NullGetter::kClipPercent, true);
  ShadingInventory inventory;
  // Missing getters do not make the collection fail: the result is still 1 and the entries are
  // still made, with nulls that whoever applies them has to check for.
  EXPECT_EQ(CollectSceneInventory(inventory, scene->Chor()), 1);
  const plyforge::ModelEntry& model = inventory.models.at(0);
  EXPECT_EQ(model.attributes, nullptr);
  EXPECT_EQ(model.groups.at(0).attributes, nullptr);
  // A clip whose kind can't be read looks the same as one of kind 0, so it is treated as one
  // wherever kinds are told apart.
  EXPECT_EQ(model.decalClips.at(0).kind, 0u);
  EXPECT_EQ(model.decalClips.at(0).percentProperty, nullptr);
  // Material entries come from property lists, not from the getter that gives null here, so the
  // three below Skin are still found.
  EXPECT_EQ(model.materials.size(), 3u);
}

}  // namespace
}  // namespace usershading_test

// Marking and applying: a scene, what the user does in dialog 2003, and every watched
// value the scene ends with; a value a case does not name must keep its old value.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "minihost/host_faults.h"
#include "shading_fixture.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"

namespace usershading_test {
namespace {

using plyforge::ShadingInventory;

// Scope 4 lists, from 0: Robot, Material Skin, Material Skin Clip, Group Arm,
// Material Paint, Material Paint Clip, Decal Logo, Decal Stripe (kind 1), Box.
constexpr const char* kScene = R"([
  {"type": "model", "name": "Robot",
   "decals": [{"name": "Front", "clips": [
     {"name": "Logo", "properties": [{"name": "Percent", "value": 0.9}]},
     {"name": "Stripe", "properties": [{"name": "Kind", "value": 1}, {"name": "Percent", "value": 0.9}]}]}],
   "groups": [{"name": "Arm", "children": [{"type": "material", "name": "Paint", "children": [
     {"type": "material", "name": "ArmCoat", "properties": [
       {"name": "ArmGloss", "type": "attributes"}, {"name": "M", "type": "marker"},
       {"name": "ArmClip", "type": "percent", "value": 0.9}]}]}]}],
   "children": [{"type": "material", "name": "Skin", "children": [
     {"type": "material", "name": "Coat", "properties": [
       {"name": "Gloss", "type": "attributes"}, {"name": "M", "type": "marker"},
       {"name": "SkinClip", "type": "percent", "value": 0.9}]}]}]},
  {"type": "model", "name": "Box"}])";

const std::vector<std::string> kSurfaces{"Robot.Attributes", "Arm.Attributes", "Coat.Gloss",
                                         "ArmCoat.ArmGloss", "Box.Attributes"};
const std::vector<std::string> kPercentages{"Logo.Percent", "Stripe.Percent", "Coat.SkinClip",
                                            "ArmCoat.ArmClip"};

// Every watched property with the value the scene starts with.
std::map<std::string, Value> StartingValues() {
  // Covers 54 values: three colours and seven amounts on each of five surfaces, and four
  // percentages. DiffuseFallOff, Transparency and Roughness are changed by no case; they are
  // watched to show that they stay as they were.
  std::map<std::string, Value> values;
  for (const std::string& surface : kSurfaces) {
    for (const char* color : {"DiffuseColor", "AmbianceColor", "SpecularColor"}) {
      values[surface + "." + color] = kHostWhite;
    }
    for (const char* amount : {"Ambiance", "SpecularIntensity", "SpecularSize", "Reflectivity",
                               "DiffuseFallOff", "Transparency", "Roughness"}) {
      values[surface + "." + amount] = 0.0;
    }
  }
  for (const std::string& percentage : kPercentages) {
    // The value is compared as a double, and 0.9f widened to double is about 0.89999998, so a
    // plain 0.9 would not be equal.
    values[percentage] = static_cast<double>(0.9f);
  }
  return values;
}

// The changes are the whole expected effect: a watched property left out of them must keep its
// starting value, and their number is also the number of stores expected.
struct ApplyCase {
  const char* name;
  const char* actions;  // in dialog 2003, before OK
  std::vector<Expect> changes;
};

void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class MarkAndApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(MarkAndApply, ForcesExactlyTheMarkedSettings) {
  const ApplyCase& c = GetParam();
  auto scene = LoadChor(kScene);
  ShadingInventory inventory;
  // The counter runs on from whatever was stored before, the loading of the scene included, so
  // only the difference over the run is compared.
  const int64_t storedBefore = minihost::Counters().stored;
  const DialogRun run = RunUserShading(*scene, inventory, std::string(c.actions) + "key enter\n");
  // Both checks stop the test, since after a failed script or a dialog closed without OK the
  // property values would only add misleading failures.
  ASSERT_EQ(FailureText(run), "");
  ASSERT_EQ(run.result, IDOK);

  std::map<std::string, Value> expected = StartingValues();
  for (const Expect& change : c.changes) {
    // Without this check a misspelt name would be added to the map by operator[] and turn up later
    // as a missing property, far from the case that holds the mistake.
    ASSERT_TRUE(expected.count(change.fullName)) << change.fullName << " is not watched";
    expected[change.fullName] = change.value;
  }
  std::vector<Expect> expects;
  for (const auto& [fullName, value] : expected) expects.push_back({fullName, value});
  ExpectValues(*scene, expects);
  // One store per changed value: nothing else was touched, not even with its old value.
  EXPECT_EQ(minihost::Counters().stored - storedBefore, static_cast<int64_t>(c.changes.size()));
}

// The bytes of #102030 in decimal. The fourth is 0 because a chosen colour is stored that way,
// unlike the 255 of the host's white and of a new ColorBuf.
constexpr ColorBuf kChosen{16, 32, 48, 0};

std::vector<Expect> OnEverySurface(const char* setting, Value value) {
  std::vector<Expect> expects;
  for (const std::string& surface : kSurfaces) expects.push_back({surface + "." + setting, value});
  return expects;
}

const ApplyCase kApplyCases[] = {
    {"AllWithOnlyDiffuseColour", "click 2005\ncolor ok #102030\nclick 2006\n",
     OnEverySurface("DiffuseColor", kChosen)},
    {"ModelsWithEveryLineSelected",
     "click 2005\ncolor ok #102030\nclick 2006\nclick 2018\ntype 2019 50\nclick 2020\n"
     "click 2001\nselect-all\n",
     {{"Robot.Attributes.DiffuseColor", kChosen}, {"Box.Attributes.DiffuseColor", kChosen}}},
    {"NoLineSelected",
     "click 2005\nclick 2008\ntype 2013 50\nclick 2018\ntype 2019 50\nclick 2020\nclick 2004\n",
     {}},
    {"GroupLineOnly", "click 2008\ntype 2013 50\nclick 2002\nselect \"Group    Arm\"\n",
     {{"Arm.Attributes.Ambiance", 0.5}}},
    {"MaterialLineOnly", "click 2005\ncolor ok #102030\nclick 2006\nclick 2004\nselect-index 1\n",
     {{"Coat.Gloss.DiffuseColor", kChosen}}},
    {"DecalKindZeroWithoutAllTypes", "click 2018\ntype 2019 50\n",
     {{"Logo.Percent", 0.5}, {"Coat.SkinClip", 0.5}, {"ArmCoat.ArmClip", 0.5}}},
    {"DecalEveryKindWithAllTypes", "click 2018\ntype 2019 50\nclick 2020\n",
     {{"Logo.Percent", 0.5}, {"Stripe.Percent", 0.5}, {"Coat.SkinClip", 0.5},
      {"ArmCoat.ArmClip", 0.5}}},
    {"SelectedDecalLinesWithoutAllTypes",
     "click 2018\ntype 2019 50\nclick 2003\nselect \"Decal    Logo\"\nselect \"Decal    Stripe\"\n",
     {{"Logo.Percent", 0.5}}},
    {"SelectedDecalLinesWithAllTypes",
     "click 2018\ntype 2019 50\nclick 2020\nclick 2003\nselect \"Decal    Logo\"\n"
     "select \"Decal    Stripe\"\n",
     {{"Logo.Percent", 0.5}, {"Stripe.Percent", 0.5}}},
    {"ClipEntryAmongMaterials", "click 2018\ntype 2019 25\nclick 2004\nselect-index 2\n",
     {{"Coat.SkinClip", 0.25}}},
    {"GroupMaterialClipWithoutItsGroup", "click 2018\ntype 2019 25\nclick 2004\nselect-index 5\n",
     {{"ArmCoat.ArmClip", 0.25}}},
    {"ChosenColourKeepsItsBytesWithFourthZero",
     "click 2009\ncolor ok #FF8000\nclick 2014\nclick 2001\nselect Robot\n",
     {{"Robot.Attributes.SpecularColor", ColorBuf{255, 128, 0, 0}}}},
    {"ColourNeverChosenIsBlack", "click 2007\nclick 2001\nselect Box\n",
     {{"Box.Attributes.AmbianceColor", ColorBuf{0, 0, 0, 0}}}},
    {"NumbersAreDividedByHundred",
     "click 2008\ntype 2013 50\nclick 2010\ntype 2015 7\nclick 2021\ntype 2022 1000\n"
     "click 2011\ntype 2016 100\nclick 2001\nselect Box\n",
     {{"Box.Attributes.Ambiance", 0.5},
      {"Box.Attributes.SpecularIntensity", static_cast<double>(0.07f)},
      {"Box.Attributes.SpecularSize", 10.0},
      {"Box.Attributes.Reflectivity", 1.0}}},
    {"SwitchedOffValuesAreNotApplied",
     "click 2008\ntype 2013 50\nclick 2008\nclick 2010\ntype 2015 20\nclick 2001\nselect Box\n",
     {{"Box.Attributes.SpecularIntensity", static_cast<double>(0.2f)}}},
};

// GoogleTest puts the case's name into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(UserShading, MarkAndApply, ::testing::ValuesIn(kApplyCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(UserShading, AKeyedPropertyIsClearedBeforeTheStoreAndASingleKeyIsNot) {
  auto scene = LoadChor(R"([{"type": "model", "name": "Robot", "properties": [
    {"name": "Attributes", "properties": [
      {"name": "Ambiance", "keys": [[0, 0.2], [67500, 0.4]]},
      {"name": "SpecularIntensity", "keys": [[67500, 0.3]]}]}]}])");
  ShadingInventory inventory;
  const DialogRun run = RunUserShading(
      *scene, inventory, "click 2008\ntype 2013 50\nclick 2010\ntype 2015 50\nkey enter\n");
  ASSERT_EQ(FailureText(run), "");
  // Ambiance starts with two keys. Both must be gone, because a key left behind would go on giving
  // its own value at its own time.
  const auto ambianceKeys = minihost::KeysOf(ByFullName(*scene, "Robot.Attributes.Ambiance"));
  EXPECT_TRUE(ambianceKeys.empty());
  EXPECT_EQ(ValueAt0(*ByFullName(*scene, "Robot.Attributes.Ambiance")), Value(0.5));
  // SpecularIntensity starts with one key at tick 67500. It keeps that key and its time, and only
  // the number changes, from 0.3 to 0.5. As 0.5 is exact in float and double, no cast is needed to
  // compare it.
  const auto intensityKeys =
      minihost::KeysOf(ByFullName(*scene, "Robot.Attributes.SpecularIntensity"));
  ASSERT_EQ(intensityKeys.size(), 1u);
  EXPECT_EQ(intensityKeys[0].ticks, 67500);
  EXPECT_EQ(intensityKeys[0].number, 0.5);
}

class UserShadingWithHostFaults : public ::testing::Test {
 protected:
  // Null getters stay set until they are reset, and would otherwise reach tests that expect a
  // complete host.
  void TearDown() override { minihost::ResetFaults(); }
};

TEST_F(UserShadingWithHostFaults, MissingAttributesAndGettersAreSkipped) {
  auto scene = LoadChor(kScene);
  // With this getter giving null while collecting, the model and group entries hold null
  // attributes. Material entries still hold theirs, since those are found in property lists.
  minihost::SetNullGetter(minihost::NullGetter::kAttr, true);
  ShadingInventory inventory;
  plyforge::CollectSceneInventory(inventory, scene->Chor());
  // Works again from here on, but the entries keep the nulls they were collected with.
  minihost::SetNullGetter(minihost::NullGetter::kAttr, false);
  for (auto& model : inventory.models) {
    model.surface.applyDiffuseColor = true;
    // The flags are set by hand, as no dialog runs here. Clip entries are left out because they
    // stand for a percentage and not for a surface.
    for (auto& entry : model.materials) entry.surface.applyDiffuseColor = !entry.isClip;
  }
  // Covers the other way to fail: the material entries do have attributes, but the getters for the
  // settings inside them now give null. Together with the models' null attributes this leaves
  // nothing to store into, so the counter must stand still.
  minihost::SetNullGetter(minihost::NullGetter::kAttrMember, true);
  const int64_t storedBefore = minihost::Counters().stored;
  plyforge::ApplyUserShading(inventory, scene->Chor());
  EXPECT_EQ(minihost::Counters().stored, storedBefore);
}

}  // namespace
}  // namespace usershading_test

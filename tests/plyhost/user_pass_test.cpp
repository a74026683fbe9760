// run --pass user: the dialog 2003 options played through the dialog's own handlers,
// then saved. Each option set leaves its values on exactly the records it affects; a
// number the dialog refuses and a --select that matches no line stop with status 2; a
// language module lacking a control the dialog uses is the module's fault, status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

// Arm: group Hand, a decal with clips Paint (kind 0) and Bump (kind 1). Leg: nothing.
constexpr const char* kScene = R"({
  "format": "plyforge-scene", "version": 1,
  "chor": { "name": "Scene", "fileName": "scene.cho", "children": [
    { "type": "model", "name": "Arm",
      "decals": [ { "name": "Logo", "clips": [
        { "name": "Paint", "properties": [ { "name": "Kind", "value": 0 } ] },
        { "name": "Bump", "properties": [ { "name": "Kind", "value": 1 } ] } ] } ],
      "groups": [ { "name": "Hand" } ] },
    { "type": "model", "name": "Leg" }
  ] }
})";

// Plain pointers into a loaded scene, which owns the records; they must not be used after that
// scene is destroyed.
struct Records {
  HAttrProperty* arm;
  HAttrProperty* hand;
  HAttrProperty* leg;
  HFloatProperty* paint;
  HFloatProperty* bump;
};

// The indices follow the order in kScene: model 0 is Arm and 1 is Leg, Arm's group 0 is Hand, and
// its clips 0 and 1 are Paint and Bump. A record missing from the result makes at() throw, which
// fails the test instead of reading past the end.
Records RecordsOf(const minihost::Scene& scene) {
  const std::vector<HModel*> models = Models(scene);
  const std::vector<HDecalClip*> clips = DecalClips(*models.at(0));
  return {models.at(0)->GetAttr(), Groups(*models.at(0)).at(0)->GetAttr(), models.at(1)->GetAttr(),
          clips.at(0)->GetPercent(), clips.at(1)->GetPercent()};
}

// One row of the table: the options are added after "--pass user", and check looks at the records
// of the scene that the run wrote.
struct UserCase {
  const char* name;
  std::vector<std::string> options;
  std::function<void(const Records&)> check;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class UserPassTest : public PlyhostTest, public testing::WithParamInterface<UserCase> {
 protected:
  void SetUp() override { WriteFile("scene.json", kScene); }
};

TEST_P(UserPassTest, LeavesTheChosenValuesOnTheAffectedRecords) {
  std::vector<std::string> args = {"run", "scene.json", "--pass", "user"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const RunResult run = Run(args);
  ASSERT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // text after "stored " is left open here.
  EXPECT_EQ(run.err.rfind("plyhost: pass user; chor \"Scene_UserShading\"; file "
                          "\"scene_UserShading.cho\"; stored ",
                          0),
            0u)
      << run.err;
  // No -o is given, so the output name comes from the scene's name and the pass: scene.json
  // becomes scene_UserShading.json.
  EXPECT_NE(run.err.find("; views 1; trees 1; wrote \"scene_UserShading.json\"\n"),
            std::string::npos)
      << run.err;
  // The values are read back from the written file, so a value that the dialog set but the save
  // lost would fail too. The scene stays in a local variable because the records point into it.
  const std::unique_ptr<minihost::Scene> result = Load("scene_UserShading.json");
  GetParam().check(RecordsOf(*result));
}

// What a colour holds when no option set it. Its fourth component is 255, while the colours set
// through the dialog are expected back with 0 there.
constexpr ColorBuf kWhite{255, 255, 255, 255};

// The lambda at the end turns each name into part of a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    OptionSets, UserPassTest,
    testing::Values(
        UserCase{"DiffuseColourEverywhere",
                 {"--diffuse-color", "#FF8000"},
                 [](const Records& r) {
                   // Without --scope the option reaches both models and the group. The hex pairs
                   // FF, 80 and 00 give 255, 128 and 0, and the ambience colour, which was not
                   // passed, stays white.
                   for (HAttrProperty* attr : {r.arm, r.hand, r.leg}) {
                     EXPECT_EQ(attr->GetDiffuseColor()->GetValue(), (ColorBuf{255, 128, 0, 0}));
                     EXPECT_EQ(attr->GetAmbianceColor()->GetValue(), kWhite);
                   }
                 }},
        UserCase{"ColoursInEitherCase",
                 {"--ambience-color", "#00ff7F", "--specular-color", "#0000FF"},
                 [](const Records& r) {
                   // Upper and lower case digits may be mixed in one number: 00ff7F gives 0, 255
                   // and 127.
                   EXPECT_EQ(r.arm->GetAmbianceColor()->GetValue(), (ColorBuf{0, 255, 127, 0}));
                   EXPECT_EQ(r.leg->GetSpecularColor()->GetValue(), (ColorBuf{0, 0, 255, 0}));
                   EXPECT_EQ(r.arm->GetDiffuseColor()->GetValue(), kWhite);
                 }},
        UserCase{"IntensitiesInPercent",
                 {"--ambience-intensity", "20", "--specular-intensity", "050", "--specular-size",
                  "5", "--reflection-intensity", "1000"},
                 [](const Records& r) {
                   // Percentages are stored divided by 100, so 20 becomes 0.2 and 1000 becomes 10.
                   // The leading zero in "050" does not make it octal: that would be 40 and store
                   // 0.4 instead of 0.5.
                   EXPECT_FLOAT_EQ(r.hand->GetAmbiance()->GetValue(), 0.2f);
                   EXPECT_FLOAT_EQ(r.arm->GetSpecularIntensity()->GetValue(), 0.5f);
                   EXPECT_FLOAT_EQ(r.leg->GetSpecularSize()->GetValue(), 0.05f);
                   EXPECT_FLOAT_EQ(r.arm->GetReflectivity()->GetValue(), 10.0f);
                 }},
        UserCase{"DecalIntensityOnKindZeroClips",
                 {"--decal-intensity", "30"},
                 [](const Records& r) {
                   // Paint has Kind 0 and takes the 30 percent; Bump has Kind 1 and keeps its 1.0.
                   EXPECT_FLOAT_EQ(r.paint->GetValue(), 0.3f);
                   EXPECT_FLOAT_EQ(r.bump->GetValue(), 1.0f);
                 }},
        UserCase{"DecalIntensityOnAllTypes",
                 {"--decal-intensity", "30", "--all-decal-types"},
                 [](const Records& r) {
                   EXPECT_FLOAT_EQ(r.paint->GetValue(), 0.3f);
                   EXPECT_FLOAT_EQ(r.bump->GetValue(), 0.3f);
                 }},
        UserCase{"SelectedModelOnly",
                 {"--scope", "models", "--select", "Leg", "--ambience-intensity", "20"},
                 [](const Records& r) {
                   // Arm and its group Hand stay at 0, the value they have when nothing sets them.
                   EXPECT_FLOAT_EQ(r.leg->GetAmbiance()->GetValue(), 0.2f);
                   EXPECT_FLOAT_EQ(r.arm->GetAmbiance()->GetValue(), 0.0f);
                   EXPECT_FLOAT_EQ(r.hand->GetAmbiance()->GetValue(), 0.0f);
                 }},
        UserCase{"SelectedGroupLine",
                 {"--scope", "groups", "--select", "Group    Hand", "--specular-size", "40"},
                 [](const Records& r) {
                   // The text to select is the whole line as the list shows it, with the word
                   // Group and four spaces before the name. Arm, the model that holds the group,
                   // is left alone.
                   EXPECT_FLOAT_EQ(r.hand->GetSpecularSize()->GetValue(), 0.4f);
                   EXPECT_FLOAT_EQ(r.arm->GetSpecularSize()->GetValue(), 0.0f);
                 }},
        UserCase{"SelectAllInModelsScopeLeavesGroups",
                 {"--specular-size", "5", "--scope", "models", "--select-all"},
                 [](const Records& r) {
                   // The value comes before the scope and the selection on this command line and
                   // still applies to both models. Hand stays at 0 because a change to a model
                   // does not carry over to its groups.
                   EXPECT_FLOAT_EQ(r.arm->GetSpecularSize()->GetValue(), 0.05f);
                   EXPECT_FLOAT_EQ(r.leg->GetSpecularSize()->GetValue(), 0.05f);
                   EXPECT_FLOAT_EQ(r.hand->GetSpecularSize()->GetValue(), 0.0f);
                 }},
        UserCase{"SeveralSelects",
                 {"--scope", "decals", "--select", "Decal    Bump", "--select", "Arm",
                  "--decal-intensity", "10", "--all-decal-types", "--specular-size", "7"},
                 [](const Records& r) {
                   // Repeated --select options add up, and the decals scope lists the model Arm as
                   // well as the clips. Each selected line takes the value that suits it: Bump the
                   // decal intensity, Arm the specular size. Bump is of Kind 1, so it needs
                   // --all-decal-types; Paint was not selected and keeps 1.0 although its model
                   // was.
                   EXPECT_FLOAT_EQ(r.bump->GetValue(), 0.1f);
                   EXPECT_FLOAT_EQ(r.paint->GetValue(), 1.0f);
                   EXPECT_FLOAT_EQ(r.arm->GetSpecularSize()->GetValue(), 0.07f);
                   EXPECT_FLOAT_EQ(r.leg->GetSpecularSize()->GetValue(), 0.0f);
                 }},
        UserCase{
            "ScopeWithoutSelectionChangesNothing",
            {"--scope", "materials", "--specular-size", "5"},
            [](const Records& r) { EXPECT_FLOAT_EQ(r.arm->GetSpecularSize()->GetValue(), 0.0f); }}),
    [](const testing::TestParamInfo<UserCase>& param) { return std::string(param.param.name); });

// The same scene without a parameter, for runs that must stop before they write anything.
class UserPassRefusalTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", kScene); }
};

TEST_F(UserPassRefusalTest, NumberTheDialogRefusesStopsWithItsMessage) {
  // One above the limit; the table above has 1000 accepted for an intensity.
  const RunResult run = Run({"run", "scene.json", "--pass", "user", "--decal-intensity", "1001"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: dialog 2003: Please enter a number between 0 and 1000.\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

TEST_F(UserPassRefusalTest, LanguageModuleLackingAControlIsAFaultOfTheModuleNamedByItsDialog) {
  std::filesystem::copy_file(Module(), PathOf("plyforge.hxt"));
  // The run is given just the module's name and picks up this file beside it. Its dialog 2003 has
  // a single control, the OK button, so the message names 2013 as the control that is missing.
  WriteFile("plyforge.lng", R"({"format": "plyforge-resources", "version": 1, "dialogs": [
    {"id": 2003, "caption": "Benutzer", "width": 100, "height": 50,
     "font": {"name": "MS Sans Serif", "size": 8},
     "controls": [{"id": 1, "kind": "defPushButton", "caption": "OK", "rect": [0, 0, 10, 10]}]}]})");
  const RunResult run =
      Run({"run", "scene.json", "--pass", "user", "--module", "plyforge.hxt", "-o", "out.json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: dialog 2003: Dialog 2003 has no control 2013.\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "plyforge.hxt", "plyforge.lng"}));
}

TEST_F(UserPassRefusalTest, SelectMatchingNoLineNamesTheTextAndTheScope) {
  // Hand exists in the scene but is a group, so the models scope does not list it; the message
  // shows the lines that could have been chosen.
  const RunResult inModels =
      Run({"run", "scene.json", "--pass", "user", "--scope", "models", "--select", "Hand"});
  EXPECT_EQ(inModels.status, 2);
  EXPECT_EQ(inModels.err,
            "plyhost: --select \"Hand\": no line of the list in --scope models shows that text; "
            "the list shows 2 lines:\n    Arm\n    Leg\n");
  // With no --scope the scope is all, whose list is empty, so even the name of an existing model
  // matches nothing.
  const RunResult inAll = Run({"run", "scene.json", "--pass", "user", "--select", "Arm"});
  EXPECT_EQ(inAll.status, 2);
  EXPECT_EQ(inAll.err,
            "plyhost: --select \"Arm\": no line of the list in --scope all shows that text; the "
            "list is empty\n");
  // Checked once after both runs: neither left an output or a temporary file.
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

}  // namespace
}  // namespace plyhost_test

// The scene through the host interface: record layout, well-known properties and their
// getters, containers, the choreography's models, names, fault switches and launches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/app.h"
#include "minihost/host_faults.h"
#include "scenefile/scene_file.h"
#include "minihost/scene_object.h"
#include "ui/wnd.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::WithChildren;

#if defined(_WIN32)
// Replaces a value already set, as the other variant does. Here an empty value would remove the
// variable, while setenv would keep it as an empty one, so callers pass text.
void SetEnvironment(const char* name, const char* value) { _putenv_s(name, value); }
#else
// The final 1 makes setenv overwrite an existing value; with 0 a variable inherited from the shell
// would win over the test's.
void SetEnvironment(const char* name, const char* value) { ::setenv(name, value, 1); }
#endif

// Checked at compile time, so a host class that stops meeting the layout rule breaks the build
// here instead of misreading memory in the casts the tests below depend on.
static_assert(IsLaidOutAsRecord<HHashObject>() && IsLaidOutAsRecord<HTreeObject>() &&
              IsLaidOutAsRecord<HChor>() && IsLaidOutAsRecord<HModel>() && IsLaidOutAsRecord<HLight>() &&
              IsLaidOutAsRecord<HCamera>() && IsLaidOutAsRecord<HDecalContainer>() &&
              IsLaidOutAsRecord<HAttrProperty>() && IsLaidOutAsRecord<HFloatProperty>() &&
              IsLaidOutAsRecord<HBoolCategoryProperty>() && IsLaidOutAsRecord<HFileInfoProperty>());

// Holds what the tests share. Scenes are local to each test, but the fault switches are global to
// the process, so the fixture clears them after every test. Print-only mode and the main window
// are put back by the tests that set them.
class HostScene : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so a getter switched off by one test does not return null in
  // the next.
  void TearDown() override { ResetFaults(); }

  // The cast is unchecked and the result is null for an empty choreography, so callers load a
  // document with at least one child and cast further only to the type that document gives it.
  HTreeObject* First(const Scene& scene) { return static_cast<HTreeObject*>(scene.Chor()->GetChild()); }

  // Asks for positions 0, 1, 2 and so on until the first null, which marks the end of the list.
  // Each property must have a name, since a std::string cannot be built from a null pointer.
  std::vector<std::string> PropertyNames(const HTreeObject* holder) {
    std::vector<std::string> names;
    for (int i = 0; HTreeObject* p = holder->GetPropertyAt(i); ++i) names.emplace_back(p->GetName());
    return names;
  }
};

// Tests go from the common base pointer to a concrete host type with static_cast, which is only
// sound while the object and its record start at the same address.
TEST_F(HostScene, AHostPointerAndItsRecordShareAnAddress) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "light", "name": "Key"})"));
  HHashObject* child = scene->Chor()->GetChild();
  auto* light = static_cast<HLight*>(child);
  // Both sides become void* because the two types are unrelated; what is compared is the bare
  // address.
  EXPECT_EQ(static_cast<void*>(light), static_cast<void*>(&DataOf(child)));
  EXPECT_EQ(light->GetObjectType(), node_type::kLight);
  // The document gives the light no properties, so this 1 is the default.
  EXPECT_EQ(light->GetSpecular()->GetValue(), 1);
}

// Properties named in the document keep their places and values; only the missing well-known ones
// are added behind them, each with its default.
TEST_F(HostScene, MissingWellKnownPropertiesAreAppendedInOrderWithDefaults) {
  auto scene = scenefile::LoadScene(WithChildren(R"(
    {"type": "light", "properties": [{"name": "CastShadows", "value": 0}, {"name": "Extra", "type": "float"}]},
    {"type": "camera"},
    {"type": "model", "decals": [{"clips": [{}]}]})"));
  auto* light = static_cast<HLight*>(First(*scene));
  // CastShadows and Extra come from the document at positions 0 and 1, so Specular is the only one
  // appended, at position 2.
  EXPECT_EQ(PropertyNames(light), (std::vector<std::string>{"CastShadows", "Extra", "Specular"}));
  // The document's 0 stands; filling in defaults must not overwrite it.
  EXPECT_EQ(light->GetCastShadows()->GetValue(), 0);
  EXPECT_EQ(light->GetSpecular()->GetValue(), 1);
  EXPECT_EQ(light->GetSpecular()->GetObjectType(), property_type::kBool);

  auto* camera = static_cast<HCamera*>(light->GetSibling());
  EXPECT_EQ(PropertyNames(camera), (std::vector<std::string>{"BackGroundColor"}));
  EXPECT_EQ(camera->GetBackGroundColor()->GetValue(), (ColorBuf{0, 0, 0, 255}));

  auto* model = static_cast<HModel*>(camera->GetSibling());
  HAttrProperty* attr = model->GetAttr();
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(PropertyNames(attr),
            (std::vector<std::string>{"DiffuseColor", "AmbianceColor", "SpecularColor", "DiffuseFallOff", "Ambiance",
                                      "SpecularSize", "SpecularIntensity", "Roughness", "RoughnessScale",
                                      "Transparency", "Density", "Refraction", "Translucency", "Reflectivity",
                                      "ReflectivityFallOff", "Radiance", "Glow"}));
  EXPECT_EQ(attr->GetDiffuseColor()->GetValue(), (ColorBuf{255, 255, 255, 255}));
  EXPECT_EQ(attr->GetRadiance()->GetValue(), 0.0f);
  EXPECT_EQ(attr->GetGlow()->GetValue(), 0);

  // A clip is four steps below its model: decal container, decal, clip container, clip. The
  // document's clip is an empty object, so the kind and percent below are both defaults.
  HDecalClip* clip = model->GetChildDecalContainer()->GetChildDecal()->GetChildDecalClipContainer()->GetChildDecalClip();
  EXPECT_EQ(clip->GetKind()->GetValue(), 0u);
  EXPECT_EQ(clip->GetPercent()->GetValue(), 1.0f);
}

// The members depend on the property's type, not on its name or holder: here it is called Surface
// and sits on a material's child.
TEST_F(HostScene, AnAttributesPropertyAnywhereGetsItsMembers) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "material", "children": [
    {"type": 30, "properties": [{"name": "Surface", "type": "attributes", "properties": [{"name": "Glow", "value": true}]}]}]})"));
  auto* entry = static_cast<HTreeObject*>(First(*scene)->GetChild());
  auto* surface = static_cast<HAttrProperty*>(entry->GetPropertyAt(0));
  EXPECT_EQ(surface->GetGlow()->GetValue(), 1);
  EXPECT_EQ(surface->GetPropertyAt(0)->GetName(), std::string("Glow"));
  // Glow is last in the usual order, but the document names it, so it takes position 0. The other
  // 16 follow at 1 to 16 in their usual order, which leaves Radiance at the end.
  EXPECT_EQ(surface->GetPropertyAt(16)->GetName(), std::string("Radiance"));
  EXPECT_EQ(surface->GetPropertyAt(17), nullptr);
  EXPECT_EQ(surface->GetReflectivity()->GetValue(), 0.0f);
}

// A getter is tied to a property record when the scene is loaded, not looked up by name on each
// call.
TEST_F(HostScene, AGetterKeepsItsPropertyWhenItIsRenamed) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "light", "properties": [
    {"name": "Other", "type": "float"}, {"name": "Specular", "value": false}]})"));
  auto* light = static_cast<HLight*>(First(*scene));
  // Other takes position 0, so the match was made by name and not by place.
  EXPECT_EQ(light->GetSpecular(), light->GetPropertyAt(1));
  EXPECT_EQ(light->GetSpecular()->GetValue(), 0);
  light->GetPropertyAt(1)->SetName("Renamed");  // the getter keeps the property it was given
  EXPECT_EQ(light->GetSpecular(), light->GetPropertyAt(1));
}

// A missing key gives no container at all, while an empty array gives a container without
// children. Code that walks a model has to handle both.
TEST_F(HostScene, ContainersAreAbsentEmptyOrFilledAndComeFirst) {
  auto scene = scenefile::LoadScene(WithChildren(R"(
    {"type": "model", "name": "None"},
    {"type": "model", "name": "Empty", "decals": [], "groups": []},
    {"type": "model", "name": "Full", "children": [{"type": "container", "name": "Child"}],
     "groups": [{"name": "G"}], "decals": [{"name": "D", "clips": []}, {"name": "E"}]})"));
  auto* none = static_cast<HModel*>(First(*scene));
  EXPECT_EQ(none->GetChildDecalContainer(), nullptr);
  EXPECT_EQ(none->GetChildGroupContainer(), nullptr);
  EXPECT_EQ(none->GetChild(), nullptr);

  HModel* empty = none->GetNextModelInChor();
  ASSERT_NE(empty->GetChildDecalContainer(), nullptr);
  EXPECT_EQ(empty->GetChildDecalContainer()->GetChildDecal(), nullptr);
  EXPECT_EQ(empty->GetChildGroupContainer()->GetChildGroup(), nullptr);

  HModel* full = empty->GetNextModelInChor();
  HHashObject* first = full->GetChild();
  // The document lists children, then groups, then decals, yet the order in the scene is fixed:
  // decal container, group container, then the ordinary children.
  EXPECT_EQ(first, full->GetChildDecalContainer());
  EXPECT_EQ(first->GetSibling(), full->GetChildGroupContainer());
  EXPECT_STREQ(first->GetSibling()->GetSibling()->GetName(), "Child");
  HDecal* decal = full->GetChildDecalContainer()->GetChildDecal();
  EXPECT_STREQ(decal->GetName(), "D");
  EXPECT_STREQ(decal->GetSibling()->GetName(), "E");
  // D has an empty clips array and so gets an empty container; E has no clips key and gets null.
  EXPECT_NE(decal->GetChildDecalClipContainer(), nullptr);
  EXPECT_EQ(decal->GetChildDecalClipContainer()->GetChildDecalClip(), nullptr);
  EXPECT_EQ(static_cast<HDecal*>(decal->GetSibling())->GetChildDecalClipContainer(), nullptr);
  EXPECT_STREQ(full->GetChildGroupContainer()->GetChildGroup()->GetName(), "G");
}

// The model chain skips other node types and does not go down into them, so Inner and Nested are
// left out although both are models.
TEST_F(HostScene, TheChoreographysModelsAreItsDirectModelChildren) {
  auto scene = scenefile::LoadScene(WithChildren(R"(
    {"type": "light"}, {"type": "model", "name": "A", "children": [{"type": "model", "name": "Inner"}]},
    {"type": "container", "children": [{"type": "model", "name": "Nested"}]}, {"type": 2, "name": "B"})"));
  HModel* a = scene->Chor()->GetChildModel();
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->GetName(), "A");
  HModel* b = a->GetNextModelInChor();
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->GetName(), "B");
  EXPECT_EQ(b->GetNextModelInChor(), nullptr);
  auto* inner = static_cast<HModel*>(a->GetChild());
  // Inner is a model, but its parent is A and not the choreography, so it has no next model.
  EXPECT_EQ(inner->GetNextModelInChor(), nullptr);
  // Only A and B count; the summary follows the same rule as the chain.
  EXPECT_EQ(Summarize(*scene).models, 2);
}

// AddNode links the models as they are added, so the chain can be read without calling Complete.
TEST_F(HostScene, ModelsAddedByHandJoinTheChoreographysModelsInOrder) {
  Scene scene;
  EXPECT_EQ(scene.Chor()->GetChildModel(), nullptr);
  scene.AddNode(scene.Chor(), node_type::kLight, "L");
  HTreeObject* a = scene.AddNode(scene.Chor(), node_type::kModel, "A");
  HTreeObject* rig = scene.AddNode(scene.Chor(), node_type::kContainer, "Rig");
  HTreeObject* nested = scene.AddNode(rig, node_type::kModel, "Nested");
  HTreeObject* b = scene.AddNode(scene.Chor(), node_type::kModel, "B");
  EXPECT_EQ(scene.Chor()->GetChildModel(), a);
  EXPECT_EQ(static_cast<HModel*>(a)->GetNextModelInChor(), b);
  EXPECT_EQ(static_cast<HModel*>(b)->GetNextModelInChor(), nullptr);
  EXPECT_EQ(static_cast<HModel*>(nested)->GetNextModelInChor(), nullptr);
  // B was the end of the chain a moment ago; adding C must extend it from there.
  HTreeObject* c = scene.AddNode(scene.Chor(), node_type::kModel, "C");
  EXPECT_EQ(static_cast<HModel*>(b)->GetNextModelInChor(), c);
}

// A null name and an empty one are different values, and both loading and SetName have to keep
// them apart.
TEST_F(HostScene, NullAndEmptyNamesStayApart) {
  auto scene = scenefile::LoadScene(testing::Document(R"("name": "", "children": [{"type": "light", "name": null}, {"type": "light", "name": ""}])"));
  EXPECT_STREQ(scene->Chor()->GetName(), "");
  HHashObject* unnamed = scene->Chor()->GetChild();
  EXPECT_EQ(unnamed->GetName(), nullptr);
  EXPECT_STREQ(unnamed->GetSibling()->GetName(), "");
  unnamed->SetName("Now");
  EXPECT_STREQ(unnamed->GetName(), "Now");
  // Setting null takes the name away again instead of leaving an empty string.
  unnamed->SetName(nullptr);
  EXPECT_EQ(unnamed->GetName(), nullptr);
}

TEST_F(HostScene, FileInformationAndTotalTime) {
  // The raw literal keeps both backslashes and the JSON reader turns each pair into one. The
  // ordinary literals below also mean a single backslash, so the two agree. The negative time
  // checks that ticks are kept with their sign.
  auto scene = scenefile::LoadScene(testing::Document(R"("name": "Scene", "fileName": "D:\\anim\\scene.cho", "totalTime": -5)"));
  HChor* chor = scene->Chor();
  EXPECT_EQ(chor->GetTotalTime()->GetValue().GetTicks(), -5);
  EXPECT_EQ(chor->GetFileInfo()->GetEmbedded()->GetValue(), 0);
  HStringProperty* fileName = chor->GetFileInfo()->GetFileName();
  EXPECT_STREQ(fileName->GetValue(), "D:\\anim\\scene.cho");
  fileName->SetValue("D:\\anim\\scene_Shadow.cho");
  EXPECT_STREQ(fileName->GetValue(), "D:\\anim\\scene_Shadow.cho");
  EXPECT_EQ(chor->GetPropertyAt(0), nullptr);  // the file information is not in the list
  // Without a fileName the value is null, not empty. The temporary scene lives to the end of the
  // full expression, long enough for the chain of getters.
  EXPECT_EQ(scenefile::LoadScene(testing::Document(""))->Chor()->GetFileInfo()->GetFileName()->GetValue(), nullptr);
}

// Each switch makes its own getters return null while the properties themselves stay in the scene,
// and clearing the faults brings the getters back.
TEST_F(HostScene, EachNullGetterSwitchEmptiesItsGetters) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "model", "groups": [{}], "decals": [{"clips": [{}]}]},
                                         {"type": "light"}, {"type": "camera"})"));
  auto* model = static_cast<HModel*>(First(*scene));
  HGroup* group = model->GetChildGroupContainer()->GetChildGroup();
  HDecalClip* clip = model->GetChildDecalContainer()->GetChildDecal()->GetChildDecalClipContainer()->GetChildDecalClip();
  auto* light = static_cast<HLight*>(model->GetSibling());
  auto* camera = static_cast<HCamera*>(light->GetSibling());
  // Fetched before any switch is on. With kAttr set, GetAttr returns null, and the member getters
  // below would have nothing to be called on.
  HAttrProperty* attr = model->GetAttr();
  struct Switch {
    NullGetter getter;
    // The getters return different property types; const void* lets them share one list, as only
    // null or not null matters.
    std::vector<std::function<const void*()>> getters;
  };
  const Switch switches[] = {
      {NullGetter::kAttr, {[&] { return model->GetAttr(); }, [&] { return group->GetAttr(); }}},
      {NullGetter::kAttrMember,
       {[&] { return attr->GetDiffuseColor(); }, [&] { return attr->GetRoughness(); }, [&] { return attr->GetGlow(); }}},
      {NullGetter::kLightSpecular, {[&] { return light->GetSpecular(); }}},
      {NullGetter::kLightCastShadows, {[&] { return light->GetCastShadows(); }}},
      {NullGetter::kCameraBackGround, {[&] { return camera->GetBackGroundColor(); }}},
      {NullGetter::kClipKind, {[&] { return clip->GetKind(); }}},
      {NullGetter::kClipPercent, {[&] { return clip->GetPercent(); }}},
  };
  for (const Switch& s : switches) {
    SetNullGetter(s.getter, true);
    for (const auto& get : s.getters) EXPECT_EQ(get(), nullptr) << static_cast<int>(s.getter);
    // The light's list can still be read by position, so a switch affects the getter and not the
    // stored property.
    EXPECT_NE(light->GetPropertyAt(0), nullptr);
    ResetFaults();
    for (const auto& get : s.getters) EXPECT_NE(get(), nullptr) << static_cast<int>(s.getter);
  }
}

// Switches are kept separately: turning one off again must not clear the others.
TEST_F(HostScene, ASwitchedOffGetterStaysOffWhileAnotherIsSwitchedBack) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "light"})"));
  auto* light = static_cast<HLight*>(First(*scene));
  SetNullGetter(NullGetter::kLightSpecular, true);
  SetNullGetter(NullGetter::kLightCastShadows, true);
  SetNullGetter(NullGetter::kLightCastShadows, false);
  EXPECT_EQ(light->GetSpecular(), nullptr);
  EXPECT_NE(light->GetCastShadows(), nullptr);
  SetNullGetter(NullGetter::kLightSpecular, false);
  EXPECT_NE(light->GetSpecular(), nullptr);
}

// Nodes built by hand go through two stages: the well-known properties exist as soon as the node
// does, but those not added by hand enter its list only on Complete.
TEST_F(HostScene, AHandBuiltSceneGetsItsWellKnownPropertiesOnComplete) {
  Scene scene;
  HTreeObject* light = scene.AddNode(scene.Chor(), node_type::kLight, "Key");
  // Has the well-known name but the wrong type, so it stays an ordinary property and does not
  // become what GetSpecular returns.
  HTreeObject* wrongType = scene.AddProperty(light, property_type::kFloat, "Specular");
  HTreeObject* cast = scene.AddProperty(light, property_type::kBoolCategory, "CastShadows");
  EXPECT_EQ(NumberOf(cast), 1);  // the well-known default
  EXPECT_EQ(static_cast<HLight*>(light)->GetCastShadows(), cast);
  // The well-known Specular exists with its holder but joins the list only on Complete.
  HBoolProperty* specular = static_cast<HLight*>(light)->GetSpecular();
  ASSERT_NE(specular, nullptr);
  EXPECT_NE(static_cast<HTreeObject*>(specular), wrongType);
  // Only the two properties added by hand are listed, at positions 0 and 1.
  EXPECT_EQ(light->GetPropertyAt(2), nullptr);
  scene.Complete();
  // Complete lists the record the getter already gave out, so pointers taken earlier stay valid.
  EXPECT_EQ(static_cast<HLight*>(light)->GetSpecular(), specular);
  EXPECT_EQ(light->GetPropertyAt(2), specular);
  EXPECT_STREQ(specular->GetName(), "Specular");
  EXPECT_EQ(specular->GetValue(), 1);
  // A second call must add nothing, so position 3 stays empty.
  scene.Complete();
  EXPECT_EQ(light->GetPropertyAt(3), nullptr);
  // A node added after one Complete gets its properties from the next, so Complete can be called
  // again as a scene grows.
  HTreeObject* model = scene.AddNode(scene.Chor(), node_type::kModel, "M");
  scene.Complete();
  EXPECT_EQ(static_cast<HModel*>(model)->GetAttr()->GetPropertyAt(16)->GetName(), std::string("Glow"));
  // Misuse is reported by exception: a colour cannot be stored in a boolean property, and a
  // property cannot be the parent of a node.
  EXPECT_THROW(Scene::SetColor(cast, ColorBuf{}), std::logic_error);
  EXPECT_THROW(scene.AddNode(cast, node_type::kLight, "L"), std::logic_error);
}

TEST_F(HostScene, PropertiesAreATreeOfTheirOwn) {
  auto scene = scenefile::LoadScene(WithChildren(R"({"type": "camera", "properties": [
    {"name": "RenderOptions", "type": "renderOptions", "properties": [{"name": "A", "type": "bool"}, {"name": "B", "type": "bool"}]}]})"));
  HTreeObject* options = First(*scene)->GetPropertyAt(0);
  HHashObject* a = options->GetChild();
  EXPECT_STREQ(a->GetName(), "A");
  EXPECT_STREQ(a->GetSibling()->GetName(), "B");
  EXPECT_EQ(a->GetSibling()->GetSibling(), nullptr);
  // The default is appended as the next property of the camera, after RenderOptions, and not among
  // the children A and B.
  EXPECT_STREQ(options->GetSibling()->GetName(), "BackGroundColor");
  EXPECT_EQ(First(*scene)->GetChild(), nullptr);  // a node's children are nodes only
}

// A list is reached by position in any order: forward steps, a restart, far jumps both
// ways, and after properties were added behind a list that already made its index
// (before Complete, and behind the index Complete gives the node: the position after
// that index is then a property, not the end).
TEST_F(HostScene, PropertiesAreReachedByPositionInAnyOrder) {
  Scene scene;
  HTreeObject* node = scene.AddNode(scene.Chor(), node_type::kContainer, "N");
  // Holds the properties in the order they were added, so an element's index is the position
  // expected of it.
  std::vector<HTreeObject*> made;
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) {
      std::string name = "P";  // appended, not "P" + ...: GCC 12's -Wrestrict misfires on that
      name += std::to_string(made.size());
      made.push_back(scene.AddProperty(node, property_type::kFloat, name.c_str()));
    }
  };
  add(40);
  // The first round reads a list of 40, the second one of 70, and the list ends at 100. The
  // positions past the end checked on the way are therefore 40 and then 70, each of which becomes
  // a real property after the next add.
  for (int round = 0; round < 2; ++round) {
    for (int i : {0, 1, 2, 39, 38, 5, 20, 21, 0, 17, 39}) {
      EXPECT_EQ(node->GetPropertyAt(i), made[static_cast<size_t>(i)]) << "position " << i;
    }
    EXPECT_EQ(node->GetPropertyAt(static_cast<int>(made.size())), nullptr);
    EXPECT_EQ(node->GetPropertyAt(-1), nullptr);
    add(30);  // after the index was made
  }
  scene.Complete();
  // Reads from 99 down to 0. Testing before the decrement ends the loop at zero without the
  // unsigned counter wrapping into an index.
  for (size_t i = made.size(); i-- > 0;) EXPECT_EQ(node->GetPropertyAt(static_cast<int>(i)), made[i]);
  EXPECT_EQ(node->GetPropertyAt(static_cast<int>(made.size())), nullptr);
  EXPECT_EQ(node->GetPropertyAt(-1), nullptr);
  const size_t indexed = made.size();
  add(3);
  // Starts one before the boundary: 99 is the last position Complete indexed, and 100 to 102 were
  // added behind it. Position 103 is then the end.
  for (size_t i = indexed - 1; i < made.size(); ++i) {
    EXPECT_EQ(node->GetPropertyAt(static_cast<int>(i)), made[i]) << "position " << i;
  }
  EXPECT_EQ(node->GetPropertyAt(static_cast<int>(made.size())), nullptr);
}

// Print-only mode keeps the test from opening a real mail program or browser.
TEST_F(HostScene, LaunchesArePrintedAndOnlyPrintedWhenAsked) {
  SetLaunchPrintOnly(true);
  ClearLaunches();
  ::testing::internal::CaptureStdout();
  LaunchEMail(GetMainApplicationWnd(), String("support@plyforge.example"));
  LaunchURL(GetMainApplicationWnd(), String("https://plyforge.example/plugins/"));
  // Neither a null window nor a null string is an error; the text prints as nothing, which leaves
  // the trailing space in the expected output.
  LaunchEMail(nullptr, String(nullptr));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "launch mail support@plyforge.example\nlaunch url https://plyforge.example/plugins/\nlaunch mail \n");
  SetLaunchPrintOnly(false);
  // With the switch off again, the environment variable alone has to keep launches printed only.
  SetEnvironment("PLYHOST_NO_LAUNCH", "1");
  ::testing::internal::CaptureStdout();
  LaunchURL(nullptr, String("https://example.org/"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "launch url https://example.org/\n");
}

// Besides being printed, each launch is recorded with its kind, text and window.
TEST_F(HostScene, LaunchesAreRecordedWithTheirWindowInCallOrder) {
  SetLaunchPrintOnly(true);
  ClearLaunches();
  CWnd window("Host");
  CWnd* mainWindow = &window;
  // The registered window is a local variable, so it has to be unregistered before the test
  // returns.
  SetMainApplicationWnd(mainWindow);
  ::testing::internal::CaptureStdout();
  LaunchEMail(GetMainApplicationWnd(), String("support@plyforge.example"));
  LaunchURL(nullptr, String("https://plyforge.example/plugins/"));
  LaunchEMail(mainWindow, String(nullptr));
  ::testing::internal::GetCapturedStdout();
  // The window is recorded as it was passed: the second launch keeps null and is not given the
  // main window. The null string of the third is recorded as empty text.
  const std::vector<LaunchRecord> expected = {
      {LaunchKind::kMail, "support@plyforge.example", mainWindow},
      {LaunchKind::kUrl, "https://plyforge.example/plugins/", nullptr},
      {LaunchKind::kMail, "", mainWindow},
  };
  EXPECT_EQ(Launches(), expected);
  ClearLaunches();
  EXPECT_TRUE(Launches().empty());
  // Clears the global pointer while the window still exists; otherwise later tests would get the
  // address of a destroyed object.
  SetMainApplicationWnd(nullptr);
  SetLaunchPrintOnly(false);
}

}  // namespace
}  // namespace minihost

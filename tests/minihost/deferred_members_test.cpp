// An attributes property whose document names none of its members gets them when something
// first asks for them: every way in (a getter, its list by child or by position, a search,
// a form that writes every property) makes the same 17 members, in table order, that a
// scene holding them all from the start has; check's counts and the kept form hold them
// before they exist; a renamed member and properties added after them keep their places.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/property.h"
#include "host/scene.h"
#include "minihost/scene_data.h"
#include "minihost/scene_object.h"
#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::NamesIn;
using testing::WithChildren;

const std::vector<std::string> kMemberNames = {
    "DiffuseColor", "AmbianceColor", "SpecularColor", "DiffuseFallOff", "Ambiance", "SpecularSize",
    "SpecularIntensity", "Roughness", "RoughnessScale", "Transparency", "Density", "Refraction",
    "Translucency", "Reflectivity", "ReflectivityFallOff", "Radiance", "Glow"};

// A material holding one entry whose attributes property names no member, beside a model
// whose Attributes the loader makes.
const std::string kScene = WithChildren(R"(
  {"type": "model", "name": "M", "children": [{"type": "material", "name": "Mat", "children": [
    {"type": "container", "name": "C", "properties": [
      {"name": "Surface", "type": "attributes"}, {"name": "Rust", "type": "percent", "value": 0.25}]}]}]})");

HTreeObject* Entry(const Scene& scene) {
  return static_cast<HTreeObject*>(scene.Chor()->GetChild()->GetChild()->GetChild());
}
HAttrProperty* Surface(const Scene& scene) { return static_cast<HAttrProperty*>(Entry(scene)->GetPropertyAt(0)); }

// The getters in table order.
std::vector<HTreeObject*> ByGetters(const HAttrProperty* a) {
  return {a->GetDiffuseColor(), a->GetAmbianceColor(), a->GetSpecularColor(), a->GetDiffuseFallOff(),
          a->GetAmbiance(), a->GetSpecularSize(), a->GetSpecularIntensity(), a->GetRoughness(),
          a->GetRoughnessScale(), a->GetTransparency(), a->GetDensity(), a->GetRefraction(),
          a->GetTranslucency(), a->GetReflectivity(), a->GetReflectivityFallOff(), a->GetRadiance(),
          a->GetGlow()};
}
std::vector<HTreeObject*> BySiblings(const HTreeObject* holder) {
  std::vector<HTreeObject*> list;
  for (HHashObject* p = holder->GetChild(); p; p = p->GetSibling()) list.push_back(static_cast<HTreeObject*>(p));
  return list;
}
std::vector<HTreeObject*> ByPosition(const HTreeObject* holder) {
  std::vector<HTreeObject*> list;
  for (int i = 0; HTreeObject* p = holder->GetPropertyAt(i); ++i) list.push_back(p);
  return list;
}
std::vector<std::string> NamesOf(const std::vector<HTreeObject*>& list) {
  std::vector<std::string> names;
  for (const HTreeObject* p : list) names.emplace_back(p->GetName() ? p->GetName() : "(null)");
  return names;
}
struct WayIn {
  const char* what;
  std::function<void(Scene&)> ask;
};

const std::vector<WayIn> kWaysIn = {
    {"a getter", [](Scene& s) { Surface(s)->GetGlow(); }},
    {"the first child", [](Scene& s) { Surface(s)->GetChild(); }},
    {"position 0", [](Scene& s) { Surface(s)->GetPropertyAt(0); }},
    {"the last position", [](Scene& s) { Surface(s)->GetPropertyAt(16); }},
    {"the position past the end", [](Scene& s) { Surface(s)->GetPropertyAt(17); }},
    {"a negative position", [](Scene& s) { Surface(s)->GetPropertyAt(-1); }},
    {"a search by name", [](Scene& s) { FindProperty(Surface(s), "Radiance"); }},
    {"the complete form", [](Scene& s) { scenefile::SaveSceneText(s, scenefile::SceneForm::kComplete); }},
    {"every one at once", [](Scene& s) { s.Data().MakeDeferredMembers(); }},
};

void PrintTo(const WayIn& way, std::ostream* out) { *out << way.what; }

class DeferredMembers : public ::testing::TestWithParam<WayIn> {};

TEST_P(DeferredMembers, EveryWayInMakesTheSameMembersInTableOrder) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(kScene);
  const SceneSummary before = Summarize(*scene);
  EXPECT_EQ(before.properties, 2 + 1 + 17 + 17) << "the model's Attributes, Surface, Rust and both members";
  const std::string keptBefore = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept);
  ASSERT_EQ(DataOf(Entry(*scene)->GetPropertyAt(0)).Known()[0].get(), nullptr) << "made before asked for";

  GetParam().ask(*scene);
  HAttrProperty* surface = Surface(*scene);
  const std::vector<HTreeObject*> members = BySiblings(surface);
  EXPECT_EQ(NamesOf(members), kMemberNames);
  EXPECT_EQ(ByPosition(surface), members);
  EXPECT_EQ(ByGetters(surface), members);
  EXPECT_EQ(surface->GetPropertyAt(17), nullptr);
  EXPECT_EQ(FindProperty(surface, "Reflectivity"), members[13]);
  for (HTreeObject* member : members) {
    EXPECT_EQ(DataOf(member).parent.get(), &DataOf(surface));
  }
  EXPECT_EQ(std::string(members[0]->GetFullName().Get()), "C.Surface.DiffuseColor");
  EXPECT_EQ(static_cast<HColorProperty*>(members[0])->GetValue(), (ColorBuf{255, 255, 255, 255}));
  EXPECT_EQ(static_cast<HFloatProperty*>(members[3])->GetValue(), 0.0f);
  EXPECT_EQ(static_cast<HBoolProperty*>(members[16])->GetValue(), 0);
  // The members follow the document's own properties' places: Rust is still the entry's second.
  EXPECT_EQ(NamesOf(ByPosition(Entry(*scene))), (std::vector<std::string>{"Surface", "Rust"}));

  EXPECT_EQ(Summarize(*scene), before);
  EXPECT_EQ(scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept), keptBefore);
  EXPECT_EQ(ByGetters(surface), members) << "asked again, the same records";
}

INSTANTIATE_TEST_SUITE_P(Ways, DeferredMembers, ::testing::ValuesIn(kWaysIn),
                         [](const ::testing::TestParamInfo<WayIn>& param) { return "Way" + std::to_string(param.index); });

// The forms written before anything asked for the members are those written after every
// member was asked for and left as it was, and those of a scene whose document held them.
TEST(DeferredMembersForms, UnmadeMembersAreWrittenAsTheLoaderMadeOnesTheyStandFor) {
  std::unique_ptr<Scene> lazy = scenefile::LoadScene(kScene);
  const std::string keptLazy = scenefile::SaveSceneText(*lazy, scenefile::SceneForm::kKept);
  const std::string threaded = testing::SavedOnThreads(*lazy, 4, scenefile::SceneForm::kKept);
  EXPECT_EQ(threaded, keptLazy);
  EXPECT_EQ(NamesIn(keptLazy), "M Mat C Surface Rust");
  const std::string completeLazy = scenefile::SaveSceneText(*lazy, scenefile::SceneForm::kComplete);

  std::unique_ptr<Scene> asked = scenefile::LoadScene(kScene);
  ByGetters(Surface(*asked));
  ByGetters(static_cast<HModel*>(asked->Chor()->GetChild())->GetAttr());
  EXPECT_EQ(scenefile::SaveSceneText(*asked, scenefile::SceneForm::kKept), keptLazy);
  EXPECT_EQ(scenefile::SaveSceneText(*asked, scenefile::SceneForm::kComplete), completeLazy);

  // The complete form read back names every member, so nothing is left to make.
  std::unique_ptr<Scene> full = scenefile::LoadScene(completeLazy);
  EXPECT_EQ(scenefile::SaveSceneText(*full, scenefile::SceneForm::kComplete), completeLazy);
  EXPECT_EQ(Summarize(*full), Summarize(*lazy));
  EXPECT_EQ(scenefile::SaveSceneText(*full, scenefile::SceneForm::kKept), completeLazy)
      << "a document that names every property keeps them all";
}

TEST(DeferredMembersForms, AChangedMemberIsWrittenWithTheMembersBeforeIt) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(kScene);
  Surface(*scene)->GetAmbiance()->StoreValue(Time::FromTicks(0), 0.5f, 1);
  const std::string kept = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept);
  EXPECT_EQ(NamesIn(kept), "M Mat C Surface DiffuseColor AmbianceColor SpecularColor DiffuseFallOff Ambiance Rust");
  std::unique_ptr<Scene> back = scenefile::LoadScene(kept);
  EXPECT_EQ(Surface(*back)->GetAmbiance()->GetValue(), 0.5f);
  EXPECT_EQ(scenefile::SaveSceneText(*back, scenefile::SceneForm::kComplete),
            scenefile::SaveSceneText(*scene, scenefile::SceneForm::kComplete));
}

TEST(DeferredMembersForms, ARenamedMemberKeepsItsPlaceAndItsListIsWrittenWhole) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(kScene);
  HAttrProperty* surface = Surface(*scene);
  HFloatProperty* ambiance = surface->GetAmbiance();
  ambiance->SetName("Ambient");
  EXPECT_EQ(surface->GetAmbiance(), ambiance) << "the getter keeps the property it was given";
  std::vector<std::string> names = kMemberNames;
  names[4] = "Ambient";
  EXPECT_EQ(NamesOf(ByPosition(surface)), names);
  const std::string kept = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept);
  std::string written;
  for (const std::string& name : names) written += " " + name;
  EXPECT_EQ(NamesIn(kept), "M Mat C Surface" + written + " Rust");
  // Read back, the loader makes the old name again after the list.
  std::unique_ptr<Scene> back = scenefile::LoadScene(kept);
  names.push_back("Ambiance");
  EXPECT_EQ(NamesOf(ByPosition(Surface(*back))), names);
}

// A document property of another name comes first; the members follow it, made late or not.
TEST(DeferredMembersLists, MembersFollowTheDocumentsOwnPropertiesAndPropertiesAddedLater) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(R"(
    {"type": "material", "children": [{"type": "container", "name": "C", "properties": [
      {"name": "Surface", "type": "attributes", "properties": [{"name": "Wear", "type": "float", "value": 2}]}]}]})"));
  auto* surface = static_cast<HAttrProperty*>(
      static_cast<HTreeObject*>(scene->Chor()->GetChild()->GetChild())->GetPropertyAt(0));
  EXPECT_EQ(Summarize(*scene).properties, 1 + 1 + 17);
  std::vector<std::string> names = {"Wear"};
  names.insert(names.end(), kMemberNames.begin(), kMemberNames.end());
  EXPECT_EQ(NamesOf(BySiblings(surface)), names);
  EXPECT_EQ(NamesOf(ByPosition(surface)), names);
  EXPECT_EQ(ByGetters(surface)[0], surface->GetPropertyAt(1));
  EXPECT_EQ(NamesIn(scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept)), "C Surface Wear");

  // A property added to a list of the members alone, and to one whose members are not made.
  for (bool madeFirst : {true, false}) {
    std::unique_ptr<Scene> built = scenefile::LoadScene(kScene);
    HAttrProperty* attributes = Surface(*built);
    const std::vector<HTreeObject*> members = madeFirst ? ByGetters(attributes) : std::vector<HTreeObject*>{};
    HTreeObject* extra = built->AddProperty(attributes, property_type::kFloat, "Extra");
    std::vector<std::string> expected = kMemberNames;
    expected.push_back("Extra");
    EXPECT_EQ(NamesOf(ByPosition(attributes)), expected) << madeFirst;
    EXPECT_EQ(NamesOf(BySiblings(attributes)), expected) << madeFirst;
    EXPECT_EQ(attributes->GetPropertyAt(17), extra);
    if (madeFirst) {
      EXPECT_EQ(ByGetters(attributes), members);
    }
    EXPECT_EQ(DataOf(attributes->GetRadiance()).nextSibling.get(), &DataOf(attributes->GetGlow()));
    EXPECT_EQ(DataOf(attributes->GetGlow()).nextSibling.get(), &DataOf(extra));
  }
}

// Property names read alike may share their text: renaming one leaves the others.
TEST(DeferredMembersLists, RenamingAPropertyLeavesTheOthersOfItsNameAlone) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(R"(
    {"type": "container", "properties": [{"name": "Rust", "type": "float"}]},
    {"type": "container", "properties": [{"name": "Rust", "type": "float"}]})"));
  auto* first = static_cast<HTreeObject*>(scene->Chor()->GetChild());
  auto* second = static_cast<HTreeObject*>(first->GetSibling());
  first->GetPropertyAt(0)->SetName("Paint");
  EXPECT_EQ(std::string(first->GetPropertyAt(0)->GetName()), "Paint");
  EXPECT_EQ(std::string(second->GetPropertyAt(0)->GetName()), "Rust");
}

// Children read on several threads wait for their members alike.
TEST(DeferredMembersLists, ASceneReadOnThreadsHasTheSameMembers) {
  std::string children;
  for (int i = 0; i < 40; ++i) {
    if (i > 0) children += ", ";
    children += R"({"type": "model", "name": "M)" + std::to_string(i) +
                R"(", "properties": [{"name": "Attributes", "properties": []}]})";
  }
  const std::string text = WithChildren(children);
  std::unique_ptr<Scene> alone = scenefile::LoadScene(text, 1);
  std::unique_ptr<Scene> shared = scenefile::LoadScene(text, 4);
  EXPECT_EQ(Summarize(*shared), Summarize(*alone));
  EXPECT_EQ(Summarize(*alone).properties, 40 * 18);
  EXPECT_EQ(scenefile::SaveSceneText(*shared, scenefile::SceneForm::kKept),
            scenefile::SaveSceneText(*alone, scenefile::SceneForm::kKept));
  EXPECT_EQ(scenefile::SaveSceneText(*shared, scenefile::SceneForm::kComplete),
            scenefile::SaveSceneText(*alone, scenefile::SceneForm::kComplete));
}

}  // namespace
}  // namespace minihost

// The kept form: a saved scene holds the document's own properties and, of those the loader
// made, the ones a plug-in changed (each with the loader-made ones before it in its list,
// and its holder); reading it back gives exactly the scene the complete form gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/property.h"
#include "host/scene.h"
#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::NamesIn;
using testing::WithChildren;

// The casts here and in the two helpers below are unchecked, so a case may use a helper only when
// its document's first child is that kind of node: a model for AttrOf, a light for LightOf.
HTreeObject* FirstChild(Scene& scene) { return static_cast<HTreeObject*>(scene.Chor()->GetChild()); }
HAttrProperty* AttrOf(Scene& scene) { return static_cast<HModel*>(FirstChild(scene))->GetAttr(); }
HLight* LightOf(Scene& scene) { return static_cast<HLight*>(FirstChild(scene)); }

struct FormCase {
  const char* what;
  // Loaded afresh for each case, so a change made by one case cannot reach another.
  std::string document;
  // Runs on the loaded scene, after the loader has added its own properties and before either form
  // is saved. It can therefore reach properties the document never mentions, such as Roughness on
  // a bare model.
  std::function<void(Scene&)> change;
  // Compared as one string, so order and repeats count. The documents leave the choreography
  // unnamed, and the list starts with its first child.
  const char* keptNames;  // the names the kept form holds
  bool renames = false;   // the loader makes the old name again when the complete form is read
};

const Time kZero = Time::FromTicks(0);

const std::vector<FormCase> kFormCases = {
    {"nothing changed: only the document's properties",
     WithChildren(R"({"type": "light", "name": "L"}, {"type": "model", "name": "M"})"),
     [](Scene&) {}, "L M"},
    {"a store that leaves the default is no change",
     WithChildren(R"({"type": "model", "name": "M"})"),
     [](Scene& s) {
       // Both stores write the value the property already has, 0 for the roughness and opaque
       // white for the colour. The expected list is just "M", so the kept form must judge by the
       // value and not by the fact that a store took place.
       AttrOf(s)->GetRoughness()->StoreValue(kZero, 0.0f, 1);
       AttrOf(s)->GetDiffuseColor()->StoreValue(kZero, ColorBuf{255, 255, 255, 255}, 1);
     },
     "M"},
    {"a member in the middle of a made attributes list: its holder and the members before it",
     WithChildren(R"({"type": "model", "name": "M"})"),
     [](Scene& s) { AttrOf(s)->GetRoughness()->StoreValue(kZero, 0.5f, 1); },
     "M Attributes DiffuseColor AmbianceColor SpecularColor DiffuseFallOff Ambiance SpecularSize "
     "SpecularIntensity Roughness"},
    {"a made member after the document's members: the made ones before it, in list order",
     WithChildren(R"({"type": "model", "name": "M", "properties": [{"name": "Attributes", "properties": [
       {"name": "Glow", "value": true}, {"name": "Ambiance", "value": 0.25}]}]})"),
     [](Scene& s) { AttrOf(s)->GetSpecularColor()->StoreValue(kZero, ColorBuf{1, 2, 3, 4}, 1); },
     "M Attributes Glow Ambiance DiffuseColor AmbianceColor SpecularColor"},
    {"a key on a made property is a change, its value left at the default",
     WithChildren(R"({"type": "light", "name": "L"})"),
     [](Scene& s) { Scene::AddKey(FindProperty(FirstChild(s), "CastShadows"), Key{9, 1, {}}); },
     "L Specular CastShadows"},
    {"a made light property after a document one",
     WithChildren(R"({"type": "light", "name": "L", "properties": [{"name": "Specular", "value": false}]})"),
     [](Scene& s) { LightOf(s)->GetCastShadows()->StoreValue(kZero, 0, 1); },
     "L Specular CastShadows"},
    {"a renamed made property is kept under its new name, and its list from there whole",
     WithChildren(R"({"type": "light", "name": "L"})"),
     [](Scene& s) { LightOf(s)->GetSpecular()->SetName("Shine"); },
     "L Shine CastShadows", true},
    {"a document property of default value stays",
     WithChildren(R"({"type": "camera", "name": "C", "properties": [{"name": "BackGroundColor"}]})"),
     [](Scene&) {}, "C BackGroundColor"},
};

class SceneForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SceneForms, TheKeptFormHoldsTheChangesAndReadsBackAsTheCompleteForm) {
  const FormCase& c = GetParam();
  std::unique_ptr<Scene> scene = scenefile::LoadScene(c.document);
  c.change(*scene);
  // Both forms are taken from the same changed scene before anything is read back, so a difference
  // between them comes from the form alone.
  const std::string complete = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kComplete);
  const std::string kept = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept);
  EXPECT_EQ(NamesIn(kept), c.keptNames) << kept;
  const std::string completeRead = scenefile::SaveSceneText(*scenefile::LoadScene(complete), scenefile::SceneForm::kComplete);
  // The kept text is checked against the complete text after a load, not against the complete text
  // itself. With Specular renamed to Shine, loading the complete form adds a new Specular, so the
  // reloaded scene has one property more than the saved one; the kept form must lead to that same
  // result.
  EXPECT_EQ(scenefile::SaveSceneText(*scenefile::LoadScene(kept), scenefile::SceneForm::kComplete), completeRead);
  if (!c.renames) {
    // Holds for cases without a rename: loading a complete document then adds nothing and saves to
    // the same text.
    EXPECT_EQ(completeRead, complete);
  }
  // Written on several threads, the same bytes.
  const std::string threaded = testing::SavedOnThreads(*scene, 4, scenefile::SceneForm::kKept);
  EXPECT_EQ(threaded, kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneForms, ::testing::ValuesIn(kFormCases),
                         [](const ::testing::TestParamInfo<FormCase>& param) {
                           // GoogleTest does not accept the spaces and punctuation of the
                           // descriptions in test names, so the index is used. The rows run from
                           // Case0 to Case7, and a row inserted in the middle renumbers those
                           // after it.
                           return "Case" + std::to_string(param.index);
                         });

// An untouched kept document is a fixed point: saving what it reads back gives it again.
TEST(SceneForm, AKeptDocumentSavesAsItself) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(
      R"({"type": "model", "name": "M", "groups": [{"name": "G"}], "decals": [{"name": "D", "clips": [{"name": "C"}]}]},
         {"type": "light", "name": "L"}, {"type": "camera", "name": "K"})"));
  const std::string kept = scenefile::SaveSceneText(*scene, scenefile::SceneForm::kKept);
  // The document lists the groups before the decals, but the saver writes decal D with its clip C
  // ahead of group G. That is why the check below starts from saved text and not from the document
  // above.
  EXPECT_EQ(NamesIn(kept), "M D C G L K");
  EXPECT_EQ(scenefile::SaveSceneText(*scenefile::LoadScene(kept), scenefile::SceneForm::kKept), kept);
}

}  // namespace
}  // namespace minihost

// The nesting limits and very wide or deep scenes: loading, saving and freeing them must
// not recurse per level or per sibling.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::Document;
using testing::LoadFault;
using testing::WithChildren;

// `levels` nested container nodes; the deepest one holds `deepest` as further fields.
std::string NodeChain(int levels, const std::string& deepest = "") {
  // Needs at least one level, because the cut below removes text that the loop must have written.
  // For two levels the result is {"type": 1, "children": [{"type": 1, "children": []}]}.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"type": 1, "children": [)";
  // Takes the last opened children list off again, leaving the deepest node open after its type so
  // that its remaining fields can follow.
  text.resize(text.size() - std::string_view(R"("children": [)").size());
  text += deepest.empty() ? R"("children": [])" : deepest;
  // The first closing belongs to the deepest node, whose fields are already complete, so it needs
  // no list bracket; the others close their children list as well.
  for (int i = 0; i < levels; ++i) text += i == 0 ? "}" : "]}";
  return text;
}

// A "properties" field holding a chain of `levels` nested markers.
std::string PropertyChain(int levels) {
  std::string text = R"("properties": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "P", "type": "marker", "properties": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]";
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SceneLimits, TenThousandNodeLevelsWithTenThousandPropertyLevelsRoundTrip) {
  // Both chains are exactly at the limit. Nodes and properties are counted separately, or the
  // 20000 levels in a row would be refused.
  std::string text = WithChildren(NodeChain(10000, PropertyChain(10000)));
  std::unique_ptr<Scene> scene = scenefile::LoadScene(text);
  SceneSummary summary = Summarize(*scene);
  EXPECT_EQ(summary.nodes, 10000);
  EXPECT_EQ(summary.properties, 10000);
  std::string saved = scenefile::SaveSceneText(*scene);
  // The bound is 2 million bytes, 100 for each level. Indenting by a single space per level would
  // alone add about 200 million (1 + 2 + ... + 20000).
  EXPECT_LT(saved.size(), 20000u * 100u);  // linear: deep levels are written without indentation
  EXPECT_EQ(scenefile::SaveSceneText(*scenefile::LoadScene(saved)), saved);
}

TEST(SceneLimits, TheFirstElementBeyondTheLimitIsNamed) {
  // The leading element is level 1, so 10000 further steps name level 10001, the first one
  // refused.
  std::string nodePath = "chor.children[0]" + Repeat(".children[0]", 10000);
  EXPECT_EQ(LoadFault(WithChildren(NodeChain(10001))), nodePath + ": nodes nested deeper than 10000 levels");

  std::string propertyPath = "chor.children[0].properties[0]" + Repeat(".properties[0]", 10000);
  EXPECT_EQ(LoadFault(WithChildren("{\"type\": 1, " + PropertyChain(10001) + "}")),
            propertyPath + ": properties nested deeper than 10000 levels");

  // A chain held by the choreography itself has the same limit as one held by a node.
  std::string chorPath = "chor.properties[0]" + Repeat(".properties[0]", 10000);
  EXPECT_EQ(LoadFault(Document(PropertyChain(10001))), chorPath + ": properties nested deeper than 10000 levels");
}

TEST(SceneLimits, AMillionSiblingsLoadSaveAndFree) {
  std::string children = Repeat(R"({"type": 1}, )", 1000000);
  // Drops the comma and space after the last element, which JSON does not allow before the closing
  // bracket.
  children.resize(children.size() - 2);
  std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(children));
  EXPECT_EQ(Summarize(*scene).nodes, 1000000);
  std::string saved = scenefile::SaveSceneText(*scene);
  // Frees the wide scene here, so that it is gone before the second one is loaded.
  scene.reset();
  EXPECT_EQ(Summarize(*scenefile::LoadScene(saved)).nodes, 1000000);
}

TEST(SceneLimits, ADeepChainBuiltInMemorySavesAndFrees) {
  auto scene = std::make_unique<Scene>();
  HTreeObject* parent = scene->Chor();
  // Goes to ten times the depth the loader accepts. Nodes added in memory are not held to that
  // limit, so saving and freeing are tried well beyond what a document could set up.
  for (int i = 0; i < 100000; ++i) parent = scene->AddNode(parent, node_type::kContainer, nullptr);
  HTreeObject* holder = parent;
  for (int i = 0; i < 100000; ++i) holder = scene->AddProperty(holder, property_type::kMarker, "P");
  std::ostringstream out;
  scenefile::SaveScene(*scene, out);
  EXPECT_LT(out.str().size(), 200000u * 100u);
  // The saved text is well formed but too deep to load again. A search is enough here, as the
  // message follows a path of thousands of steps.
  EXPECT_EQ(LoadFault(out.str()).find("nodes nested deeper than 10000 levels") != std::string::npos, true);
  scene.reset();
}

}  // namespace
}  // namespace minihost

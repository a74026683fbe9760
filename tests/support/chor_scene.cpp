/*
 * Wraps a JSON array of children in a whole scene document, loads it, and finds objects in the
 * result by name. Both lookups share one walk over the nodes and differ in the test they pass and
 * in whether properties are searched too. The first match ends the walk, so the visiting order
 * decides which of several equal names is returned. Results are plain pointers into the scene, not
 * copies.
 */
#include "tests/support/chor_scene.h"

#include <string>
#include <vector>

#include "scenefile/scene_file.h"

namespace test_support {

std::unique_ptr<minihost::Scene> LoadChor(std::string_view children, int32_t totalTime) {
  std::string document = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Chor", )";
  document += "\"totalTime\": " + std::to_string(totalTime) + ", \"children\": ";
  document += children;
  document += "}}";
  return scenefile::LoadScene(document);
}

namespace {

bool HasFullName(const HTreeObject& object, std::string_view fullName) {
  const String name = object.GetFullName();
  // A null name counts as empty, so a search for "" matches the first object without a name.
  return std::string_view(name.IsNull() ? "" : name.Get()) == fullName;
}

// Every property of `holder`, nested ones included, until `found` says stop.
template <class Found>
HTreeObject* FindProperty(const HTreeObject& holder, Found found) {
  std::vector<const HTreeObject*> holders{&holder};
  while (!holders.empty()) {
    const HTreeObject* current = holders.back();
    holders.pop_back();
    // Relies on a null from GetPropertyAt to mark the end of the list. All direct properties are
    // tested before any nested one, so the shallower match wins within a branch.
    for (int i = 0; HTreeObject* property = current->GetPropertyAt(i); ++i) {
      if (found(*property)) return property;
      holders.push_back(property);
    }
  }
  return nullptr;
}

template <class Found>
HTreeObject* FindObject(const minihost::Scene& scene, Found found, bool properties) {
  HChor* chor = scene.Chor();
  if (properties) {
    // The choreography's own properties are searched first, but the choreography itself is never
    // tested and so cannot be a result.
    if (HTreeObject* property = FindProperty(*chor, found)) return property;
  }
  std::vector<HHashObject*> nodes;
  if (HHashObject* first = chor->GetChild()) nodes.push_back(first);
  while (!nodes.empty()) {
    auto* node = static_cast<HTreeObject*>(nodes.back());
    nodes.pop_back();
    if (found(*node)) return node;
    if (properties) {
      if (HTreeObject* property = FindProperty(*node, found)) return property;
    }
    // The sibling is pushed before the child so that the child is popped first. A node's whole
    // subtree is thus visited before its next sibling, which is document order.
    if (HHashObject* sibling = node->GetSibling()) nodes.push_back(sibling);
    if (HHashObject* child = node->GetChild()) nodes.push_back(child);
  }
  return nullptr;
}

}  // namespace

HTreeObject* ByFullName(const minihost::Scene& scene, std::string_view fullName) {
  return FindObject(
      scene, [&](const HTreeObject& object) { return HasFullName(object, fullName); }, true);
}

HTreeObject* NodeNamed(const minihost::Scene& scene, std::string_view name) {
  return FindObject(
      scene,
      [&](const HTreeObject& node) {
        const char* own = node.GetName();
        return own != nullptr && std::string_view(own) == name;
      },
      false);
}

}  // namespace test_support

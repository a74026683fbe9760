#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "minihost/host_faults.h"
#include "minihost/scene_file.h"
#include "minihost/type_codes.h"

namespace passes_test {

std::unique_ptr<minihost::Scene> LoadChor(std::string_view children, int32_t totalTime) {
  std::string document = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Chor", )";
  document += "\"totalTime\": " + std::to_string(totalTime) + ", \"children\": ";
  document += children;
  document += "}}";
  return minihost::LoadScene(document);
}

namespace {

bool HasFullName(const HTreeObject& object, std::string_view fullName) {
  const String name = object.GetFullName();
  return std::string_view(name.IsNull() ? "" : name.Get()) == fullName;
}

// Every property of `holder`, nested ones included, until `found` says stop.
template <class Found>
HTreeObject* FindProperty(const HTreeObject& holder, Found found) {
  std::vector<const HTreeObject*> holders{&holder};
  while (!holders.empty()) {
    const HTreeObject* current = holders.back();
    holders.pop_back();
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

Value ValueAt0(const HTreeObject& property) {
  namespace type = minihost::property_type;
  switch (property.GetObjectType()) {
    case type::kPercent:
    case type::kFloat:
      return static_cast<double>(static_cast<const HFloatProperty&>(property).GetValue());
    case type::kColor:
      return static_cast<const HColorProperty&>(property).GetValue();
    case type::kBool:
      return static_cast<double>(static_cast<const HBoolProperty&>(property).GetValue());
    case type::kBoolCategory:
      return static_cast<double>(static_cast<const HBoolCategoryProperty&>(property).GetValue());
    default:
      ADD_FAILURE() << "property of type " << property.GetObjectType() << " holds no value";
      return 0.0;
  }
}

void ExpectValues(const minihost::Scene& scene, const std::vector<Expect>& expects) {
  for (const Expect& expect : expects) {
    const HTreeObject* property = ByFullName(scene, expect.fullName);
    if (property == nullptr) {
      ADD_FAILURE() << "no property " << expect.fullName;
      continue;
    }
    EXPECT_EQ(ValueAt0(*property), expect.value) << expect.fullName;
  }
}

int64_t StoredSoFar() { return minihost::Counters().stored; }

void RunPassCase(Builder builder, const PassCase& passCase) {
  auto scene = LoadChor(passCase.children);
  EXPECT_EQ(builder(scene->Chor()), 1);
  ExpectValues(*scene, passCase.expects);
}

std::string PassCaseName(const PassCase& passCase) { return passCase.name; }

void PrintTo(const PassCase& passCase, std::ostream* out) { *out << passCase.name; }

}  // namespace passes_test

void PrintTo(const ColorBuf& color, std::ostream* out) {
  *out << "(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ", "
       << int{color.fourth} << ")";
}

#include "shading_fixture.h"

#include <gtest/gtest.h>

#include "minihost/host_faults.h"
#include "minihost/scene_file.h"
#include "minihost/type_codes.h"
#include "platform/dialog_script.h"
#include "platform/module_state.h"
#include "platform/resource_set.h"
#include "platform/ui_backend.h"
#include "resources/module_resources.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace usershading_test {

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

HTreeObject* FindProperty(const HTreeObject& holder, std::string_view fullName) {
  std::vector<const HTreeObject*> holders{&holder};
  while (!holders.empty()) {
    const HTreeObject* current = holders.back();
    holders.pop_back();
    for (int i = 0; HTreeObject* property = current->GetPropertyAt(i); ++i) {
      if (HasFullName(*property, fullName)) return property;
      holders.push_back(property);
    }
  }
  return nullptr;
}

ModuleState& TestModuleState() {
  static const ResourceSet resources = ResourceSet::Parse(ModuleResourceText());
  static ModuleState state = [] {
    ModuleState made;
    made.resources.PushBack(&resources);
    return made;
  }();
  return state;
}

}  // namespace

HTreeObject* ByFullName(const minihost::Scene& scene, std::string_view fullName) {
  HChor* chor = scene.Chor();
  if (HTreeObject* property = FindProperty(*chor, fullName)) return property;
  std::vector<HHashObject*> nodes;
  if (HHashObject* first = chor->GetChild()) nodes.push_back(first);
  while (!nodes.empty()) {
    auto* node = static_cast<HTreeObject*>(nodes.back());
    nodes.pop_back();
    if (HasFullName(*node, fullName)) return node;
    if (HTreeObject* property = FindProperty(*node, fullName)) return property;
    if (HHashObject* sibling = node->GetSibling()) nodes.push_back(sibling);
    if (HHashObject* child = node->GetChild()) nodes.push_back(child);
  }
  return nullptr;
}

Value ValueAt0(const HTreeObject& property) {
  namespace type = minihost::property_type;
  switch (property.GetObjectType()) {
    case type::kPercent:
    case type::kFloat:
      return static_cast<double>(static_cast<const HFloatProperty&>(property).GetValue());
    case type::kColor:
      return static_cast<const HColorProperty&>(property).GetValue();
    default:
      ADD_FAILURE() << "property of type " << property.GetObjectType() << " is not a number or colour";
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

CWnd& MainWindow() {
  static CWnd window("Host");
  return window;
}

int RunModal(CDialog& dialog, UiBackend& backend, HeadlessBackend& script) {
  ModuleStateScope moduleState(TestModuleState());
  minihost::SetMainApplicationWnd(&MainWindow());
  SetUiBackend(&backend);
  const int result = dialog.DoModal();
  SetUiBackend(nullptr);
  script.Finish();
  return result;
}

DialogRun RunDialog(CDialog& dialog, std::string_view script) {
  HeadlessBackend backend(ParseDialogScript(script));
  DialogRun run;
  run.result = RunModal(dialog, backend, backend);
  run.failure = backend.Failure();
  run.messages = backend.Messages();
  run.choosers = backend.ColorChoosers();
  return run;
}

DialogRun RunUserShading(const minihost::Scene& scene, plyforge::ShadingInventory& inventory,
                         std::string_view script) {
  plyforge::CollectSceneInventory(inventory, scene.Chor());
  plyforge::UserShadingDialog dialog(inventory);
  DialogRun run = RunDialog(dialog, script);
  if (run.result == IDOK) plyforge::ApplyUserShading(inventory, scene.Chor());
  return run;
}

std::string FailureText(const DialogRun& run) {
  return run.failure ? FormatScriptFailure("script", *run.failure) : std::string();
}

}  // namespace usershading_test

void PrintTo(const ColorBuf& color, std::ostream* out) {
  *out << "(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ", "
       << int{color.fourth} << ")";
}

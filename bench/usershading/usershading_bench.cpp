// Time per affected-list line of one user defined shading step, at two scene sizes: it
// must stay flat (linear work) as the scene grows tenfold.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "minihost/host_faults.h"
#include "minihost/scene_file.h"
#include "platform/dialog_script.h"
#include "platform/headless_backend.h"
#include "platform/module_state.h"
#include "platform/resource_set.h"
#include "platform/ui_backend.h"
#include "platform/wnd.h"
#include "resources/module_resources.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace {

// Each model lists 10 lines in scope 4: itself, three material entries, two groups and
// one group material, three decal clips.
constexpr int kLinesPerModel = 10;

std::string SceneDocument(int models) {
  std::string document =
      R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Big", "totalTime": 135000, "children": [)";
  for (int i = 0; i < models; ++i) {
    if (i > 0) document += ",";
    document += R"({"type": "model", "name": "Model)" + std::to_string(i) + R"(",
      "decals": [{"name": "Front", "clips": [{"name": "C1"}, {"name": "C2", "properties": [{"name": "Kind", "value": 1}]}]},
                 {"name": "Back", "clips": [{"name": "C3"}]}],
      "groups": [{"name": "Arm", "children": [{"type": "material", "name": "Paint", "children": [
                   {"type": "material", "name": "ArmCoat", "properties": [{"name": "ArmGloss", "type": "attributes"}]}]}]},
                 {"name": "Leg"}],
      "children": [{"type": "material", "name": "Skin", "children": [
        {"type": "material", "name": "Coat", "properties": [
          {"name": "Gloss", "type": "attributes"}, {"name": "M", "type": "marker"},
          {"name": "Clip1", "type": "percent"}, {"name": "Clip2", "type": "percent"}]}]}]})";
  }
  document += "]}}";
  return document;
}

ModuleState& BenchModuleState() {
  static const ResourceSet resources = ResourceSet::Parse(ModuleResourceText());
  static ModuleState state = [] {
    ModuleState made;
    made.resources.PushBack(&resources);
    return made;
  }();
  return state;
}

void BM_UserShadingStep(benchmark::State& state) {
  const int models = static_cast<int>(state.range(0));
  const std::unique_ptr<minihost::Scene> scene = minihost::LoadScene(SceneDocument(models));
  const std::vector<ScriptAction> actions = ParseDialogScript(
      "click 2005\ncolor ok #FF8000\nclick 2006\nclick 2018\ntype 2019 50\nclick 2020\n"
      "click 2004\nselect-all\nkey enter\n");
  CWnd mainWindow("Host");
  minihost::SetMainApplicationWnd(&mainWindow);
  ModuleStateScope moduleState(BenchModuleState());

  for (auto _ : state) {
    HeadlessBackend backend(actions);
    SetUiBackend(&backend);
    plyforge::ShadingInventory inventory;
    plyforge::CollectSceneInventory(inventory, scene->Chor());
    plyforge::UserShadingDialog dialog(inventory);
    const int result = dialog.DoModal();
    SetUiBackend(nullptr);
    if (result != IDOK || backend.Finish()) {
      state.SkipWithError("the dialog did not end with OK");
      break;
    }
    plyforge::ApplyUserShading(inventory, scene->Chor());
    benchmark::DoNotOptimize(inventory.models.data());
  }
  const double lines = static_cast<double>(models) * kLinesPerModel;
  state.counters["lines"] = lines;
  state.counters["time_per_line"] = benchmark::Counter(
      lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 10,000 and 100,000 affected lines.
BENCHMARK(BM_UserShadingStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

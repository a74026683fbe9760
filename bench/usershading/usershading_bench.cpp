// Time per affected-list line of one user defined shading step (collect, list in scope 4,
// select every line, OK, apply), at 10,000 and 100,000 lines: it must stay flat as the
// scene grows tenfold. Each iteration starts with cold caches, as a command meets a scene
// the user has been editing; the warm runs show where a small scene still fits the cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "minihost/host_faults.h"
#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/module_state.h"
#include "ui/ui_backend.h"
#include "ui/wnd.h"
#include "tests/support/chor_scene.h"
#include "tests/support/own_resources_state.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace {

// Each model lists 10 lines in scope 4: itself, three material entries, two groups and
// one group material, three decal clips.
constexpr int kLinesPerModel = 10;

// The choreography's children: `models` copies of one model.
std::string ModelsArray(int models) {
  std::string children = "[";
  for (int i = 0; i < models; ++i) {
    if (i > 0) children += ",";
    children += R"({"type": "model", "name": "Model)" + std::to_string(i) + R"(",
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
  children += "]";
  return children;
}

std::unique_ptr<minihost::Scene> LoadModels(const benchmark::State& state) {
  return test_support::LoadChor(ModelsArray(static_cast<int>(state.range(0))));
}

// Writing one byte per cache line of a buffer several times the size of the last-level
// cache pushes the scene and everything else out of it.
void EvictCaches() {
  static std::vector<char> buffer(size_t{128} << 20, 1);
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = static_cast<char>(buffer[i] + 1);
  benchmark::ClobberMemory();
}

void StartIteration(benchmark::State& state) {
  if (state.range(1) == 0) return;
  state.PauseTiming();
  EvictCaches();
  state.ResumeTiming();
}

void ReportPerLine(benchmark::State& state) {
  const double lines = static_cast<double>(state.range(0)) * kLinesPerModel;
  state.counters["lines"] = lines;
  state.counters["time_per_line"] = benchmark::Counter(
      lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_UserShadingStep(benchmark::State& state) {
  const std::unique_ptr<minihost::Scene> scene = LoadModels(state);
  const std::vector<ScriptAction> actions = ParseDialogScript(
      "click 2005\ncolor ok #FF8000\nclick 2006\nclick 2018\ntype 2019 50\nclick 2020\n"
      "click 2004\nselect-all\nkey enter\n");
  CWnd mainWindow("Host");
  minihost::SetMainApplicationWnd(&mainWindow);
  ModuleStateScope moduleState(test_support::OwnResourcesState());

  for (auto _ : state) {
    StartIteration(state);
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
  minihost::SetMainApplicationWnd(nullptr);
  ReportPerLine(state);
}

// The two stages that touch the host's objects most, alone.
void BM_CollectOnly(benchmark::State& state) {
  const std::unique_ptr<minihost::Scene> scene = LoadModels(state);
  for (auto _ : state) {
    StartIteration(state);
    plyforge::ShadingInventory inventory;
    plyforge::CollectSceneInventory(inventory, scene->Chor());
    benchmark::DoNotOptimize(inventory.models.data());
  }
  ReportPerLine(state);
}

void BM_ApplyOnly(benchmark::State& state) {
  const std::unique_ptr<minihost::Scene> scene = LoadModels(state);
  plyforge::ShadingInventory inventory;
  plyforge::CollectSceneInventory(inventory, scene->Chor());
  for (plyforge::ModelEntry& model : inventory.models) {
    model.surface.applyDiffuseColor = true;
    for (auto& clip : model.decalClips) clip.applyPercent = true;
    for (auto& entry : model.materials) entry.applyClipPercent = entry.surface.applyDiffuseColor = true;
    for (auto& group : model.groups) {
      group.surface.applyDiffuseColor = true;
      for (auto& entry : group.materials) entry.surface.applyDiffuseColor = true;
    }
  }
  for (auto _ : state) {
    StartIteration(state);
    plyforge::ApplyUserShading(inventory, scene->Chor());
  }
  ReportPerLine(state);
}

// {models, cold}: 1,000 and 10,000 models make 10,000 and 100,000 lines.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"models", "cold"});
  for (int64_t cold : {1, 0}) {
    for (int64_t models : {1000, 10000}) benchmark->Args({models, cold});
  }
  benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_UserShadingStep)->Apply(Sizes);
// Warm, at sizes between the two: where the per-line time leaves the cached level shows
// how much of the step's memory stays in the caches.
BENCHMARK(BM_UserShadingStep)->Name("BM_UserShadingStepBySize")->ArgNames({"models", "cold"})
    ->Args({1000, 0})->Args({2000, 0})->Args({3000, 0})->Args({5000, 0})->Args({10000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectOnly)->Apply(Sizes);
BENCHMARK(BM_ApplyOnly)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();

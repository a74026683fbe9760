// Each pass builder on a generated scene with about a million forced properties, beside
// its limit: the same forcing calls on the properties collected beforehand, no walking.
// Compare the two times of a pass: the builder's overhead is the walk.
#include <benchmark/benchmark.h>

#include "bench_scenes.h"
#include "builders/diffuse_pass.h"
#include "builders/dof_pass.h"
#include "builders/shadow_pass.h"
#include "builders/highlight_pass.h"
#include "core/key_clearing_range.h"
#include "minihost/host_faults.h"

namespace passes_bench {
namespace {

constexpr int kForcedTarget = 1000000;

// One scene at a time: a pass's builder and limit share it; the next pass replaces it.
const BenchScene& SceneFor(Pass pass) {
  static Pass current{};
  static std::unique_ptr<BenchScene> scene;
  if (!scene || current != pass) {
    scene.reset();
    scene = std::make_unique<BenchScene>(MakeBenchScene(pass, kForcedTarget));
    current = pass;
  }
  return *scene;
}

int RunBuilder(Pass pass, HChor* chor) {
  switch (pass) {
    case Pass::kDiffuseShading: return plyforge::BuildDiffuseShadingPass(chor);
    case Pass::kSpecularity: return plyforge::BuildSpecularityPass(chor);
    case Pass::kShadow: return plyforge::BuildShadowPass(chor);
    case Pass::kDepthOfField: return plyforge::BuildDepthOfFieldPass(chor);
  }
  return 0;
}

void SetCounters(benchmark::State& state, const BenchScene& s, int64_t storedBefore) {
  state.counters["forced"] = static_cast<double>(s.forced.size());
  state.counters["stores_per_run"] = static_cast<double>(minihost::Counters().stored - storedBefore) /
                                     static_cast<double>(state.iterations());
}

void Builder(benchmark::State& state, Pass pass) {
  const BenchScene& s = SceneFor(pass);
  const int64_t storedBefore = minihost::Counters().stored;
  for (auto _ : state) benchmark::DoNotOptimize(RunBuilder(pass, s.scene->Chor()));
  SetCounters(state, s, storedBefore);
}

void Limit(benchmark::State& state, Pass pass) {
  const BenchScene& s = SceneFor(pass);
  const TimeRange range = plyforge::MakeKeyClearingRange(*s.scene->Chor());
  const int64_t storedBefore = minihost::Counters().stored;
  for (auto _ : state) {
    ForceAll(s.forced, range);
    benchmark::ClobberMemory();
  }
  SetCounters(state, s, storedBefore);
}

// What the host alone costs a builder: stepping through the choreography's models, and
// through its children, with nothing forced.
void HostModelList(benchmark::State& state, Pass pass) {
  const BenchScene& s = SceneFor(pass);
  for (auto _ : state) {
    int models = 0;
    for (const HModel* m = s.scene->Chor()->GetChildModel(); m; m = m->GetNextModelInChor()) ++models;
    benchmark::DoNotOptimize(models);
  }
}

void HostChildList(benchmark::State& state, Pass pass) {
  const BenchScene& s = SceneFor(pass);
  for (auto _ : state) {
    int children = 0;
    for (const HHashObject* c = s.scene->Chor()->GetChild(); c; c = c->GetSibling()) ++children;
    benchmark::DoNotOptimize(children);
  }
}

BENCHMARK_CAPTURE(Builder, DiffuseShading, Pass::kDiffuseShading)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, DiffuseShading, Pass::kDiffuseShading)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Builder, Specularity, Pass::kSpecularity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, Specularity, Pass::kSpecularity)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Builder, Shadow, Pass::kShadow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, Shadow, Pass::kShadow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Builder, DepthOfField, Pass::kDepthOfField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Limit, DepthOfField, Pass::kDepthOfField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostModelList, DepthOfField, Pass::kDepthOfField)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostChildList, DepthOfField, Pass::kDepthOfField)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace passes_bench

BENCHMARK_MAIN();

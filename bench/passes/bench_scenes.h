// Generated scenes for the pass benchmarks, each with about a million properties its pass
// forces, and beside it the list of exactly those properties with the value the pass
// stores, so that the bare forcing calls can be timed without any walk.
#pragma once

#include <memory>
#include <vector>

#include "minihost/scene.h"

namespace passes_bench {

struct ForcedProperty {
  enum class Primitive { kFloat, kColor, kBool, kBoolCategory } primitive;
  HProperty* property;
  float number = 0.0f;
  ColorBuf color;
  int flag = 0;
};

struct BenchScene {
  std::unique_ptr<minihost::Scene> scene;
  std::vector<ForcedProperty> forced;
};

enum class Pass { kDiffuseShading, kSpecularity, kShadow, kDepthOfField };

BenchScene MakeBenchScene(Pass pass, int forcedTarget);

// The forcing calls of `forced`, in order.
void ForceAll(const std::vector<ForcedProperty>& forced, TimeRange range);

}  // namespace passes_bench

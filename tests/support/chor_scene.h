// Small scenes for tests and benchmarks: a choreography's children written as JSON and
// loaded through the stand-in host, and its nodes and properties found again by name.
// Lookups walk the scene with explicit stacks, so deep scenes are fine; they return null
// when nothing matches and never fail a test themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "minihost/scene.h"

namespace test_support {

inline constexpr int32_t kTotalTime = 135000;

// `children` is the JSON array of the choreography's children; the choreography is
// named "Chor".
std::unique_ptr<minihost::Scene> LoadChor(std::string_view children,
                                          int32_t totalTime = kTotalTime);

// The node or property with that full name (nodes: their name), or null.
HTreeObject* ByFullName(const minihost::Scene& scene, std::string_view fullName);
// The first node below the choreography with that name, or null.
HTreeObject* NodeNamed(const minihost::Scene& scene, std::string_view name);

}  // namespace test_support

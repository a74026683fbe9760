// Small scenes for the pass tests: a choreography's children written as JSON, loaded
// through the stand-in host, and its properties found again by full name and read back
// through the host getters (the value at time 0).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "minihost/scene.h"

namespace passes_test {

inline constexpr int32_t kTotalTime = 135000;

// `children` is the JSON array of the choreography's children.
std::unique_ptr<minihost::Scene> LoadChor(std::string_view children,
                                          int32_t totalTime = kTotalTime);

// The node or property with that full name (nodes: their name), or null.
HTreeObject* ByFullName(const minihost::Scene& scene, std::string_view fullName);
// The first node below the choreography with that name, or null.
HTreeObject* NodeNamed(const minihost::Scene& scene, std::string_view name);

using Value = std::variant<double, ColorBuf>;
// The value at time 0, read through the host getter of the property's class.
Value ValueAt0(const HTreeObject& property);

struct Expect {
  std::string fullName;
  Value value;
};
// Adds a failure naming the property for every value that differs or is missing.
void ExpectValues(const minihost::Scene& scene, const std::vector<Expect>& expects);

// Every StoreValue the host has seen so far.
int64_t StoredSoFar();

// One small scene, a pass run on it, and the values it must end with: those the pass
// forces and those it must leave alone.
struct PassCase {
  const char* name;
  std::string children;
  std::vector<Expect> expects;
};
using Builder = int (*)(HChor*);
void RunPassCase(Builder builder, const PassCase& passCase);
std::string PassCaseName(const PassCase& passCase);
void PrintTo(const PassCase& passCase, std::ostream* out);

// The colours the tests meet: the host's default surface colour, a new ColorBuf.
inline constexpr ColorBuf kHostWhite{255, 255, 255, 255};
inline constexpr ColorBuf kNewColor{0, 0, 0, 255};

}  // namespace passes_test

void PrintTo(const ColorBuf& color, std::ostream* out);

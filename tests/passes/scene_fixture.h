// Small scenes for the pass tests: the shared JSON scenes, lookups and value reads, and
// beside them a pass run on one small scene with the values it must end with (those the
// pass forces and those it must leave alone).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "tests/support/chor_scene.h"
#include "tests/support/property_values.h"

namespace passes_test {

// The shared scene, lookup and value helpers read as this folder's own.
using namespace test_support;

// Every StoreValue the host has seen so far.
int64_t StoredSoFar();

struct PassCase {
  const char* name;
  std::string children;
  std::vector<Expect> expects;
};
using Builder = int (*)(HChor*);
void RunPassCase(Builder builder, const PassCase& passCase);
std::string PassCaseName(const PassCase& passCase);
void PrintTo(const PassCase& passCase, std::ostream* out);

}  // namespace passes_test

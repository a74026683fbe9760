/*
 * Loads a fresh scene for one pass case, requires the builder to return 1, then compares the scene
 * with the case's expected values; it also exposes the host's running store count.
 */
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "minihost/host_faults.h"

namespace passes_test {

int64_t StoredSoFar() { return minihost::Counters().stored; }

void RunPassCase(Builder builder, const PassCase& passCase) {
  auto scene = LoadChor(passCase.children);
  EXPECT_EQ(builder(scene->Chor()), 1);
  ExpectValues(*scene, passCase.expects);
}

std::string PassCaseName(const PassCase& passCase) { return passCase.name; }

void PrintTo(const PassCase& passCase, std::ostream* out) { *out << passCase.name; }

}  // namespace passes_test

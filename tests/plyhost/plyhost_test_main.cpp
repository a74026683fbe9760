// The tests' main: GoogleTest's own flags, then the paths of the programs under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string_view>

#include "plyhost_fixture.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  plyhost_test::Paths& paths = plyhost_test::TestPaths();
  const std::pair<std::string_view, std::string*> flags[] = {
      {"--plyhost=", &paths.plyhost},
      {"--module=", &paths.module},
      {"--lacking-export-module=", &paths.lackingExportModule},
      {"--examples=", &paths.examples},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    bool known = false;
    for (const auto& [prefix, target] : flags) {
      if (arg.rfind(prefix, 0) == 0) {
        *target = std::string(arg.substr(prefix.size()));
        known = true;
      }
    }
    if (!known) {
      std::cerr << "unknown argument " << arg << '\n';
      return 2;
    }
  }
  // Absolute, so a run in its own folder finds them (under wine "/work/x" becomes "Z:\\work\\x").
  for (const auto& [prefix, target] : flags) {
    if (!target->empty()) {
      *target = plyhost_test::Utf8(std::filesystem::absolute(plyhost_test::NativePath(*target)));
    }
  }
  return RUN_ALL_TESTS();
}

// `plyhost gui` where no window can be shown: refused as --ui qt is, before any window or
// file is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

constexpr const char* kScene = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S"}})";

#if defined(PLYHOST_HAS_QT)
TEST_F(PlyhostTest, GuiWithoutADisplayIsBadArgumentsAndTouchesNoFile) {
  WriteFile("scene.json", kScene);
  const RunResult run = Run({"gui", "scene.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("plyhost: gui: no display", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}
#endif

TEST_F(PlyhostTest, GuiTakesOneSceneAtMost) {
  const RunResult run = Run({"gui", "a.json", "b.json"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: unexpected argument \"b.json\"; see 'plyhost gui --help'\n");
}

}  // namespace
}  // namespace plyhost_test

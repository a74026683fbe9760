// The stand-in host's span per scene (minihost/scene_object.h: 512 MiB in a 32-bit plyhost,
// its records in one half, its texts and lists in the other): a scene of 100 MB as plyhost
// writes it is read, passed and written; a scene past what the span holds fails as out of
// memory, exit status 1 naming the file, nothing written. A 64-bit plyhost's span (16 GiB)
// holds far more than a test writes: the second runs for a 32-bit plyhost only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plyhost_fixture.h"
#include "scene_generator.h"

namespace plyhost_test {
namespace {

// A scene file of about `bytes`: models, each with a keyed property (as SceneWithModels),
// written in pieces. Returns its size.
size_t WriteSceneOfSize(const std::string& path, size_t bytes) {
  std::ofstream out(NativePath(path), std::ios::binary);
  std::string text = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Big", "children": [)";
  size_t written = 0;
  for (size_t i = 0; written + text.size() < bytes; ++i) {
    if (i > 0) text += ",";
    text += R"({"type": "model", "name": "M)" + std::to_string(i) +
            R"(", "properties": [{"name": "Turn", "type": "float", "keys": [[0, 1], [10, 2]]}]})";
    if (text.size() > (size_t{1} << 20)) {
      out << text;
      written += text.size();
      text.clear();
    }
  }
  text += "]}}";
  out << text;
  written += text.size();
  out.close();
  EXPECT_TRUE(out) << "cannot write " << path;
  return written;
}

constexpr bool k32BitProgram = sizeof(void*) == 4;
// Past what one 512 MiB span holds of these models: about 380,000 of them (42 MB) fill its
// records' half (see the README's Windows section).
constexpr size_t kPastSpanMegabytes = 64;

// The benchmarks' mixed scene of 6 MB as written by hand; plyhost --complete writes it back
// with every property spelt out, about 110 MB: that scene is read, passed and written again.
TEST_F(PlyhostTest, AHundredMegabyteSceneIsReadPassedAndWritten) {
  e2e::WriteMixedScene(PathOf("mixed.json"), std::uint64_t{6} << 20);
  RunSetup setup;
  setup.timeLimitSeconds = 240;
  const RunResult first = Run({"run", "mixed.json", "--pass", "shadow", "-o", "big.json", "--complete"}, setup);
  ASSERT_EQ(first.status, 0) << first.err;
  std::error_code error;
  EXPECT_GE(std::filesystem::file_size(NativePath(PathOf("big.json")), error), 100'000'000u);
  const RunResult second = Run({"run", "big.json", "--pass", "dof", "-o", "big_Dof.json"}, setup);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"mixed.json", "big.json", "big_Dof.json"}));
}

TEST_F(PlyhostTest, AScenePastTheSpanIsOutOfMemoryAndWritesNothing) {
  if (!k32BitProgram) GTEST_SKIP() << "a 64-bit span holds scenes far past what a test writes";
  WriteSceneOfSize(PathOf("huge.json"), kPastSpanMegabytes << 20);
  RunSetup setup;
  setup.timeLimitSeconds = 240;
  const RunResult run = Run({"run", "huge.json", "--pass", "shadow", "-o", "huge_Shadow.json"}, setup);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: huge.json: out of memory\n");
  EXPECT_EQ(Files(), std::set<std::string>{"huge.json"});
}

}  // namespace
}  // namespace plyhost_test

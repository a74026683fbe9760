// The sweep for temporary files that killed runs left: it removes only plyhost's own
// (marked in their name and their content, and not locked), and reads each output folder
// once per call however many outputs go there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "plyhost/temporary_file.h"
#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Starts each test with one scene of 50 models, large enough that its output is longer than the
// 100 bytes at which the last test has the run killed.
class TemporarySweepTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", SceneWithModels(50)); }
};

// Searches again one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& line) {
  size_t count = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST_F(TemporarySweepTest, OnlyPlyhostsOwnTemporaryFilesAreRemoved) {
  const std::string left = plyhost::RandomTemporaryFileName();
  const std::string cutShort = plyhost::RandomTemporaryFileName();
  const std::string empty = plyhost::RandomTemporaryFileName();
  const std::string usersText = plyhost::RandomTemporaryFileName();
  // These three could all be the start of a scene file: cut inside a key, cut inside the first
  // key, and nothing written yet. With a generated name, each counts as a leftover.
  WriteFile(left, R"({"format": "plyforge-scene", "version": 1, "chor": {"na)");
  WriteFile(cutShort, "{\n  \"form");
  WriteFile(empty, "");
  // The name fits but the text is not the start of a scene, so the file must stay.
  WriteFile(usersText, "my notes, under a name plyhost could have made");
  // The user's own files of the temporary files' old form, whatever they hold.
  const std::set<std::string> users = {".plyhost-abcdefghijkl", ".plyhost-000000000000",
                                       ".plyhost-A1b2C3d4E5f6", ".plyhost-short"};
  // Here the content would fit, so the form of the name alone has to protect these files.
  for (const std::string& name : users) WriteFile(name, R"({"format": "plyforge-scene"})");
  WriteFile(".plyhost-empty0000000", "");

  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole folder is compared, so this also fails if the run leaves a temporary file of its own
  // behind.
  std::set<std::string> kept = users;
  kept.insert({"scene.json", "out.json", usersText, ".plyhost-empty0000000"});
  EXPECT_EQ(Files(), kept);
  EXPECT_EQ(ReadFile(".plyhost-abcdefghijkl"), R"({"format": "plyforge-scene"})");
}

TEST_F(TemporarySweepTest, EachOutputFolderIsReadOncePerCall) {
  SKIP_UNLESS_FAULT_SWITCHES();
  for (const char* name : {"b.json", "c.json", "d.json"}) WriteFile(name, SceneWithModels(3));
  std::filesystem::create_directory(NativePath(PathOf("out")));
  // Four scenes and the manifest make five outputs in one folder; a sweep for each output would
  // trace five lines instead of one.
  const RunResult run = Run({"run", "scene.json", "b.json", "c.json", "d.json", "--pass", "shadow",
                             "--out-dir", "out", "--manifest", "out/manifest.json", "-j", "1"},
                            WithEnvironment("PLYHOST_TRACE_SWEEPS=1"));
  ASSERT_EQ(run.status, 0) << run.err;
  // The first count takes a sweep of any folder and the second takes out alone, so together they
  // show that no other folder was read.
  EXPECT_EQ(Count(run.err, "plyhost: trace: sweep "), 1u) << run.err;
  EXPECT_EQ(Count(run.err, "plyhost: trace: sweep out\n"), 1u) << run.err;
  EXPECT_EQ(Files().count("out"), 1u);
}

TEST_F(TemporarySweepTest, TheTemporaryFileOfAKilledRunIsRemovedByTheNextCall) {
  SKIP_UNLESS_FAULT_SWITCHES();
  const RunResult killed = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"},
                               WithEnvironment("PLYHOST_FAULT_KILL_AT=100"));
  EXPECT_EQ(killed.status, 128 + 9) << killed.err;  // SIGKILL; TerminateProcess's 137 on Windows
  const std::set<std::string> left = Files();
  // The two names are scene.json and the temporary file; out.json is missing because the run died
  // before its output got its final name.
  ASSERT_EQ(left.size(), 2u);
  const std::string temporary = *std::find_if(left.begin(), left.end(), IsTemporaryName);
  EXPECT_EQ(ReadFile(temporary).size(), 100u);

  // The next call writes another output name into the same folder, which shows that the sweep goes
  // by folder and not by the output the killed run was making.
  const RunResult next = Run({"run", "scene.json", "--pass", "shadow", "-o", "other.json"});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "other.json"}));
}

}  // namespace
}  // namespace plyhost_test

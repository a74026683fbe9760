// A call split with --shard K/N and put back with `manifest merge`: the shards together
// write what the whole call writes, each shard's part names its items by their index in
// the call, the merge gives the whole call's manifest byte for byte, and parts that overlap,
// come from another call or leave items out are refused with their names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Fixture for the shard tests, which work on two example scenes. With --pass all each scene gives
// four items, numbered scene by scene: robot.json holds 0 to 3 and stage.json 4 to 7. Shard K/N
// takes the items whose index leaves the remainder K-1 when divided by N, so 2/3 takes 1, 4 and 7.
// The part names, indexes and error lines expected below follow from this numbering.
class ShardTest : public PlyhostTest {
 protected:
  void SetUp() override {
    CopyExample("robot.json");
    CopyExample("stage.json");
    // Both folders must exist before a run, because --out-dir refuses a missing one.
    std::filesystem::create_directory(PathOf("whole"));
    std::filesystem::create_directory(PathOf("out"));
  }

  // Runs the call's shard K of `count` into out/, its part in part-K.json.
  RunResult RunShard(int number, int count, const std::vector<std::string>& extra = {}) {
    // Shards of one count differ only in --shard, the part's name and extra, so their parts merge
    // as one call. The part's name leaves out the count: shards of two different counts in one
    // test would share names.
    std::vector<std::string> args = {"run",      "robot.json", "stage.json", "--pass", "all",
                                     "--out-dir", "out",       "--manifest",
                                     "part-" + std::to_string(number) + ".json",
                                     "--shard", std::to_string(number) + "/" + std::to_string(count)};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args);
  }
};

TEST_F(ShardTest, ShardsWriteTheWholeCallAndMergeIntoItsManifest) {
  const RunResult whole = Run({"run", "robot.json", "stage.json", "--pass", "all", "--out-dir",
                               "out", "--manifest", "whole/manifest.json", "-q"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  std::vector<std::string> outputs;
  // The names are collected before anything is moved, since renaming entries while iterating over
  // their folder has no specified effect on the iteration. The manifest goes to whole/, so out/
  // holds scene outputs only.
  for (const auto& entry : std::filesystem::directory_iterator(PathOf("out"))) {
    outputs.push_back(entry.path().filename().string());
  }
  // Emptying out/ lets the shards write the same names without --force, and makes the later
  // comparison read their files rather than those of the whole call.
  for (const std::string& name : outputs) {
    std::filesystem::rename(PathOf("out/" + name), PathOf("whole/" + name));
  }
  // Two scenes times four passes.
  ASSERT_EQ(outputs.size(), 8u);

  for (int k = 1; k <= 3; ++k) {
    // One shard runs with two workers, so the comparisons also show that -j changes neither the
    // scenes nor the merged manifest.
    const RunResult shard = RunShard(k, 3, k == 2 ? std::vector<std::string>{"-j", "2"}
                                                  : std::vector<std::string>{});
    ASSERT_EQ(shard.status, 0) << shard.err;
  }
  for (const std::string& name : outputs) {
    EXPECT_EQ(ReadFile("out/" + name), ReadFile("whole/" + name)) << name;
  }
  const std::string part = ReadFile("part-2.json");
  // callItems counts the items of the whole call, 8, and not the three this shard ran.
  EXPECT_NE(part.find("\"shard\": [2, 3], \"callItems\": 8, \"call\": \""), std::string::npos)
      << part;
  EXPECT_NE(part.find("{\"index\": 1, \"input\": \"robot.json\", \"pass\": \"specularity\""),
            std::string::npos)
      << part;
  EXPECT_NE(part.find("{\"index\": 4, \"input\": \"stage.json\", \"pass\": \"diffuse\""),
            std::string::npos)
      << part;

  // The parts in any order give the whole call's manifest, but for the output folder.
  const RunResult merged =
      Run({"manifest", "merge", "part-3.json", "part-1.json", "part-2.json", "-o", "merged.json"});
  ASSERT_EQ(merged.status, 0) << merged.err;
  std::string expected = ReadFile("whole/manifest.json");
  // The whole call's files were written to out/ and moved afterwards, but its manifest was named
  // under whole/. The loop ends because the replacement text does not contain the text searched
  // for; 6 is the length of "whole/".
  for (size_t at = expected.find("whole/"); at != std::string::npos; at = expected.find("whole/")) {
    expected.replace(at, 6, "out/");
  }
  EXPECT_EQ(ReadFile("merged.json"), expected);
}

TEST_F(ShardTest, AShardWithoutItemsWritesAnEmptyPartAndReadsNoScene) {
  // Two items, three shards: the third has none, and its scene may even be missing.
  std::filesystem::remove(PathOf("stage.json"));
  const RunResult empty = Run({"run", "robot.json", "--pass", "shadow,dof", "--out-dir", "out",
                               "--manifest", "part.json", "--shard", "3/3"});
  ASSERT_EQ(empty.status, 0) << empty.err;
  // Even an empty part states the size of the call.
  EXPECT_NE(ReadFile("part.json").find("\"callItems\": 2, "), std::string::npos);
  EXPECT_NE(ReadFile("part.json").find("\"items\": []}"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(PathOf("out")));
}

TEST_F(ShardTest, ReportRowsCarryTheirIndexInTheCall) {
  const RunResult shard = Run({"run", "robot.json", "stage.json", "--pass", "shadow", "--out-dir",
                               "out", "--shard", "2/2", "--report", "rows.jsonl", "--dry-run"});
  ASSERT_EQ(shard.status, 0) << shard.err;
  const std::string rows = ReadFile("rows.jsonl");
  ASSERT_FALSE(rows.empty());
  // Item 1 is the only one of shard 2/2, and its row keeps index 1 although it comes first in the
  // report. Searching backwards from position 0 makes this a test of the prefix.
  EXPECT_EQ(rows.rfind("{\"index\": 1, \"input\": \"stage.json\"", 0), 0u) << rows;
  EXPECT_EQ(rows.find("robot.json"), std::string::npos) << rows;
}

// One refused merge: the shards to produce, further arguments for the merge, and the whole of
// standard error without its final newline.
struct BadMerge {
  const char* name;
  std::vector<std::string> parts;  // shards of robot.json stage.json --pass all, as K/N
  std::vector<std::string> extra;
  const char* line;
};

void PrintTo(const BadMerge& c, std::ostream* os) { *os << c.name; }

class BadMergeTest : public ShardTest, public testing::WithParamInterface<BadMerge> {};

TEST_P(BadMergeTest, IsRefusedNamingThePartsAndWritesNothing) {
  std::vector<std::string> args = {"manifest", "merge"};
  for (const std::string& shard : GetParam().parts) {
    const size_t slash = shard.find('/');
    const int k = std::stoi(shard.substr(0, slash));
    const int n = std::stoi(shard.substr(slash + 1));
    // The name carries the count as well, so shards of different counts get separate files.
    // Overlapping asks for 1/2 twice, which rewrites the same file; --force allows that, and the
    // merge is then given one name twice.
    const std::string name = "part-" + std::to_string(k) + "-of-" + std::to_string(n) + ".json";
    const RunResult run = Run({"run", "robot.json", "stage.json", "--pass", "all", "--out-dir",
                               "out", "--dry-run", "--manifest", name, "--shard", shard, "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    args.push_back(name);
  }
  args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
  args.insert(args.end(), {"-o", "merged.json"});
  const RunResult merge = Run(args);
  EXPECT_EQ(merge.status, 2) << merge.err;
  EXPECT_EQ(merge.err, std::string(GetParam().line) + "\n");
  EXPECT_FALSE(std::filesystem::exists(PathOf("merged.json")));
}

// With 1/4 and 3/4 the items 0, 4, 2 and 6 are there, which leaves the odd ones missing. Shard 1/2
// holds 0, 2, 4, 6 and shard 2/3 holds 1, 4, 7, so item 4 is the one they share.
const BadMerge kBadMerges[] = {
    {"Overlapping", {"1/2", "2/2", "1/2"}, {},
     "plyhost: manifest parts part-1-of-2.json and part-1-of-2.json both hold item 0"},
    {"Missing", {"1/4", "3/4"}, {},
     "plyhost: the manifest parts lack 4 of the call's 8 items: 1, 3, 5, 7 (--partial merges "
     "what is there)"},
    {"ShardsOfTwoCounts", {"1/2", "2/3"}, {},
     "plyhost: manifest parts part-1-of-2.json and part-2-of-3.json both hold item 4"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadMergeTest, testing::ValuesIn(kBadMerges),
                         [](const testing::TestParamInfo<BadMerge>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ShardTest, PartsOfAnotherCallAreRefusedAndPartialMergesWhatIsThere) {
  ASSERT_EQ(RunShard(1, 2, {"--dry-run"}).status, 0);
  // This call has four items, of which 2/2 takes 1 and 3. They do not overlap 0, 2, 4 and 6 in
  // part-1.json, so only the difference between the calls can cause the refusal.
  const RunResult other = Run({"run", "robot.json", "--pass", "all", "--out-dir", "out",
                               "--dry-run", "--manifest", "other.json", "--shard", "2/2"});
  ASSERT_EQ(other.status, 0) << other.err;
  const RunResult mixed = Run({"manifest", "merge", "part-1.json", "other.json", "-o", "m.json"});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_EQ(mixed.err,
            "plyhost: manifest parts part-1.json and other.json come from different calls\n");

  const RunResult partial =
      Run({"manifest", "merge", "part-1.json", "--partial", "-o", "m.json"});
  ASSERT_EQ(partial.status, 0) << partial.err;
  const std::string merged = ReadFile("m.json");
  // A partial merge also drops the shard fields. Every second item is there, so each scene's first
  // pass, diffuse, is present and its second, specularity, is not.
  EXPECT_EQ(merged.find("\"shard\""), std::string::npos);
  EXPECT_EQ(merged.find("\"index\""), std::string::npos);
  EXPECT_NE(merged.find("\"pass\": \"diffuse\""), std::string::npos);
  EXPECT_EQ(merged.find("\"pass\": \"specularity\""), std::string::npos);
}

TEST_F(ShardTest, MergedStatusFollowsTheRunsRule) {
  WriteFile("bad.json", "{");
  for (int k = 1; k <= 2; ++k) {
    const std::string shard = std::to_string(k) + "/2";
    const RunResult run = Run({"run", "robot.json", "bad.json", "--pass", "shadow", "--out-dir",
                               "out", "--manifest", "p" + std::to_string(k) + ".json", "--shard",
                               shard});
    // The unreadable scene is item 1 and falls to the second shard; the first does not fail for
    // it.
    EXPECT_EQ(run.status, k == 1 ? 0 : 2) << run.err;
  }
  const RunResult merged = Run({"manifest", "merge", "p1.json", "p2.json", "-o", "-"});
  // The merge itself succeeds and prints the manifest, yet exits with 2 because an item in it
  // failed, as the unsplit run would.
  EXPECT_EQ(merged.status, 2) << merged.err;
  EXPECT_NE(merged.out.find("\"status\": \"failed\""), std::string::npos) << merged.out;
}

}  // namespace
}  // namespace plyhost_test

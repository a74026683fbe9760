// Where the change report, the dry run and recipes meet calls of several items: one
// report holds every item's rows in item order whatever -j is (failed items add none),
// a script-driven item reports as its pass by name, a dry run of a batch writes no scene
// and tallies what would be written, and a recipe sets the user pass inside a pass list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

constexpr const char* kRecipe =
    R"({"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000",
        "specularIntensity": 50, "scope": "models", "select": "all"})";

// The search moves on one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Each occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: an empty string matches at every position and the loop would
  // never end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class BatchReportTest : public PlyhostTest {
 protected:
  void SetUp() override {
    CopyExample("robot.json");
    CopyExample("stage.json");
  }
};

// The expected report is built from four single-item dry runs joined in item order, then compared
// byte for byte with the report of one call that holds all four items. The batch calls do write
// scenes, so this also holds dry and real runs to the same rows.
TEST_F(BatchReportTest, OneReportHoldsEveryItemsRowsInItemOrderWhateverTheJobs) {
  // What each item reports alone, in item order: input order, then pass order.
  std::string alone;
  // Numbers the reports alone0.jsonl to alone3.jsonl, since a call without --force refuses an
  // output that already exists.
  int index = 0;
  for (const char* scene : {"robot.json", "stage.json"}) {
    for (const char* kind : {"dof", "shadow"}) {
      const std::string report = "alone" + std::to_string(index++) + ".jsonl";
      const RunResult run = Run({"run", scene, "--pass", kind, "--dry-run", "--report", report});
      ASSERT_EQ(run.status, 0) << run.err;
      alone += ReadFile(report);
    }
  }
  // Guards the comparison below: if the single runs reported nothing, two empty reports would
  // count as equal. It looks for rows of the last item, so the whole list is known to have been
  // gone through.
  ASSERT_GT(Count(alone, "\"input\": \"stage.json\", \"pass\": \"shadow\""), 0u);
  // Two scenes by two passes make four items, so 4 allows a worker for each while 1 runs them in
  // turn.
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(jobs);
    // Each round writes to its own folder, j1 or j4; in a shared one the second round would be
    // refused over the first round's outputs.
    const std::string folder = std::string("j") + jobs;
    std::filesystem::create_directory(PathOf(folder));
    const RunResult run = Run({"run", "robot.json", "stage.json", "--pass", "dof,shadow", "-j",
                               jobs, "--out-dir", folder, "--report", folder + "/report.jsonl"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(folder + "/report.jsonl"), alone);
  }
  // The text table also comes from the workers' rows.
  std::vector<std::string> tables;
  for (const char* jobs : {"1", "4"}) {
    const RunResult run = Run({"run", "robot.json", "stage.json", "--pass", "dof,shadow", "-j",
                               jobs, "--dry-run", "--report", "-", "--report-format", "text"});
    ASSERT_EQ(run.status, 0) << run.err;
    tables.push_back(run.out);
  }
  EXPECT_EQ(tables[0], tables[1]);
  // One summary line per item, 2 scenes by 2 passes.
  EXPECT_EQ(Count(tables[0], " properties changed\n"), 4u) << tables[0];
  // Compares the second item with the third, the point where the order moves from one input to the
  // next.
  EXPECT_LT(tables[0].find("robot.json, pass shadow"), tables[0].find("stage.json, pass dof"));
}

TEST_F(BatchReportTest, ScriptDrivenItemReportsAsTheSamePassByName) {
  WriteFile("shadow.script", "click 2002\nclick 1\n");
  const RunResult byName = Run({"run", "robot.json", "--pass", "shadow", "--dry-run",
                                "--report", "-", "--manifest", "m.json"});
  ASSERT_EQ(byName.status, 0) << byName.err;
  const RunResult byScript = Run({"run", "robot.json", "--ui-script", "shadow.script",
                                  "--dry-run", "--report", "-", "--manifest", "m2.json"});
  ASSERT_EQ(byScript.status, 0) << byScript.err;
  // Without this, two runs that both print nothing would pass the comparison that follows.
  EXPECT_FALSE(byName.out.empty());
  EXPECT_EQ(byScript.out, byName.out);
  // The manifests have different names so that the second run is not refused, yet their bytes must
  // match: how the pass was chosen may not show in them.
  EXPECT_EQ(ReadFile("m2.json"), ReadFile("m.json"));
  // An output the script names by its kind is checked against the call's other files.
  const RunResult clash = Run({"run", "robot.json", "--ui-script", "shadow.script",
                               "--report", "robot_Shadow.json"});
  EXPECT_EQ(clash.status, 2);
  EXPECT_EQ(clash.err,
            "plyhost: output robot_Shadow.json is named twice in the call: by --report and robot.json\n");
  // The clash is found before anything is written, so neither the scene nor the report is left
  // under the shared name.
  EXPECT_FALSE(std::filesystem::exists(PathOf("robot_Shadow.json")));
}

TEST_F(BatchReportTest, FailedItemsAddNoRowsAndTheOthersStillReport) {
  // This is well-formed JSON with the scene format and version, so it is the content below them
  // that makes the item fail.
  WriteFile("bad.json", "{\"format\": \"plyforge-scene\", \"version\": 1, \"chor\": {\"foo\": 1}}");
  std::string good;
  for (const char* scene : {"robot.json", "stage.json"}) {
    const RunResult alone = Run({"run", scene, "--pass", "shadow", "--dry-run", "--report", "-"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    good += alone.out;
  }
  // The failing item sits between the two good ones, so its missing rows must leave no gap and
  // must not change the order, in turn or with a worker for each item.
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    // --force is needed because the second round writes the same scenes and the same report.jsonl
    // as the first.
    const RunResult run = Run({"run", "robot.json", "bad.json", "stage.json", "--pass", "shadow",
                               "-j", jobs, "--force", "--report", "report.jsonl"});
    // One failed item sets the status of the whole call, although the other two succeed and the
    // report is still written.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(ReadFile("report.jsonl"), good);
  }
}

TEST_F(BatchReportTest, DryRunOfABatchWritesNoSceneAndSaysWhatWouldBeWritten) {
  const std::vector<std::string> batch = {"run",  "robot.json", "stage.json", "--pass",
                                          "shadow,dof", "-j", "2"};
  // Taken before the run, so comparing the whole set afterwards catches any extra file, not just
  // the four scene names.
  std::set<std::string> expected = Files();
  expected.insert({"dry.jsonl", "dry_manifest.json"});
  std::vector<std::string> dry = batch;
  dry.insert(dry.end(), {"--dry-run", "--report", "dry.jsonl", "--manifest", "dry_manifest.json"});
  const RunResult dryRun = Run(dry);
  ASSERT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_EQ(Files(), expected);
  EXPECT_EQ(Count(dryRun.err, "; dry run, would write \""), 4u) << dryRun.err;
  EXPECT_NE(dryRun.err.find("dry run, would write \"stage_Dof.json\"\n"), std::string::npos);
  // The last "plyhost: " starts the closing tally, so the substring is that line alone and must
  // end the output.
  EXPECT_EQ(dryRun.err.substr(dryRun.err.rfind("plyhost: ")),
            "plyhost: 4 would be written, 0 cancelled, 0 failed\n");
  const std::string manifest = ReadFile("dry_manifest.json");
  EXPECT_EQ(Count(manifest, "\"status\": \"dry-run\""), 4u) << manifest;
  EXPECT_EQ(Count(manifest, "\"output\": \"robot_Shadow.json\""), 1u) << manifest;
  // With no scene written there is no size or hash to record, so both keys are left out.
  EXPECT_EQ(manifest.find("\"bytes\""), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find("\"sha256\""), std::string::npos) << manifest;

  // The real run reports the same rows and the same lines but for the words of a dry run.
  std::vector<std::string> real = batch;
  real.insert(real.end(), {"--report", "real.jsonl"});
  const RunResult realRun = Run(real);
  ASSERT_EQ(realRun.status, 0) << realRun.err;
  EXPECT_EQ(ReadFile("real.jsonl"), ReadFile("dry.jsonl"));
  // The inner call turns `dry run, would write "stage_Dof.json"` into `wrote "stage_Dof.json"`;
  // the outer one turns the tally's "4 would be written" into "4 written". All of stderr is
  // compared, so line order must match as well, even with two jobs.
  EXPECT_EQ(Replaced(Replaced(dryRun.err, "dry run, would write", "wrote"), "would be written",
                     "written"),
            realRun.err);

  // Now that the outputs exist, the real run refuses them; the dry run names them as the
  // ones it would replace (its own report and manifest, which it does write, it refuses).
  const RunResult realAgain = Run(real);
  EXPECT_EQ(realAgain.status, 2);
  EXPECT_EQ(realAgain.err, "plyhost: output robot_Shadow.json exists (--force replaces it)\n");
  const RunResult dryAgain = Run(dry);
  EXPECT_EQ(dryAgain.status, 2);
  // Both dry.jsonl and dry_manifest.json exist by now, and the message names the manifest. The
  // four scenes exist too but do not stop a dry run.
  EXPECT_EQ(dryAgain.err, "plyhost: output dry_manifest.json exists (--force replaces it)\n");
  // Both files have to go, or the next dry run would be refused again before it reached the
  // scenes.
  std::filesystem::remove(PathOf("dry.jsonl"));
  std::filesystem::remove(PathOf("dry_manifest.json"));
  const RunResult dryOver = Run(dry);
  ASSERT_EQ(dryOver.status, 0) << dryOver.err;
  // Only the item lines change to "would replace"; the tally still counts such items as "would be
  // written".
  EXPECT_EQ(Replaced(dryOver.err, "would replace", "would write"), dryRun.err);
}

TEST_F(BatchReportTest, RecipeSetsTheUserPassOfAPassList) {
  WriteFile("r.json", kRecipe);
  std::filesystem::create_directory(PathOf("list"));
  const RunResult list = Run({"run", "robot.json", "stage.json", "--pass", "shadow,user",
                              "--recipe", "r.json", "--out-dir", "list", "-j", "2"});
  ASSERT_EQ(list.status, 0) << list.err;
  for (const char* scene : {"robot", "stage"}) {
    SCOPED_TRACE(scene);
    const std::string single = std::string(scene) + "_single.json";
    const RunResult alone =
        Run({"run", std::string(scene) + ".json", "--recipe", "r.json", "-o", single});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // The user item of the list must give the same bytes as a run with the recipe alone, so the
    // shadow pass beside it has no effect on it.
    EXPECT_EQ(ReadFile("list/" + std::string(scene) + "_UserShading.json"), ReadFile(single));
    EXPECT_TRUE(std::filesystem::exists(PathOf("list/" + std::string(scene) + "_Shadow.json")));
  }

  // `all` and a recipe: the four fixed passes, then the user pass.
  std::filesystem::create_directory(PathOf("all"));
  const RunResult all = Run({"run", "robot.json", "--pass", "all", "--recipe", "r.json",
                             "--out-dir", "all", "--manifest", "all/m.json"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err.substr(all.err.rfind("plyhost: ")), "plyhost: 5 written, 0 cancelled, 0 failed\n");
  const std::string manifest = ReadFile("all/m.json");
  size_t last = 0;
  for (const char* kind : {"diffuse", "specularity", "shadow", "dof", "user"}) {
    const size_t at = manifest.find("\"pass\": \"" + std::string(kind) + "\"");
    // This must stop the test: npos is the largest size_t, so a missing pass would satisfy the
    // order check below.
    ASSERT_NE(at, std::string::npos) << kind << manifest;
    // Each pass must first appear further on than the one before it, which proves the manifest's
    // order.
    EXPECT_GT(at, last) << kind;
    last = at;
  }
  // robot_single.json was left by the loop above, made from the same recipe without a pass list.
  EXPECT_EQ(ReadFile("all/robot_UserShading.json"), ReadFile("robot_single.json"));
}

// The settings come from options here, not from a recipe. --save-recipe stores them, and replaying
// the saved file with no --pass must rebuild the user output of the list.
TEST_F(BatchReportTest, RecipeSavedFromTheUserItemOfAListReplaysToTheSameBytes) {
  std::filesystem::create_directory(PathOf("list"));
  const RunResult list =
      Run({"run", "robot.json", "--pass", "shadow,user", "--diffuse-color", "#00FF80",
           "--scope", "models", "--select", "Robot", "--out-dir", "list", "--save-recipe",
           "saved.json"});
  ASSERT_EQ(list.status, 0) << list.err;
  const RunResult replay = Run({"run", "robot.json", "--recipe", "saved.json", "-o", "replay.json"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(ReadFile("replay.json"), ReadFile("list/robot_UserShading.json"));
  // Equal bytes would not show how the selection was stored; it must be kept as a list of names,
  // unlike the plain word "all" in kRecipe.
  EXPECT_NE(ReadFile("saved.json").find("\"select\": [\"Robot\"]"), std::string::npos)
      << ReadFile("saved.json");
}

}  // namespace
}  // namespace plyhost_test

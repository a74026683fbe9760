// Outputs keep the input's form: run writes the scene's own properties and what the pass
// changed (--complete: every property), and `plyhost complete` turns a kept output into
// exactly what --complete writes. `plyhost complete` follows run's output rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "plyhost_fixture.h"
#include "tests/support/scene_documents.h"

namespace plyhost_test {
namespace {

using minihost::testing::NamesIn;

// A sparse scene: a model without attributes, a group with one member, a clip with none
// of its own, a light and a camera with nothing the loader completes.
constexpr const char* kSparse = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S", "children": [
  {"type": "model", "name": "Bare", "groups": [{"name": "G", "properties": [
    {"name": "Attributes", "properties": [{"name": "Glow", "value": true}]}]}],
   "decals": [{"name": "D", "clips": [{"name": "C"}]}]},
  {"type": "light", "name": "Key"},
  {"type": "camera", "name": "Cam", "properties": [{"name": "RenderOptions", "type": "renderOptions",
    "properties": [{"name": "Dof", "type": "bool", "value": true}]}]}]}})";

struct FormCase {
  std::vector<std::string> pass;
  const char* names;  // the names the kept output holds
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.pass[1]; }

class KeptOutputs : public PlyhostTest, public testing::WithParamInterface<FormCase> {};

// The user pass changes SpecularIntensity, the seventh of the seventeen members the loader
// makes for an attributes property: the kept output holds it and the six before it.
TEST_P(KeptOutputs, CompletingAKeptOutputGivesWhatCompleteWrites) {
  const FormCase& c = GetParam();
  WriteFile("scene.json", kSparse);
  std::vector<std::string> kept = {"run", "scene.json", "-o", "kept.json"};
  kept.insert(kept.end(), c.pass.begin(), c.pass.end());
  const RunResult keptRun = Run(kept);
  ASSERT_EQ(keptRun.status, 0) << keptRun.err;
  std::vector<std::string> complete = {"run", "scene.json", "-o", "complete.json", "--complete"};
  complete.insert(complete.end(), c.pass.begin(), c.pass.end());
  const RunResult completeRun = Run(complete);
  ASSERT_EQ(completeRun.status, 0) << completeRun.err;
  EXPECT_EQ(NamesIn(ReadFile("kept.json")), c.names);
  EXPECT_LT(ReadFile("kept.json").size() * 2, ReadFile("complete.json").size());

  const RunResult completed = Run({"complete", "kept.json", "-o", "completed.json"});
  ASSERT_EQ(completed.status, 0) << completed.err;
  EXPECT_EQ(completed.err, "plyhost: complete; wrote \"completed.json\"\n");
  EXPECT_EQ(ReadFile("completed.json"), ReadFile("complete.json"));
  // Completing the complete form changes nothing.
  ASSERT_EQ(Run({"complete", "complete.json", "-o", "-"}).out, ReadFile("complete.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Passes, KeptOutputs,
    testing::Values(
        FormCase{{"--pass", "diffuse"}, "S_DiffuseShading Bare D C G Attributes Glow Key Specular CastShadows Cam RenderOptions Dof"},
        FormCase{{"--pass", "shadow"},
                 "S_Shadow Bare Attributes DiffuseColor AmbianceColor SpecularColor D C Kind Percent G Attributes "
                 "Glow DiffuseColor AmbianceColor SpecularColor Key Cam RenderOptions Dof"},
        FormCase{{"--pass", "dof"},
                 "S_Dof Bare Attributes DiffuseColor AmbianceColor SpecularColor D C Kind Percent G Attributes "
                 "Glow DiffuseColor AmbianceColor SpecularColor Key Specular CastShadows Cam RenderOptions "
                 "Dof BackGroundColor"},
        FormCase{{"--pass", "user", "--specular-intensity", "50", "--scope", "models", "--select-all"},
                 "S_UserShading Bare Attributes DiffuseColor AmbianceColor SpecularColor DiffuseFallOff Ambiance "
                 "SpecularSize SpecularIntensity D C G Attributes Glow Key Cam RenderOptions Dof"}));

// A scene already in complete form is written in complete form: nothing is left out.
TEST_F(PlyhostTest, ACompleteInputGivesACompleteOutput) {
  WriteFile("scene.json", kSparse);
  ASSERT_EQ(Run({"complete", "scene.json", "-o", "full.json"}).status, 0);
  ASSERT_EQ(Run({"run", "full.json", "--pass", "shadow", "-o", "kept.json"}).status, 0);
  ASSERT_EQ(Run({"run", "full.json", "--pass", "shadow", "-o", "all.json", "--complete"}).status, 0);
  EXPECT_EQ(ReadFile("kept.json"), ReadFile("all.json"));
}

// Workers started by -j write the form the call asks for.
TEST_F(PlyhostTest, WorkersWriteTheFormAsked) {
  WriteFile("a.json", kSparse);
  WriteFile("b.json", kSparse);
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "--complete" : "kept");
    std::vector<std::string> args = {"run", "a.json", "b.json", "--pass", "shadow", "-j", "2", "--force", "-q"};
    if (complete) args.emplace_back("--complete");
    ASSERT_EQ(Run(args).status, 0);
    std::vector<std::string> alone = {"run", "a.json", "--pass", "shadow", "-o", "-"};
    if (complete) alone.emplace_back("--complete");
    EXPECT_EQ(ReadFile("b_Shadow.json"), Run(alone).out);
  }
}

struct OutputRuleCase {
  const char* what;
  std::vector<std::string> args;
  int status;
  const char* err;  // the first line on standard error, "" for none
  std::vector<std::string> written;  // files that must then hold a complete scene
};

TEST_F(PlyhostTest, CompleteFollowsTheOutputRulesOfRun) {
  const std::vector<OutputRuleCase> cases = {
      {"neither -o nor --out-dir", {"complete", "a/scene.json"}, 2,
       "plyhost: complete: give either -o or --out-dir", {}},
      {"both", {"complete", "a/scene.json", "-o", "x.json", "--out-dir", "out"}, 2,
       "plyhost: complete: give either -o or --out-dir", {}},
      {"-o for two scenes", {"complete", "a/scene.json", "b/scene.json", "-o", "x.json"}, 2,
       "plyhost: -o: only when the call has one scene, not 2; use --out-dir", {}},
      {"an output folder that is missing", {"complete", "a/scene.json", "--out-dir", "nowhere"}, 2,
       "plyhost: --out-dir: nowhere is not an existing folder", {}},
      {"an existing output without --force", {"complete", "a/scene.json", "-o", "taken.json"}, 2,
       "plyhost: output taken.json exists (--force replaces it)", {}},
      {"the input as its own output", {"complete", "a/scene.json", "-o", "a/scene.json", "--force"}, 2,
       "", {}},
      {"one name from two folders",
       {"complete", "a/scene.json", "b/scene.json", "--out-dir", "out"}, 2,
       "plyhost: output out/scene_complete.json is named twice in the call: by a/scene.json and "
       "b/scene.json", {}},
      {"--force replaces", {"complete", "a/scene.json", "-o", "taken.json", "--force"}, 0,
       "plyhost: complete; wrote \"taken.json\"", {"taken.json"}},
      {"the default name in --out-dir", {"complete", "a/scene.json", "--out-dir", "out", "-q"}, 0, "",
       {"out/scene_complete.json"}},
      {"a bad scene writes nothing, the others are written",
       {"complete", "bad.json", "a/scene.json", "--out-dir", "out", "-q"}, 2,
       "plyhost: bad.json: chor.foo: unknown field", {"out/scene_complete.json"}},
      {"a scene that cannot be read", {"complete", "absent.json", "-o", "x.json"}, 1,
       "plyhost: absent.json: cannot read: ", {}},
  };
  for (const OutputRuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* entry : {"a", "b", "out", "x.json", "taken.json", "bad.json"}) {
      std::filesystem::remove_all(NativePath(PathOf(entry)));
    }
    std::filesystem::create_directories(NativePath(PathOf("a")));
    std::filesystem::create_directories(NativePath(PathOf("b")));
    std::filesystem::create_directories(NativePath(PathOf("out")));
    WriteFile("a/scene.json", kSparse);
    WriteFile("b/scene.json", kSparse);
    WriteFile("taken.json", "old");
    WriteFile("bad.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"foo": 1}})");
    const RunResult run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::string first = run.err.substr(0, run.err.find('\n'));
    if (std::string(c.err).empty()) {
      if (c.status == 0) {
        EXPECT_EQ(run.err, "");
      }
    } else {
      EXPECT_EQ(first.rfind(c.err, 0), 0u) << run.err;
    }
    if (c.status == 2 && c.written.empty()) {
      EXPECT_EQ(ReadFile("taken.json"), "old");
      EXPECT_EQ(ReadFile("a/scene.json"), kSparse);
    }
    for (const std::string& file : c.written) {
      EXPECT_EQ(ReadFile(file), Run({"complete", "a/scene.json", "-o", "-"}).out) << file;
    }
  }
}

// As run, complete never writes over the program (here through a link to it).
TEST_F(PlyhostTest, CompleteNeverWritesOverTheProgram) {
  SKIP_UNLESS_POSIX("a symbolic link to the program");
  WriteFile("scene.json", kSparse);
  std::filesystem::create_symlink(TestPaths().plyhost, PathOf("program"));
  const RunResult run = Run({"complete", "scene.json", "-o", "program", "--force"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("plyhost: output program is the program itself", 0), 0u) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("program")));
}

}  // namespace
}  // namespace plyhost_test

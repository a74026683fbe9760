// Bad arguments and bad input: exit status 2, one line on standard error, nothing
// written, and all of it found before the module is called (each case names a module
// that lacks an export, which would end the run with status 1 once loaded).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Runs plyhost with wrong arguments or unreadable input and checks the exit status, the text on
// standard error and that the folder holds the same files as before. Each suite has a table whose
// rows give the arguments and the expected line, and its fixture or test body first writes the
// files those rows refer to. Besides plain argument errors, the suites cover outputs refused
// before the scene is read, file names that are not UTF-8, bad scenes, and dialog backends absent
// from the build. The last test is the counterpart: a call with repeated flags that must succeed.
constexpr const char* kScene = R"({
  "format": "plyforge-scene", "version": 1,
  "chor": { "name": "Scene", "fileName": "scene.cho",
            "children": [ { "type": "model", "name": "Arm" } ] }
})";

struct BadArguments {
  const char* name;
  std::vector<std::string> args;  // after "run"
  const char* line;               // the whole line, or null where only the form is checked
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

// PlyhostTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class BadArgumentsTest : public PlyhostTest, public testing::WithParamInterface<BadArguments> {
 protected:
  void SetUp() override {
    WriteFile("scene.json", kScene);
    WriteFile("script.txt", "click 2\n");
    // Serves as an output that is already taken and, in rows with several scenes, as the second
    // scene. Its text is not a scene, which does not matter there because those calls are refused
    // before it is read.
    WriteFile("existing.json", "old");
    // This is the name the program picks by itself for scene.json with the dof pass, so rows
    // without -o can run into an existing output.
    WriteFile("scene_Dof.json", "old");
    // Gives the rows an existing folder for --out-dir, a folder where a file is expected, and a
    // detour such as sub/../scene.json that leads back to the same file.
    std::filesystem::create_directory(PathOf("sub"));
  }
};

TEST_P(BadArgumentsTest, RefusedBeforeTheModuleWithOneLineAndNothingWritten) {
  std::vector<std::string> args = {"run"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // Added after the row's own arguments. The ModuleTwice row relies on this: it gives --module
  // once, and this is the second.
  args.insert(args.end(), {"--module", TestPaths().lackingExportModule});
  // Taken after SetUp and before the run, so the later comparison shows any file that was added or
  // removed.
  const std::set<std::string> before = Files();
  const RunResult run = Run(args);
  // Status 2 also proves the order: had the module been loaded, its lacking export would have
  // ended the run with 1.
  EXPECT_EQ(run.status, 2) << run.err;
  if (GetParam().line != nullptr) {
    EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
  } else {
    // With a search position of 0, rfind can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(run.err.rfind("plyhost: ", 0), 0u) << run.err;
    // The first newline must be the last character, which means exactly one line. On empty text
    // both sides would come out as npos and compare equal, so it is the prefix check above that
    // catches a silent run.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Files(), before);
  // The list of names stays the same when a file is overwritten, so the contents of the two files
  // most rows could hit are compared too.
  EXPECT_EQ(ReadFile("existing.json"), "old");
  EXPECT_EQ(ReadFile("scene_Dof.json"), "old");
}

// Some expected numbers follow from the arguments: "shadow,dof" on one scene makes 2 outputs and
// "all" makes 5, so -o is refused with those counts. Since "all" already includes dof, "all,dof"
// names it twice, and the trailing comma in "shadow," leaves an empty kind. Paths are compared by
// the file they lead to, not by spelling, so sub/../scene.json counts as the input. A row that
// expects an existing output depends on the files written in SetUp.
const BadArguments kBadArguments[] = {
    // How the dialogs are driven.
    {"NoWayToChoose",
     {"scene.json"},
     "plyhost: run: give one of --pass KIND, --ui-script FILE and --ui qt"},
    {"HeadlessAlone",
     {"scene.json", "--ui", "headless"},
     "plyhost: run: give one of --pass KIND, --ui-script FILE and --ui qt"},
    {"PassAndScript",
     {"scene.json", "--pass", "shadow", "--ui-script", "script.txt"},
     "plyhost: run: give only one of --pass KIND, --ui-script FILE and --ui qt"},
    {"UnknownUi",
     {"scene.json", "--pass", "shadow", "--ui", "tty"},
     "plyhost: --ui: expected headless, qt or win32, not \"tty\""},
    {"UnknownKind",
     {"scene.json", "--pass", "Shadow"},
     "plyhost: --pass: unknown pass kind \"Shadow\" (diffuse, specularity, shadow, dof, user, all, or a comma-separated list)"},
    // An option that takes a value, given twice.
    {"PassTwice", {"scene.json", "--pass", "shadow", "--pass", "shadow"}, nullptr},
    {"OutputTwice",
     {"scene.json", "--pass", "shadow", "-o", "a.json", "--output", "b.json"},
     nullptr},
    {"ScriptTwice",
     {"scene.json", "--ui-script", "script.txt", "--ui-script", "script.txt"},
     nullptr},
    {"ModuleTwice", {"scene.json", "--pass", "shadow", "--module", "x.hxt"}, nullptr},
    {"ScopeTwice",
     {"scene.json", "--pass", "user", "--scope", "all", "--scope", "models"},
     nullptr},
    {"ColorTwice",
     {"scene.json", "--pass", "user", "--diffuse-color", "#000000", "--diffuse-color", "#FFFFFF"},
     nullptr},
    {"NumberTwice",
     {"scene.json", "--pass", "user", "--specular-size", "1", "--specular-size", "2"},
     nullptr},
    // Command-line form.
    {"NoScene", {"--pass", "shadow"}, "plyhost: run: name a scene (SCENE.json, - or --files-from FILE)"},
    {"TwoScenes", {"scene.json", "scene.json", "--pass", "shadow"}, nullptr},
    {"UnknownOption", {"scene.json", "--pass", "shadow", "--colour", "#FFFFFF"}, nullptr},
    // Dialog 2003 options outside the user pass.
    {"SettingWithOtherKind",
     {"scene.json", "--pass", "shadow", "--specular-size", "5"},
     "plyhost: --specular-size: only with --pass user"},
    {"ScopeWithOtherKind",
     {"scene.json", "--pass", "dof", "--scope", "models"},
     "plyhost: --scope: only with --pass user"},
    {"SelectAllWithScript",
     {"scene.json", "--ui-script", "script.txt", "--select-all"},
     "plyhost: --select-all: only with --pass user"},
    {"SelectWithScript",
     {"scene.json", "--ui-script", "script.txt", "--select", "Arm"},
     "plyhost: --select: only with --pass user"},
    // Strict value forms.
    {"ColorWithoutHash",
     {"scene.json", "--pass", "user", "--diffuse-color", "FF8000"},
     "plyhost: --diffuse-color: expected a colour #RRGGBB (six hex digits), not \"FF8000\""},
    {"ColorTooShort",
     {"scene.json", "--pass", "user", "--ambience-color", "#FF800"},
     "plyhost: --ambience-color: expected a colour #RRGGBB (six hex digits), not \"#FF800\""},
    {"ColorTooLong",
     {"scene.json", "--pass", "user", "--specular-color", "#FF80000"},
     "plyhost: --specular-color: expected a colour #RRGGBB (six hex digits), not \"#FF80000\""},
    {"ColorNotHex",
     {"scene.json", "--pass", "user", "--diffuse-color", "#GG8000"},
     "plyhost: --diffuse-color: expected a colour #RRGGBB (six hex digits), not \"#GG8000\""},
    {"NumberWithFraction",
     {"scene.json", "--pass", "user", "--ambience-intensity", "5.0"},
     "plyhost: --ambience-intensity: expected a whole number in the digits 0-9, not \"5.0\""},
    {"NumberWithSign",
     {"scene.json", "--pass", "user", "--specular-intensity", "+5"},
     "plyhost: --specular-intensity: expected a whole number in the digits 0-9, not \"+5\""},
    {"NegativeNumber",
     {"scene.json", "--pass", "user", "--reflection-intensity=-5"},
     "plyhost: --reflection-intensity: expected a whole number in the digits 0-9, not \"-5\""},
    {"NumberWithSpace",
     {"scene.json", "--pass", "user", "--decal-intensity", " 5"},
     "plyhost: --decal-intensity: expected a whole number in the digits 0-9, not \" 5\""},
    {"HexNumber",
     {"scene.json", "--pass", "user", "--specular-size", "0x10"},
     "plyhost: --specular-size: expected a whole number in the digits 0-9, not \"0x10\""},
    {"EmptyNumber",
     {"scene.json", "--pass", "user", "--specular-size", ""},
     "plyhost: --specular-size: expected a whole number in the digits 0-9, not \"\""},
    {"NonAsciiDigit",
     {"scene.json", "--pass", "user", "--specular-size", "\xd9\xa5"},
     "plyhost: --specular-size: expected a whole number in the digits 0-9, not \"\xd9\xa5\""},
    {"AllDecalTypesAlone",
     {"scene.json", "--pass", "user", "--all-decal-types"},
     "plyhost: --all-decal-types: only with --decal-intensity"},
    {"AllDecalTypesWithAnotherNumber",
     {"scene.json", "--pass", "user", "--specular-size", "5", "--all-decal-types"},
     "plyhost: --all-decal-types: only with --decal-intensity"},
    {"UnknownScope",
     {"scene.json", "--pass", "user", "--scope", "everything"},
     "plyhost: --scope: expected all, models, groups, decals or materials, not \"everything\""},
    // The dialog script.
    {"ScriptMissing",
     {"scene.json", "--ui-script", "nope.txt"},
     "plyhost: nope.txt: cannot read the dialog script: No such file or directory"},
    {"ScriptIsAFolder",
     {"scene.json", "--ui-script", "sub"},
     "plyhost: sub: cannot read the dialog script: Is a directory"},
    // The output.
    {"OutputExists",
     {"scene.json", "--pass", "shadow", "-o", "existing.json"},
     "plyhost: output existing.json exists (--force replaces it)"},
    {"DefaultOutputExists",
     {"scene.json", "--pass", "dof"},
     "plyhost: output scene_Dof.json exists (--force replaces it)"},
    {"OutputFolderMissing",
     {"scene.json", "--pass", "shadow", "-o", "nowhere/out.json"},
     "plyhost: the output folder nowhere does not exist"},
    {"OutputFolderIsAFile",
     {"scene.json", "--pass", "shadow", "-o", "existing.json/out.json"},
     "plyhost: the output folder existing.json is not a folder"},
    {"OutputIsInput",
     {"scene.json", "--pass", "shadow", "-o", "scene.json"},
     "plyhost: output scene.json is the input file, which is never replaced"},
    {"OutputIsInputWithForce",
     {"scene.json", "--pass", "shadow", "-o", "scene.json", "--force"},
     "plyhost: output scene.json is the input file, which is never replaced"},
    {"OutputIsInputSpelledOtherwise",
     {"scene.json", "--pass", "shadow", "-o", "sub/../scene.json", "--force"},
     "plyhost: output sub/../scene.json is the input file, which is never replaced"},
    {"OutputIsAFolder",
     {"scene.json", "--pass", "shadow", "-o", "sub", "--force"},
     "plyhost: output sub exists and is not a file (-o - writes to standard output)"},
    {"OutputNamesNoFile",
     {"scene.json", "--pass", "shadow", "-o", "sub/", "--force"},
     "plyhost: output sub/ names a folder, not a file"},
    // Pass lists, several scenes and the call's other outputs.
    {"KindTwiceInAList",
     {"scene.json", "--pass", "shadow,dof,shadow"},
     "plyhost: --pass: \"shadow\" named twice in \"shadow,dof,shadow\""},
    {"KindAlsoInAll",
     {"scene.json", "--pass", "all,dof"},
     "plyhost: --pass: \"dof\" named twice in \"all,dof\""},
    {"EmptyKindInAList",
     {"scene.json", "--pass", "shadow,", "--force"},
     "plyhost: --pass: unknown pass kind \"\" (diffuse, specularity, shadow, dof, user, all, or a comma-separated list)"},
    {"SettingWithAListWithoutUser",
     {"scene.json", "--pass", "all", "--scope", "models"},
     "plyhost: --scope: only with --pass user"},
    {"OutputWithSeveralPasses",
     {"scene.json", "--pass", "shadow,dof", "-o", "out.json"},
     "plyhost: -o: only when the call has one output, not 2 (--out-dir DIR names a folder for them)"},
    {"OutputWithSeveralScenes",
     {"scene.json", "existing.json", "--pass", "shadow", "-o", "out.json"},
     "plyhost: -o: only when the call has one output, not 2 (--out-dir DIR names a folder for them)"},
    {"OutputAndOutDir",
     {"scene.json", "--pass", "shadow", "-o", "out.json", "--out-dir", "sub"},
     "plyhost: run: give only one of -o and --out-dir"},
    {"OutDirMissing",
     {"scene.json", "--pass", "shadow", "--out-dir", "nowhere"},
     "plyhost: --out-dir: nowhere is not an existing folder"},
    {"ScriptWithTwoScenes",
     {"scene.json", "existing.json", "--ui-script", "script.txt"},
     "plyhost: --ui-script: only with one scene"},
    {"JobsNotANumber",
     {"scene.json", "--pass", "shadow", "-j", "two"},
     "plyhost: -j: expected a whole number of jobs from 0 (one per core) to 1024, not \"two\""},
    {"EmptyOutputName",
     {"scene.json", "--pass", "shadow", "-o", ""},
     "plyhost: output \"\" names a folder, not a file"},
    {"EmptyOutDir",
     {"scene.json", "--pass", "shadow", "--out-dir", ""},
     "plyhost: --out-dir: \"\" is not an existing folder"},
    {"JobsNegative",
     {"scene.json", "--pass", "shadow", "-j", "-1"},
     "plyhost: -j: expected a whole number of jobs from 0 (one per core) to 1024, not \"-1\""},
    {"JobsPastTheMost",
     {"scene.json", "--pass", "shadow", "-j", "1025"},
     "plyhost: -j: expected a whole number of jobs from 0 (one per core) to 1024, not \"1025\""},
    {"JobsPastAnyNumber",
     {"scene.json", "--pass", "shadow", "--jobs", "99999999999999999999999"},
     "plyhost: -j: expected a whole number of jobs from 0 (one per core) to 1024, not "
     "\"99999999999999999999999\""},
    {"StandardInputTwice",
     {"-", "-", "--pass", "shadow", "--out-dir", "sub"},
     "plyhost: run: standard input (-) can be read as a scene only once"},
    {"SceneAndRecipeFromStandardInput",
     {"-", "--recipe", "-", "-o", "out.json"},
     "plyhost: run: standard input (-) can be read only once in a call, not by both the scene - "
     "and --recipe -"},
    {"SceneAndScriptFromStandardInput",
     {"-", "--ui-script", "-", "-o", "out.json"},
     "plyhost: run: standard input (-) can be read only once in a call, not by both the scene - "
     "and --ui-script -"},
    {"StandardInputWithoutAnOutput",
     {"-", "--pass", "shadow"},
     "plyhost: run: a scene from standard input (-) needs -o PATH or --out-dir DIR"},
    {"TwoOnStandardOutput",
     {"scene.json", "--pass", "shadow", "-o", "-", "--manifest", "-"},
     "plyhost: run: only one of -o -, --manifest -, --report - and --save-recipe - can write to "
     "standard output"},
    {"ReportAndOutputOnStandardOutput",
     {"scene.json", "--pass", "shadow", "-o", "-", "--report", "-"},
     "plyhost: run: only one of -o -, --manifest -, --report - and --save-recipe - can write to "
     "standard output"},
    {"ReportAndManifestOnStandardOutput",
     {"scene.json", "--pass", "shadow,dof", "--report", "-", "--manifest", "-"},
     "plyhost: run: only one of -o -, --manifest -, --report - and --save-recipe - can write to "
     "standard output"},
    {"OneOfTheListsOutputsExists",
     {"scene.json", "--pass", "shadow,dof"},
     "plyhost: output scene_Dof.json exists (--force replaces it)"},
    {"OutputNamedTwice",
     {"scene.json", "sub/../scene.json", "--pass", "shadow"},
     "plyhost: output sub/../scene_Shadow.json is named twice in the call: by scene.json and "
     "sub/../scene.json (also as scene_Shadow.json)"},
    {"UpdateWithForce",
     {"scene.json", "--pass", "shadow", "--update", "--force"},
     "plyhost: --update: not with --force"},
    {"ParentsWithoutOutDir",
     {"scene.json", "--pass", "shadow", "--parents"},
     "plyhost: --parents: only with --out-dir DIR"},
    {"ParentsWithO",
     {"scene.json", "--pass", "shadow", "--parents", "-o", "out.json"},
     "plyhost: --parents: not with -o (--out-dir DIR names the folder)"},
    {"ParentsOfStandardInput",
     {"-", "--pass", "shadow", "--parents", "--out-dir", "sub"},
     "plyhost: --parents: scene - is standard input; its folder cannot be kept under --out-dir"},
    {"ParentsOfAnAbsolutePath",
     {"/scene.json", "--pass", "shadow", "--parents", "--out-dir", "sub"},
     "plyhost: --parents: scene /scene.json is an absolute path; its folder cannot be kept under "
     "--out-dir"},
    {"ParentsGoingUp",
     {"sub/../scene.json", "--pass", "shadow", "--parents", "--out-dir", "sub"},
     "plyhost: --parents: scene sub/../scene.json goes up a folder (..); its folder cannot be kept "
     "under --out-dir"},
    {"NullWithoutAList",
     {"scene.json", "--pass", "shadow", "--null"},
     "plyhost: --null: only with --files-from"},
    {"ListAndSceneBothStandardInput",
     {"-", "--files-from", "-", "--pass", "shadow", "-o", "out.json"},
     "plyhost: run: standard input (-) can be read only once in a call, not by both the scene - "
     "and --files-from -"},
    {"MissingList",
     {"--files-from", "nowhere.txt", "--pass", "shadow"},
     nullptr},
    {"ManifestIsAnOutput",
     {"scene.json", "--pass", "shadow", "--manifest", "scene_Shadow.json"},
     "plyhost: output scene_Shadow.json is named twice in the call: by scene.json and --manifest"},
    {"ManifestExists",
     {"scene.json", "--pass", "shadow", "--manifest", "existing.json"},
     "plyhost: output existing.json exists (--force replaces it)"},
    {"ManifestIsTheInput",
     {"scene.json", "--pass", "shadow", "--manifest", "scene.json", "--force"},
     "plyhost: output scene.json is the input file, which is never replaced"},
    {"ReportIsAnOutput",
     {"scene.json", "--pass", "shadow,dof", "--report", "scene_Dof.json", "--force"},
     "plyhost: output scene_Dof.json is named twice in the call: by scene.json and --report"},
    {"ReportExists",
     {"scene.json", "--pass", "shadow", "--dry-run", "--report", "existing.json"},
     "plyhost: output existing.json exists (--force replaces it)"},
    {"SavedRecipeIsTheManifest",
     {"scene.json", "--pass", "user", "--save-recipe", "m.json", "--manifest", "sub/../m.json"},
     "plyhost: output m.json is named twice in the call: by --manifest and --save-recipe (also as "
     "sub/../m.json)"},
    {"SavedRecipeIsTheReport",
     {"scene.json", "--pass", "user", "--save-recipe", "r.json", "--report", "r.json"},
     "plyhost: output r.json is named twice in the call: by --report and --save-recipe"},
    {"SaveRecipeWithTwoUserItems",
     {"scene.json", "existing.json", "--pass", "user", "--out-dir", "sub", "--save-recipe", "r.json"},
     "plyhost: --save-recipe: needs exactly one user item in the call, not 2"},
    {"SaveRecipeWithoutAUserItem",
     {"scene.json", "--pass", "shadow,dof", "--save-recipe", "r.json"},
     "plyhost: --save-recipe: needs exactly one user item in the call, not 0"},
    {"RecipeMakesAllFivePasses",
     {"scene.json", "--pass", "all", "--recipe", "r.json", "-o", "out.json"},
     "plyhost: -o: only when the call has one output, not 5 (--out-dir DIR names a folder for them)"},
    {"ManifestIsAFolder",
     {"scene.json", "--pass", "shadow", "--manifest", "sub", "--force"},
     "plyhost: output sub exists and is not a file (--manifest - writes to standard output)"},
    // --shard K/N.
    {"ShardZero", {"scene.json", "--pass", "shadow", "--shard", "0/3"},
     "plyhost: --shard: expected K/N with 1 <= K <= N"},
    {"ShardPastItsCount", {"scene.json", "--pass", "shadow", "--shard", "4/3"},
     "plyhost: --shard: expected K/N with 1 <= K <= N"},
    {"ShardWithoutCount", {"scene.json", "--pass", "shadow", "--shard", "2"},
     "plyhost: --shard: expected K/N with 1 <= K <= N"},
    {"ShardSigned", {"scene.json", "--pass", "shadow", "--shard", "+1/2"},
     "plyhost: --shard: expected K/N with 1 <= K <= N"},
    {"ShardWithSaveRecipe",
     {"scene.json", "--pass", "user", "--shard", "1/2", "--save-recipe", "r.json"},
     "plyhost: --save-recipe: not with --shard"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadArgumentsTest, testing::ValuesIn(kBadArguments),
                         [](const testing::TestParamInfo<BadArguments>& param) {
                           // The row's name goes into the test name unchanged, so it must be
                           // unique in the table and use only letters, digits and underscores.
                           return std::string(param.param.name);
                         });

// With --pass (or -o) the output is known from the arguments, so a refused output is
// refused before the scene is read: the input here is a pipe nobody writes to, which a
// read would wait on for ever (the fixture's time limit would end the run), or a folder.
struct RefusedOutput {
  const char* name;
  std::vector<std::string> args;  // after "run"
  const char* line;
  // The default lets rows that run everywhere leave this out; when set, it is also the reason
  // printed with the skip.
  const char* posixOnly = nullptr;  // what the case needs that only POSIX has
};

void PrintTo(const RefusedOutput& c, std::ostream* os) { *os << c.name; }

class RefusedOutputTest : public PlyhostTest, public testing::WithParamInterface<RefusedOutput> {
 protected:
  void SetUp() override {
    // Windows has no FIFO: a file that is no scene shows the same order there.
    if (kPosixProgram) {
      // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here.
      // A program that read the scene first would hang instead of giving the expected line.
      ASSERT_EQ(MakeFifo(PathOf("pipe.json")), 0);
    } else {
      WriteFile("pipe.json", "not a scene, never read");
    }
    // A folder cannot be read as a scene, so a row that uses it as input gets the output's message
    // only if the outputs are checked first.
    std::filesystem::create_directory(PathOf("folder.json"));
    WriteFile("existing.json", "old");
    // The default output name of pipe.json for the shadow pass. The dof name is left free, so a
    // row can have a first output that is fine and a second that is taken.
    WriteFile("pipe_Shadow.json", "old");
    if (kPosixProgram) {
      ASSERT_EQ(MakeFifo(PathOf("other.fifo")), 0);
      // The link leads to a second pipe and not to pipe.json; otherwise the output would be the
      // input itself and a different refusal would apply. The target is relative and is resolved
      // from the folder that holds the link.
      std::filesystem::create_symlink("other.fifo", PathOf("pipe_link.json"));
    }
  }
};

TEST_P(RefusedOutputTest, IsRefusedBeforeTheSceneIsRead) {
  // The link and its pipe are created only on POSIX, so without them the row would have nothing to
  // refuse.
  if (!kPosixProgram && GetParam().posixOnly != nullptr) {
    GTEST_SKIP() << "POSIX by nature (" << GetParam().posixOnly << "): not on Windows";
  }
  std::vector<std::string> args = {"run"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  RunSetup setup;
  // Turns a read that never returns into a failed test after 20 seconds.
  setup.timeLimitSeconds = 20;
  const RunResult run = Run(args, setup);
  EXPECT_EQ(run.status, 2) << run.err;
  // The full line is compared, so a complaint about the scene, such as folder.json being
  // unreadable, does not pass for the refusal of the output.
  EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
  EXPECT_EQ(ReadFile("existing.json"), "old");
}

// In LaterOutputOfAList and SecondScenesOutput the first output is free and only the second is
// taken, yet the whole call is refused. In NamedTwice both spellings of the scene lead to one
// pipe_Dof.json, so the clash is found between two outputs of the same call although neither
// exists yet.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOutputTest,
    testing::Values(
        RefusedOutput{"ExistingOutput", {"pipe.json", "--pass", "shadow", "-o", "existing.json"},
                      "plyhost: output existing.json exists (--force replaces it)"},
        RefusedOutput{"ExistingDefaultOutput", {"pipe.json", "--pass", "shadow"},
                      "plyhost: output pipe_Shadow.json exists (--force replaces it)"},
        RefusedOutput{"OutputIsTheInput", {"pipe.json", "--pass", "dof", "-o", "pipe.json", "--force"},
                      "plyhost: output pipe.json is the input file, which is never replaced"},
        RefusedOutput{"MissingFolder", {"pipe.json", "--pass", "shadow", "-o", "nowhere/out.json"},
                      "plyhost: the output folder nowhere does not exist"},
        RefusedOutput{"UnreadableInput", {"folder.json", "--pass", "shadow", "-o", "existing.json"},
                      "plyhost: output existing.json exists (--force replaces it)"},
        RefusedOutput{"LaterOutputOfAList", {"pipe.json", "--pass", "dof,shadow"},
                      "plyhost: output pipe_Shadow.json exists (--force replaces it)"},
        RefusedOutput{"OutputInOutDir", {"pipe.json", "--pass", "shadow", "--out-dir", "."},
                      "plyhost: output ./pipe_Shadow.json exists (--force replaces it)"},
        RefusedOutput{"SecondScenesOutput",
                      {"folder.json", "pipe.json", "--pass", "shadow", "-j", "2"},
                      "plyhost: output pipe_Shadow.json exists (--force replaces it)"},
        RefusedOutput{"Manifest",
                      {"pipe.json", "--pass", "dof", "--manifest", "existing.json"},
                      "plyhost: output existing.json exists (--force replaces it)"},
        RefusedOutput{"NamedTwice", {"pipe.json", "./pipe.json", "--pass", "dof"},
                      "plyhost: output ./pipe_Dof.json is named twice in the call: by pipe.json "
                      "and ./pipe.json (also as pipe_Dof.json)"},
        RefusedOutput{"OutputLinkedToAPipe",
                      {"pipe.json", "--pass", "dof", "-o", "pipe_link.json", "--force"},
                      "plyhost: output pipe_link.json exists and is not a file (-o - writes to "
                      "standard output)",
                      "a symbolic link to a FIFO"}),
    [](const testing::TestParamInfo<RefusedOutput>& param) { return std::string(param.param.name); });

// A file name that is not UTF-8 could not be written into the lines, the manifest or the
// report as text: it is refused before anything is read, its bad bytes shown as \xHH.
struct NonUtf8Name {
  // Used as the test's name, so it stays plain ASCII whatever bytes the file name holds.
  const char* name;
  std::vector<std::string> args;  // "NAME" stands for the name
  std::string fileName;
  // The name as it appears in the message, with its quotes and with each bad byte spelled as four
  // characters.
  const char* shown;
};

void PrintTo(const NonUtf8Name& c, std::ostream* os) { *os << c.name; }

class NonUtf8NameTest : public PlyhostTest, public testing::WithParamInterface<NonUtf8Name> {};

TEST_P(NonUtf8NameTest, IsRefusedBeforeAnythingIsRead) {
  // Comes before the files are written, since creating a file under such a name is itself the part
  // that needs POSIX.
  SKIP_UNLESS_POSIX("file names that are bytes");
  WriteFile("scene.json", kScene);
  // The file exists and holds a good scene, so the refusal can only be about its name. This is
  // done for the output and manifest rows too, and there the name must be refused ahead of the
  // complaint that the output already exists.
  WriteFile(GetParam().fileName, kScene);
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    // Only an argument that is exactly NAME is replaced; one that merely contains it would be
    // passed on unchanged.
    if (arg == "NAME") arg = GetParam().fileName;
  }
  // Taken after both files are written, so they belong to the state that must not change.
  const std::set<std::string> before = Files();
  const RunResult run = Run(args);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.err, std::string("plyhost: the file name ") + GetParam().shown + " is not UTF-8\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Files(), before);
}

// The file names are ordinary literals, where \xFF is one byte; the shown forms are raw literals,
// where it is four characters. The rows break UTF-8 in different ways: FF and FE never occur in
// it, C0 AF is an overlong form, E6 97 is a three-byte sequence cut short, and ED A0 80 encodes a
// surrogate. In the Check row the name contains quotes of its own, which are shown with a
// backslash.
INSTANTIATE_TEST_SUITE_P(
    Table, NonUtf8NameTest,
    testing::Values(
        NonUtf8Name{"Scene", {"run", "NAME", "--pass", "shadow", "-o", "out.json"}, "a\xFF.json",
                    R"("a\xFF.json")"},
        NonUtf8Name{"SceneOfABatch", {"run", "scene.json", "NAME", "--pass", "shadow", "--out-dir", "."},
                    "Latin-1 \xE9t\xE9.json", R"("Latin-1 \xE9t\xE9.json")"},
        NonUtf8Name{"Output", {"run", "scene.json", "--pass", "shadow", "-o", "NAME"},
                    "over\xC0\xAFlong.json", R"("over\xC0\xAFlong.json")"},
        NonUtf8Name{"Manifest", {"run", "scene.json", "--pass", "shadow", "--manifest", "NAME"},
                    "half\xE6\x97.json", R"("half\xE6\x97.json")"},
        NonUtf8Name{"Recipe", {"run", "scene.json", "--recipe", "NAME", "-o", "out.json"},
                    "surrogate\xED\xA0\x80.json", R"("surrogate\xED\xA0\x80.json")"},
        NonUtf8Name{"Check", {"check", "scene.json", "NAME"}, "\"\xFE\".json", R"("\"\xFE\".json")"},
        NonUtf8Name{"MenuModule", {"menu", "--module", "NAME"}, "m\xFF.hxt", R"("m\xFF.hxt")"}),
    [](const testing::TestParamInfo<NonUtf8Name>& param) { return std::string(param.param.name); });

// Standard input can be consumed only once, so a second "-" would find nothing left. The rule is
// the one run has, but the line names check as the command.
TEST_F(PlyhostTest, CheckReadsStandardInputOnce) {
  const RunResult run = Run({"check", "-", "-"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "plyhost: check: standard input (-) can be read as a scene only once\n");
}

TEST_F(PlyhostTest, UnreadableScriptLineIsNamedByItsLine) {
  WriteFile("scene.json", kScene);
  WriteFile("bad.txt", "# a script\n\nclick 2\nfrobnicate 3\n");
  const RunResult run = Run({"run", "scene.json", "--ui-script", "bad.txt"});
  EXPECT_EQ(run.status, 2);
  // Only the file name and line number are fixed here; the wording after them may change without
  // breaking the test.
  EXPECT_EQ(run.err.rfind("plyhost: bad.txt:4: ", 0), 0u) << run.err;
}

// A bad scene is reported by run exactly as check reports it.
struct BadScene {
  const char* name;
  const char* text;  // null: the file does not exist
};

void PrintTo(const BadScene& c, std::ostream* os) { *os << c.name; }

class BadSceneTest : public PlyhostTest, public testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, RunReportsItAsCheckDoes) {
  // For the Missing row no file is written, so both commands are given a path that does not exist.
  if (GetParam().text != nullptr) WriteFile("bad.json", GetParam().text);
  const std::set<std::string> before = Files();
  const RunResult check = Run({"check", "bad.json"});
  // The module lacks an export, so reaching it would end in status 1; the expected 2 shows that
  // the scene was judged first.
  const RunResult run =
      Run({"run", "bad.json", "--pass", "shadow", "--module", TestPaths().lackingExportModule});
  // check says a file it cannot read apart from bad input (1, not 2); run's item is bad.
  EXPECT_EQ(check.status, GetParam().text != nullptr ? 2 : 1);
  EXPECT_EQ(run.status, 2);
  // The two texts must match to the byte. Someone who changes how one command words a scene error
  // has to change the other as well, or let both take it from one place.
  EXPECT_EQ(run.err, check.err);
  // Keeps the comparison above from passing on two empty texts.
  EXPECT_EQ(run.err.rfind("plyhost: bad.json", 0), 0u) << run.err;
  EXPECT_EQ(Files(), before);
}

// The rows fail at different stages: no file at all, text that is not JSON, and well-formed JSON
// with either a field that the format does not have or a version other than 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSceneTest,
    testing::Values(BadScene{"Missing", nullptr}, BadScene{"NotJson", "{\"format\": \n  plyforge"},
                    BadScene{"UnknownField",
                             R"({"format": "plyforge-scene", "version": 1, "chor": {"foo": 1}})"},
                    BadScene{"WrongVersion",
                             R"({"format": "plyforge-scene", "version": 2, "chor": {}})"}),
    [](const testing::TestParamInfo<BadScene>& param) { return std::string(param.param.name); });

#if defined(PLYHOST_HAS_QT)
// Turns the build macro into a constant, so the table test can choose its expectation with an
// ordinary condition and its code is compiled in both kinds of build.
constexpr bool kQtBuilt = true;
#else
constexpr bool kQtBuilt = false;
#endif

// A backend this build lacks is the call's first refusal, whatever else is wrong with it;
// where the backend is built, the call's own fault is named.
struct UnbuiltBackendCase {
  // A name beginning with Qt marks the rows for that backend, but the test does not look at it; it
  // decides from the arguments.
  const char* name;
  std::vector<std::string> args;  // after "run"
  const char* builtLine;          // where the backend is built; null: not checked there
};

void PrintTo(const UnbuiltBackendCase& c, std::ostream* os) { *os << c.name; }

class UnbuiltBackendTest : public PlyhostTest, public testing::WithParamInterface<UnbuiltBackendCase> {};

TEST_P(UnbuiltBackendTest, IsNamedBeforeAnyOtherFault) {
  WriteFile("scene.json", kScene);
  // Needed by the rows with --ui-script, so that a missing script is not an extra fault where the
  // backend is built.
  WriteFile("script.txt", "key escape\n");
  const std::set<std::string> before = Files();
  std::vector<std::string> args = {"run"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // The backend under test is read from the arguments: a row that contains "win32" is about the
  // Win32 dialogs, and any other row is taken to be about Qt.
  const bool win32 = std::find(args.begin(), args.end(), "win32") != args.end();
  // Win32 dialogs count as built exactly where the program is not the POSIX one, while for Qt the
  // build macro decides.
  const bool built = win32 ? !kPosixProgram : kQtBuilt;
  // Where the backend is built, a call with nothing else wrong opens its dialogs and waits
  // for a person.
  if (built && GetParam().builtLine == nullptr &&
      std::find(args.begin(), args.end(), "scene.json") != args.end() &&
      std::find(args.begin(), args.end(), "--ui-script") == args.end()) {
    // On Windows this skips Alone and WithO. WithAScript still runs because its script drives the
    // dialogs, and WithAMissingList runs because it has no scene to open.
    GTEST_SKIP() << "the backend is built: this call opens its dialogs";
  }
  const RunResult run = Run(args);
  if (built) {  // the fault is the call's own
    // No line is fixed for this row where the backend is built, so the test ends here and also
    // leaves out the comparison of files at the end.
    if (GetParam().builtLine == nullptr) return;
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(GetParam().builtLine) + "\n");
  } else {
    // A backend that is absent is reported with 1, not with the 2 used for bad arguments, even in
    // rows whose arguments are wrong as well. That difference shows which of the two was noticed
    // first.
    EXPECT_EQ(run.status, 1);
    const std::string start = win32 ? "plyhost: --ui win32: the Win32 dialogs are not built into this plyhost"
                                    : "plyhost: --ui qt: the Qt dialogs are not built into";
    // Only the beginning is compared, because the rest of the line depends on the build; the next
    // check makes sure that it is still a single line.
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(Files(), before);
}

// Each row is a call that is wrong in its own way or, with a null line, one for which no message
// is fixed. The same row therefore has two outcomes: without the backend the line about the
// missing dialogs, with it the line given here. WithTwoScenes, for example, ends with 1 in a build
// without Win32 dialogs and with 2 in one that has them.
INSTANTIATE_TEST_SUITE_P(
    Table, UnbuiltBackendTest,
    testing::Values(
        UnbuiltBackendCase{"Alone", {"scene.json", "--ui", "win32"}, nullptr},
        UnbuiltBackendCase{"WithO", {"scene.json", "--ui", "win32", "-o", "out.json"}, nullptr},
        UnbuiltBackendCase{"WithAScript", {"scene.json", "--ui", "win32", "--ui-script", "script.txt"},
                           nullptr},
        UnbuiltBackendCase{"WithPass", {"scene.json", "--pass", "shadow", "--ui", "win32"},
                           "plyhost: --ui win32: not with --pass"},
        UnbuiltBackendCase{"WithADialogOption",
                           {"scene.json", "--ui", "win32", "--specular-size", "3"},
                           "plyhost: --specular-size: only with --pass user"},
        UnbuiltBackendCase{"WithTwoScenes", {"scene.json", "scene.json", "--ui", "win32"},
                           "plyhost: --ui win32: only with one scene"},
        UnbuiltBackendCase{"WithNoScene", {"--ui", "win32", "-o", "out.json"},
                           "plyhost: run: name a scene (SCENE.json, - or --files-from FILE)"},
        UnbuiltBackendCase{"WithAMissingList", {"--files-from", "nowhere.txt", "--ui", "win32"},
                           nullptr},
        UnbuiltBackendCase{"QtWithTwoScenes", {"scene.json", "scene.json", "--ui", "qt"},
                           "plyhost: --ui qt: only with one scene"},
        UnbuiltBackendCase{"QtWithPass", {"scene.json", "--pass", "shadow", "--ui", "qt"},
                           "plyhost: run: give only one of --pass KIND, --ui-script FILE and --ui qt"},
        UnbuiltBackendCase{"QtWithAScript", {"scene.json", "--ui-script", "script.txt", "--ui", "qt"},
                           "plyhost: run: give only one of --pass KIND, --ui-script FILE and --ui qt"},
        UnbuiltBackendCase{"QtWithAFlag", {"scene.json", "--ui", "qt", "--all-decal-types"},
                           "plyhost: --all-decal-types: only with --pass user"},
        UnbuiltBackendCase{"QtWithARecipe", {"scene.json", "--recipe", "r.json", "--ui", "qt"},
                           "plyhost: --recipe: not with --ui qt"}),
    [](const testing::TestParamInfo<UnbuiltBackendCase>& param) { return std::string(param.param.name); });

#if defined(_WIN32)
// On Windows the advice is part of the contract, so the whole line is compared, including the
// pointer to --ui win32. This branch is chosen before the Qt macro is looked at.
TEST_F(PlyhostTest, QtDialogsAreNotInTheWindowsBuild) {
  WriteFile("scene.json", kScene);
  const RunResult run = Run({"run", "scene.json", "--ui", "qt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: --ui qt: the Qt dialogs are not built into plyhost.exe; use --ui win32\n");
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}
#elif defined(PLYHOST_HAS_QT)
// Here the backend exists but has nowhere to show itself, which counts as a fault of the call:
// status 2, where an absent backend gives 1.
TEST_F(PlyhostTest, QtDialogsWithoutADisplayAreBadArguments) {
  WriteFile("scene.json", kScene);
  const RunResult run = Run({"run", "scene.json", "--ui", "qt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("plyhost: --ui qt: no display", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // The set must hold the scene alone, so not even a partly written output may be left behind.
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}
#else
TEST_F(PlyhostTest, QtDialogsAreNotInThisBuild) {
  WriteFile("scene.json", kScene);
  const RunResult run = Run({"run", "scene.json", "--ui", "qt"});
  EXPECT_EQ(run.status, 1);
  // The path in the parentheses depends on where the program is installed, so only the text before
  // it and the advice after it are compared.
  EXPECT_EQ(run.err.rfind("plyhost: --ui qt: the Qt dialog backend is not installed (looked for ", 0),
            0u)
      << run.err;
  // The newline in the searched text ties the package name to the end of the line, so nothing may
  // follow it.
  EXPECT_NE(run.err.find("; install the package plyforge-qt\n"), std::string::npos) << run.err;
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}
#endif

// The counterpart of the rows that give an option with a value twice: two values could contradict
// each other, but --force and --no-launch take none, so repeating them changes nothing.
TEST_F(PlyhostTest, FlagsMayBeGivenTwice) {
  WriteFile("scene.json", kScene);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "--ui", "headless", "--force",
                             "--force", "--no-launch", "--no-launch"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Exactly one new file, under the default name for the shadow pass, shows that the repeated
  // flags did not lead to a second output.
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "scene_Shadow.json"}));
}

}  // namespace
}  // namespace plyhost_test

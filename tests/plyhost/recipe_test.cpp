// run --recipe and --save-recipe: a recipe sets dialog 2003 as the equivalent options do;
// a bad recipe is refused by its JSON path with status 2 before anything is written; a
// recipe saved from options, a script or a recipe replays to the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Two models named Twin (the first with group Hand and a decal with two clips), then Leg.
constexpr const char* kScene = R"({"format": "plyforge-scene", "version": 1, "chor": {
  "name": "S", "children": [
    {"type": "model", "name": "Twin", "groups": [{"name": "Hand"}],
     "decals": [{"name": "Logo", "clips": [
       {"name": "Paint", "properties": [{"name": "Kind", "value": 0}]},
       {"name": "Bump", "properties": [{"name": "Kind", "value": 1}]}]}]},
    {"type": "model", "name": "Twin"},
    {"type": "model", "name": "Leg"}]}})";

// Puts the two header fields in front of the given ones and joins them with a comma only when
// there are any: "" gives a recipe of format and version alone, and "\"specularSize\": 5" lands
// after "version": 1. The caller passes the inside of the object, without braces or a leading
// comma. The result is a single line, which the column numbers expected for syntax faults rely on.
std::string RecipeOf(const std::string& fields) {
  return R"({"format": "plyforge-recipe", "version": 1)" +
         (fields.empty() ? std::string() : ", " + fields) + "}";
}

// Each test starts with scene.json as the sole file in its folder, so the exact sets compared with
// Files() have to name it beside whatever the test wrote itself.
class RecipeTest : public PlyhostTest {
 protected:
  void SetUp() override { WriteFile("scene.json", kScene); }
};

// One setting written both ways: fields goes through RecipeOf into r.json, options is added to a
// command line that already names pass user.
struct SameAsOptionsCase {
  const char* name;
  const char* fields;
  std::vector<std::string> options;
};

// GoogleTest finds PrintTo through the type's namespace and uses it to show the parameter; a
// failing case is then named by its text rather than by a dump of its bytes.
void PrintTo(const SameAsOptionsCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes from WithParamInterface, not TestWithParam, because the latter derives from
// testing::Test, which RecipeTest already brings in.
class RecipeFieldTest : public RecipeTest, public testing::WithParamInterface<SameAsOptionsCase> {};

// Runs the same scene twice, to two output names, and compares the saved bytes. The recipe run
// names no pass, so this also checks that a recipe by itself leads to the user pass that the
// options run asks for with --pass user.
TEST_P(RecipeFieldTest, SetsTheDialogAsTheOptionsDo) {
  WriteFile("r.json", RecipeOf(GetParam().fields));
  const RunResult fromRecipe = Run({"run", "scene.json", "--recipe", "r.json", "-o", "recipe.json"});
  // An assertion, since ReadFile gives "" for a missing file: two failed runs would otherwise
  // compare as equal.
  ASSERT_EQ(fromRecipe.status, 0) << fromRecipe.err;
  std::vector<std::string> args = {"run", "scene.json", "--pass", "user", "-o", "options.json"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  const RunResult fromOptions = Run(args);
  ASSERT_EQ(fromOptions.status, 0) << fromOptions.err;
  EXPECT_EQ(ReadFile("recipe.json"), ReadFile("options.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RecipeFieldTest,
    testing::Values(
        SameAsOptionsCase{"NothingSet", "", {}},
        SameAsOptionsCase{"EveryFieldNull",
                          R"("diffuseColor": null, "ambienceColor": null, "specularColor": null,
                             "ambienceIntensity": null, "specularIntensity": null, "specularSize": null,
                             "reflectionIntensity": null, "decalIntensity": null,
                             "allDecalTypes": false, "scope": null, "select": [])",
                          {}},
        SameAsOptionsCase{"DiffuseColor", R"("diffuseColor": "#ff8000")", {"--diffuse-color", "#FF8000"}},
        SameAsOptionsCase{"AmbienceColor", R"("ambienceColor": "#102030")", {"--ambience-color", "#102030"}},
        SameAsOptionsCase{"SpecularColor", R"("specularColor": "#A0B0C0")", {"--specular-color", "#a0b0c0"}},
        SameAsOptionsCase{"AmbienceIntensity", R"("ambienceIntensity": 30)", {"--ambience-intensity", "30"}},
        SameAsOptionsCase{"SpecularIntensity", R"("specularIntensity": 1000)", {"--specular-intensity", "1000"}},
        SameAsOptionsCase{"SpecularSize", R"("specularSize": 0)", {"--specular-size", "0"}},
        SameAsOptionsCase{"ReflectionIntensity", R"("reflectionIntensity": 70)", {"--reflection-intensity", "70"}},
        SameAsOptionsCase{"DecalIntensity", R"("decalIntensity": 40)", {"--decal-intensity", "40"}},
        SameAsOptionsCase{"AllDecalTypes", R"("decalIntensity": 40, "allDecalTypes": true)",
                          {"--decal-intensity", "40", "--all-decal-types"}},
        SameAsOptionsCase{"ScopeAndText", R"("specularIntensity": 50, "scope": "models", "select": ["Leg"])",
                          {"--specular-intensity", "50", "--scope", "models", "--select", "Leg"}},
        SameAsOptionsCase{"SelectAll", R"("specularIntensity": 50, "scope": "decals", "select": "all")",
                          {"--specular-intensity", "50", "--scope", "decals", "--select-all"}},
        SameAsOptionsCase{"IndexesAndTexts",
                          R"("specularIntensity": 50, "scope": "models", "select": [0, 1, "Leg"])",
                          {"--specular-intensity", "50", "--scope", "models", "--select", "Twin",
                           "--select", "Leg"}}));

// recipe is the whole document, so that cases can break the header or the syntax too; extra holds
// options added to the command line. line leaves out the leading "plyhost: " and the final
// newline, which the test adds, and may itself span several lines, as in TextMatchingNoLine.
struct RefusedCase {
  const char* name;
  std::string recipe;
  std::vector<std::string> extra;
  std::string line;  // the line on standard error
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RecipeRefusalTest : public RecipeTest, public testing::WithParamInterface<RefusedCase> {};

// The run asks for a saved recipe and a report besides its normal output, so that there are
// several files a refusal could wrongly leave behind. The exact folder listing then rules out all
// of them, temporary files included, as Files() also lists hidden names.
TEST_P(RecipeRefusalTest, IsRefusedWithStatusTwoAndNothingWritten) {
  WriteFile("r.json", GetParam().recipe);
  std::vector<std::string> args = {"run", "scene.json", "--recipe", "r.json", "--save-recipe",
                                   "saved.json", "--report", "report.jsonl"};
  args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
  const RunResult run = Run(args);
  EXPECT_EQ(run.status, 2);
  // Compared whole, not searched: a second message or a missing newline fails the case.
  EXPECT_EQ(run.err, "plyhost: " + GetParam().line + "\n");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "r.json"}));
}

// Positions in select count from 0, so the -1 in ["Leg", -1] is select[1]. Syntax faults give line
// and column instead of a path: "{\"format\": " is 11 characters, so its end is column 12. Nesting
// may go 2000 deep. Bare brackets therefore fail at the 2001st, but inside a field the recipe's
// own object is one level, so the 2000th bracket fails: 53 characters come before the first, which
// gives column 53 + 1999 + 1 = 2053. Clashes with other options are reported by option name, not
// by a place in r.json.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecipeRefusalTest,
    testing::Values(
        RefusedCase{"OverTheRange", RecipeOf(R"("specularIntensity": 1001)"), {},
                    "r.json: specularIntensity: expected a whole number from 0 to 1000"},
        RefusedCase{"Negative", RecipeOf(R"("ambienceIntensity": -1)"), {},
                    "r.json: ambienceIntensity: expected a whole number from 0 to 1000"},
        RefusedCase{"Fraction", RecipeOf(R"("specularSize": 1.5)"), {},
                    "r.json: specularSize: expected a whole number from 0 to 1000"},
        RefusedCase{"NumberAsText", RecipeOf(R"("decalIntensity": "50")"), {},
                    "r.json: decalIntensity: expected a whole number from 0 to 1000"},
        RefusedCase{"BadColour", RecipeOf(R"("diffuseColor": "#FF80")"), {},
                    "r.json: diffuseColor: expected a colour \"#RRGGBB\" (six hex digits) or null"},
        RefusedCase{"FlagNotBoolean", RecipeOf(R"("decalIntensity": 5, "allDecalTypes": 1)"), {},
                    "r.json: allDecalTypes: expected true or false"},
        RefusedCase{"AllTypesWithoutDecalIntensity", RecipeOf(R"("allDecalTypes": true)"), {},
                    "r.json: allDecalTypes: true only with decalIntensity"},
        RefusedCase{"UnknownScope", RecipeOf(R"("scope": "lights")"), {},
                    "r.json: scope: expected \"all\", \"models\", \"groups\", \"decals\", "
                    "\"materials\" or null"},
        RefusedCase{"SelectNotAList", RecipeOf(R"("select": "Leg")"), {},
                    "r.json: select: expected \"all\" or a list of line texts and indexes"},
        RefusedCase{"SelectNegativeIndex", RecipeOf(R"("select": ["Leg", -1])"), {},
                    "r.json: select[1]: expected a line text or a line index (a whole number from 0)"},
        RefusedCase{"UnknownField", RecipeOf(R"("diffuseColour": "#FF8000")"), {},
                    "r.json: diffuseColour: unknown field"},
        RefusedCase{"DuplicateField", RecipeOf(R"("specularSize": 1, "specularSize": 2)"), {},
                    "r.json: specularSize: duplicate field"},
        RefusedCase{"MissingFormat", R"({"version": 1})", {}, "r.json: format: missing field"},
        RefusedCase{"WrongFormat", R"({"format": "plyforge-scene", "version": 1})", {},
                    "r.json: format: expected \"plyforge-recipe\""},
        RefusedCase{"WrongVersion", R"({"format": "plyforge-recipe", "version": 2})", {},
                    "r.json: version: expected 1"},
        RefusedCase{"NotAnObject", "[]", {}, "r.json: $: expected an object"},
        RefusedCase{"NotJson", "{\"format\": ", {}, "r.json:1:12: unexpected end of the document"},
        RefusedCase{"NumberPastAFloat", RecipeOf(R"("specularIntensity": 1e999)"), {},
                    "r.json: specularIntensity: expected a whole number from 0 to 1000"},
        RefusedCase{"NumberPastAnInteger", RecipeOf(R"("specularSize": 123456789012345678901234567890)"), {},
                    "r.json: specularSize: expected a whole number from 0 to 1000"},
        RefusedCase{"IndexPastAFloat", RecipeOf(R"("select": [1e999])"), {},
                    "r.json: select[0]: expected a line text or a line index (a whole number from 0)"},
        RefusedCase{"NestedTooDeeply", std::string(2001, '[') + std::string(2001, ']'), {},
                    "r.json:1:2001: nested too deeply"},
        RefusedCase{"NestedTooDeeplyInAField",
                    RecipeOf("\"scope\": " + std::string(2000, '[') + std::string(2000, ']')), {},
                    "r.json:1:" + std::to_string(RecipeOf("\"scope\": ").size() - 1 + 1999 + 1) +
                        ": nested too deeply"},
        RefusedCase{"TextMatchingNoLine", RecipeOf(R"("scope": "models", "select": ["Arm"])"), {},
                    "r.json: select[0]: no list line is \"Arm\" in scope models; the list shows 3 "
                    "lines:\n    Twin\n    Twin\n    Leg"},
        RefusedCase{"IndexPastTheList", RecipeOf(R"("scope": "models", "select": [0, 3])"), {},
                    "r.json: select[1]: list line 3 does not exist (the list has 3 lines) in scope models"},
        RefusedCase{"WithADialogOption", RecipeOf(""), {"--specular-size", "3"},
                    "--specular-size: not with --recipe"},
        RefusedCase{"WithAnotherPass", RecipeOf(""), {"--pass", "shadow"},
                    "--recipe: only with a pass list holding user or all, not --pass \"shadow\""},
        RefusedCase{"WithAListWithoutUser", RecipeOf(""), {"--pass", "shadow,dof"},
                    "--recipe: only with a pass list holding user or all, not --pass \"shadow,dof\""},
        RefusedCase{"WithAScript", RecipeOf(""), {"--ui-script", "r.json"}, "--recipe: not with --ui-script"}));

// A recipe and --pass user may be given together, whereas the refusal cases show other passes
// turned away. There is no -o here, so the run also shows the default output name, made from the
// scene's name and the pass.
TEST_F(RecipeTest, GoesWithPassUser) {
  WriteFile("r.json", RecipeOf(R"("specularSize": 5)"));
  const RunResult run = Run({"run", "scene.json", "--pass", "user", "--recipe", "r.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("wrote \"scene_UserShading.json\""), std::string::npos) << run.err;
}

// A way to arrive at a recipe. args is added after the fixed arguments, and script supplies the
// play.script that args must then name with --ui-script. select is the exact JSON text expected
// for the saved selection; field defaults to null, so cases with nothing more to check can leave
// it out.
struct SaveCase {
  const char* name;
  std::vector<std::string> args;  // after "run scene.json"
  const char* script;             // written as play.script when not null
  const char* select;             // the saved select field
  const char* field = nullptr;    // another line the saved recipe holds, when not null
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveRecipeTest : public RecipeTest, public testing::WithParamInterface<SaveCase> {};

// Saving, then replaying the saved recipe: the same scene bytes and the same recipe again.
TEST_P(SaveRecipeTest, ReplayingTheSavedRecipeWritesTheSameBytes) {
  // Written before the run, because the program opens it by name from the folder.
  if (GetParam().script != nullptr) WriteFile("play.script", GetParam().script);
  // Put in the folder for all cases, though only FromARecipe passes it to the first run.
  WriteFile("r.json", RecipeOf(R"("specularColor": "#00ff00", "scope": "models", "select": [0, "Leg"])"));
  std::vector<std::string> args = {"run", "scene.json", "-o", "first.json", "--save-recipe",
                                   "saved.json"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const RunResult saving = Run(args);
  ASSERT_EQ(saving.status, 0) << saving.err;
  const std::string saved = ReadFile("saved.json");
  // The search text begins with the line break and indent and ends with the object's closing
  // brace. It therefore pins select as the last field and its value as a whole: an expected []
  // cannot match the start of a longer list.
  EXPECT_NE(saved.find(std::string("\n  \"select\": ") + GetParam().select + "\n}"),
            std::string::npos)
      << saved;
  if (GetParam().field != nullptr) {
    EXPECT_NE(saved.find(GetParam().field), std::string::npos) << saved;
  }
  // The replay gets the saved recipe alone, with no pass, dialog option or script, so whatever
  // shaped the first output has to be in that file.
  const RunResult replay = Run({"run", "scene.json", "--recipe", "saved.json", "-o", "second.json",
                                "--save-recipe", "again.json"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(ReadFile("second.json"), ReadFile("first.json"));
  // Saving again must give identical text: a recipe that came from a recipe is already in its
  // final form, including the choice between indexes and texts in select.
  EXPECT_EQ(ReadFile("again.json"), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveRecipeTest,
    testing::Values(
        SaveCase{"FromOptions",
                 {"--pass", "user", "--diffuse-color", "#ff8000", "--specular-intensity", "050",
                  "--decal-intensity", "20", "--all-decal-types", "--scope", "models", "--select", "Leg"},
                 nullptr, R"(["Leg"])"},
        SaveCase{"ColoursAreSavedInUpperCase",
                 {"--pass", "user", "--ambience-color", "#a0b1c2", "--scope", "models", "--select", "Leg"},
                 nullptr, R"(["Leg"])", R"("ambienceColor": "#A0B1C2")"},
        SaveCase{"FromOptionsSelectingEveryLine",
                 {"--pass", "user", "--reflection-intensity", "9", "--scope", "decals", "--select-all"},
                 nullptr, R"("all")"},
        SaveCase{"FromOptionsSelectingNothing", {"--pass", "user", "--specular-size", "4", "--scope", "groups"},
                 nullptr, "[]"},
        SaveCase{"FromAScriptSelectingOneOfTwoEqualLines",
                 {"--ui-script", "play.script"},
                 "click 2004\nclick 1\nclick 2009\ncolor ok #123456\nclick 2014\nclick 2001\n"
                 "select-index 1\nselect-index 2\nkey enter\n",
                 R"([1, "Leg"])"},
        SaveCase{"FromAScriptSelectingBothEqualLines",
                 {"--ui-script", "play.script"},
                 "click 2004\nclick 1\nclick 2008\ntype 2013 12\nclick 2001\n"
                 "select-index 0\nselect Twin\nclick 1\n",
                 "[0, 1]"},
        // Every line picked by hand is not "all": a larger scene's new lines stay unpicked.
        SaveCase{"FromAScriptPickingEveryLine",
                 {"--ui-script", "play.script"},
                 "click 2004\nclick 1\nclick 2008\ntype 2013 12\nclick 2001\n"
                 "select-index 0\nselect-index 1\nselect Leg\nclick 1\n",
                 R"([0, 1, "Leg"])"},
        SaveCase{"FromAScriptSelectingAll",
                 {"--ui-script", "play.script"},
                 "click 2004\nclick 1\nclick 2008\ntype 2013 12\nclick 2001\nselect-all\nclick 1\n",
                 R"("all")"},
        SaveCase{"FromARecipe", {"--recipe", "r.json"}, nullptr, R"([0, "Leg"])"}));

// The dialogs' choice of a fixed pass with --save-recipe: the person's work is kept (the
// output written, exit 0), only no recipe is saved, and the call says so.
TEST_F(RecipeTest, AFixedPassChosenInTheDialogsIsWrittenWithoutARecipe) {
  WriteFile("shadow.script", "click 2002\nclick 1\n");
  // Both turns share one folder, so the second finds scene_Shadow.json from the first already
  // there; --force allows it to be written again.
  for (const bool quiet : {false, true}) {
    // Adds the value of quiet to a failure message, which would otherwise not tell the two turns
    // apart.
    SCOPED_TRACE(quiet);
    std::vector<std::string> args = {"run", "scene.json", "--ui-script", "shadow.script",
                                     "--save-recipe", "saved.json", "--force"};
    if (quiet) args.push_back("-q");
    const RunResult run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(ReadFile("scene_Shadow.json").empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("saved.json")));
    const std::string note = "plyhost: no recipe saved: the dialogs chose pass shadow\n";
    // With -q standard error must be entirely empty; without it the note has to be the very last
    // thing written, after any other messages.
    if (quiet) {
      EXPECT_EQ(run.err, "");
    } else {
      // Checked first because the sizes are unsigned: with output shorter than the note, the
      // subtraction below would wrap round and substr would throw.
      ASSERT_GE(run.err.size(), note.size()) << run.err;
      EXPECT_EQ(run.err.substr(run.err.size() - note.size()), note) << run.err;
    }
  }
}

// The script checks 2018 and 2020, then unchecks 2018, which leaves "all types" checked without a
// decal intensity. Saving that state as true would give a recipe that reading refuses
// ("allDecalTypes: true only with decalIntensity"), so false has to be saved.
TEST_F(RecipeTest, AllDecalTypesIsSavedOffWithoutDecalIntensity) {
  // "all types" can be checked only while the decal intensity is; unchecking that leaves it.
  WriteFile("play.script",
            "click 2004\nclick 1\nclick 2018\nclick 2020\nclick 2018\nclick 2010\ntype 2015 5\nclick 1\n");
  const RunResult run = Run({"run", "scene.json", "--ui-script", "play.script", "--save-recipe", "saved.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string saved = ReadFile("saved.json");
  // Both fields are matched in one piece, which fixes their order and layout as well as their
  // values.
  EXPECT_NE(saved.find("\"decalIntensity\": null,\n  \"allDecalTypes\": false,"), std::string::npos) << saved;
}

// With --save-recipe the name "-" means standard output. --dry-run is added so that the folder
// check can expect nothing beyond scene.json: neither a scene, nor a recipe, nor a file called
// "-".
TEST_F(RecipeTest, SavingToStandardOutput) {
  const RunResult run = Run({"run", "scene.json", "--pass", "user", "--specular-size", "7",
                             "--save-recipe", "-", "--dry-run"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("  \"specularSize\": 7,\n"), std::string::npos) << run.out;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json"}));
}


// The line is repeated until the list is large enough. It must end in its comma, as the test
// removes exactly one character from the end of the joined text.
struct LargeRecipeCase {
  const char* name;
  std::string line;  // one line of the select list, with its comma
};

void PrintTo(const LargeRecipeCase& c, std::ostream* os) { *os << c.name; }

// A text of 200 letters, quoted, with its comma.
std::string LongTextLine() {
  std::string line = "\"";
  line.append(200, 'x');
  line.append("\",");
  return line;
}

class LargeRecipeTest : public RecipeTest, public testing::WithParamInterface<LargeRecipeCase> {};

// An 8 MB select list, refused only once it is read (allDecalTypes without decalIntensity),
// so the trace gives the reading's own peak of heap memory.
TEST_P(LargeRecipeTest, ReadingItPeaksUnderFourTimesItsSizeAndSixteenMegabytes) {
  // Has to stand in the test body itself: GTEST_SKIP works by returning from the function it is
  // used in.
  SKIP_UNLESS_FAULT_SWITCHES();
  // Whole lines are added until 8 MiB is reached, so the number of entries depends on the case:
  // 4,194,304 for the 2-byte "0," but 41,324 for a long text of 203 bytes.
  std::string lines;
  while (lines.size() < (size_t{8} << 20)) lines += GetParam().line;
  // Drops the last comma, which JSON does not allow before the closing bracket.
  lines.pop_back();
  const std::string recipe = RecipeOf(R"("allDecalTypes": true, "select": [)" + lines + "]");
  WriteFile("r.json", recipe);
  const RunResult run = Run({"run", "scene.json", "--recipe", "r.json"},
                            WithEnvironment("PLYHOST_TRACE_RECIPE_MEMORY=1"));
  EXPECT_EQ(run.status, 2);
  // Searched for rather than compared whole, since the trace asked for through the environment
  // shares standard error with the refusal.
  EXPECT_NE(run.err.find("plyhost: r.json: allDecalTypes: true only with decalIntensity\n"),
            std::string::npos) << run.err;
  // Comes after the status and message checks, so a build that does not count its heap still has
  // the refusal tested and skips only the limits on the peak.
  if (run.err.find("memory not counted in this build") != std::string::npos) {
    GTEST_SKIP() << "plyhost counts its heap only on POSIX without the address sanitizer";
  }
  const std::string lead = "plyhost: trace: reading r.json took at most ";
  const size_t at = run.err.find(lead);
  ASSERT_NE(at, std::string::npos) << run.err;
  // stoull stops at the first character that is not a digit, so the words after the number do not
  // matter.
  const uint64_t peak = std::stoull(run.err.substr(at + lead.size()));
  // For a recipe of about 8 MiB the limit is 4 * 8 + 16 = 48 MiB. Spread over the 4,194,304
  // entries of the Indexes case that is about 12 bytes each, with the 2 bytes of file text
  // included, so a reader that builds a sizeable object for each entry goes over it.
  EXPECT_LE(peak, 4 * recipe.size() + (uint64_t{16} << 20));
  EXPECT_GE(peak, recipe.size());  // the file itself is held
}

// Unlike a bad recipe, which ends with status 2, running out of memory ends with status 1. The
// recipe itself is valid, and the message still has to name r.json and leave no output behind.
TEST_F(RecipeTest, RunningOutOfMemoryWhileReadingItNamesTheRecipe) {
  SKIP_UNLESS_FAULT_SWITCHES();
  // Starting from "0" and adding entries with a leading comma leaves no comma to remove. The loop
  // ends at 1,048,580 bytes, with 149,797 texts after the index.
  std::string lines = "0";
  while (lines.size() < (size_t{1} << 20)) lines += ", \"Leg\"";
  WriteFile("r.json", RecipeOf(R"("specularSize": 5, "select": [)" + lines + "]"));
  RunSetup limited = WithEnvironment("PLYHOST_FAULT_RECIPE_MEMORY=1500000");
  // The trace is requested as in the large recipe test, so that the note about memory not being
  // counted can be looked for below.
  limited.extraEnvironment.push_back("PLYHOST_TRACE_RECIPE_MEMORY=1");
  const RunResult run = Run({"run", "scene.json", "--pass", "user", "--recipe", "r.json"}, limited);
  // Here the skip comes before the checks, not after: the failure being tested depends on the heap
  // being counted.
  if (run.err.find("memory not counted in this build") != std::string::npos) {
    GTEST_SKIP() << "plyhost counts its heap only on POSIX without the address sanitizer";
  }
  EXPECT_EQ(run.status, 1);
  // The leading line break means the message must start a line of its own and follow at least one
  // earlier line.
  EXPECT_NE(run.err.find("\nplyhost: r.json: out of memory\n"), std::string::npos) << run.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "r.json"}));
}

INSTANTIATE_TEST_SUITE_P(Lines, LargeRecipeTest,
                         testing::Values(LargeRecipeCase{"Indexes", "0,"},
                                         LargeRecipeCase{"ShortTexts", "\"L\","},
                                         LargeRecipeCase{"EscapedTexts", "\"Le\\u0067\","},
                                         LargeRecipeCase{"LongTexts", LongTextLine()}));

}  // namespace
}  // namespace plyhost_test

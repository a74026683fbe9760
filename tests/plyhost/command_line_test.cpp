// The plyhost program itself: the check summary, fault lines on standard error and exit
// statuses, help and version. Runs the built program (plyhost.exe under wine in the
// Windows tree).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plyhost_fixture.h"

namespace {

using Outcome = plyhost_test::RunResult;

// Keeps the test's folder in dir_, so that tests can build the exact paths they expect in
// messages, also for files that do not exist.
class PlyhostProgram : public plyhost_test::PlyhostTest {
 protected:
  PlyhostProgram() : dir_(Folder()) {}

  // Hides the base's function of this name to hand back the full path, ready to be an argument of
  // Run and part of the expected text.
  std::string WriteFile(const std::string& name, const std::string& text) const {
    PlyhostTest::WriteFile(name, text);
    return PathOf(name);
  }
  static std::string ExamplePath(const std::string& name) {
    return plyhost_test::TestPaths().examples + "/" + name;
  }

  const std::string dir_;
};

// Compares the whole output, so an added line or a changed count fails. One file is given per run,
// and its summary then comes without the file's name.
TEST_F(PlyhostProgram, CheckPrintsTheSummaryOfEachExample) {
  struct Example {
    const char* file;
    const char* summary;
  };
  const Example examples[] = {
      {"robot.json", "models 2; groups 2; decal clips 2; lights 0; cameras 0; nodes 10; properties 101; keys 5\n"},
      {"stage.json", "models 1; groups 0; decal clips 0; lights 5; cameras 1; nodes 9; properties 32; keys 7\n"},
  };
  for (const Example& example : examples) {
    Outcome outcome = Run({"check", ExamplePath(example.file)});
    EXPECT_EQ(outcome.status, 0) << example.file;
    EXPECT_EQ(outcome.out, example.summary);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST_F(PlyhostProgram, CheckCountsEveryKindOfObject) {
  // Most objects here are left empty on purpose: properties an object has by its type count even
  // when the document does not list them. The clip lists one property and counts two. A model
  // inside a model and a light inside a container are there to show that nesting is counted.
  std::string scene = WriteFile("counts.json", R"({"format": "plyforge-scene", "version": 1, "chor": {
    "properties": [{"name": "Note", "type": "string"}],
    "children": [
      {"type": "model", "groups": [{}, {}], "decals": [{"clips": [{"properties": [{"name": "Percent", "value": 0.5, "keys": [[0, 1], [5, 2]]}]}]}],
       "children": [{"type": "model"}]},
      {"type": "container", "children": [{"type": "light"}, {"type": "camera"}]},
      {"type": "light"}]}})");
  Outcome outcome = Run({"check", scene});
  // The sums are 2 + 2 + 1 + 1 + 1 + 2 + 1 = 10 nodes and 1 + 72 + 2 + 4 + 1 = 80 properties; the
  // two keys are those of Percent.
  EXPECT_EQ(outcome.status, 0);
  // nodes: 2 models, 2 groups, decal, clip, container, 2 lights, camera; properties: the
  // note, 4 x 18 surface properties, 2 clip, 2 x 2 light, 1 camera.
  EXPECT_EQ(outcome.out, "models 1; groups 2; decal clips 1; lights 2; cameras 1; nodes 10; properties 80; keys 2\n");
}

TEST_F(PlyhostProgram, BadInputIsOneLineOnStandardErrorWithStatusTwo) {
  struct Bad {
    const char* name;
    const char* text;
    const char* line;  // after "plyhost: FILE"
  };
  const Bad cases[] = {
      {"unknown.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"foo": 1}})", ": chor.foo: unknown field"},
      {"broken.json", "{\n  \"format\": tru\n}", ":2:13: invalid literal"},
      // The place is a path even where a field name starts with a digit; texts from the
      // document are JSON-quoted, so the line stays one line without escape sequences.
      {"digit.json", R"({"2nd": 1})", ": 2nd: unknown field"},
      {"newline.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"x\ny": 1}})", R"(: chor["x\ny"]: unknown field)"},
      {"escape.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"children": [{"type": "\u001b[2J"}]}})", R"(: chor.children[0].type: unknown node type "\u001b[2J")"},
  };
  for (const Bad& c : cases) {
    std::string path = WriteFile(c.name, c.text);
    Outcome outcome = Run({"check", path});
    EXPECT_EQ(outcome.status, 2) << c.name;
    EXPECT_EQ(outcome.out, "");
    // Compared whole, with one newline at the end, so a second line of explanation would fail too.
    EXPECT_EQ(outcome.err, "plyhost: " + path + c.line + "\n");
  }
  // A file that cannot be read is no bad input: exit status 1.
  Outcome missing = Run({"check", dir_ + "/absent.json"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "plyhost: " + dir_ + "/absent.json: cannot read: No such file or directory\n");
}

// With two or more files a summary is led by its file's path. Files after a bad one are still
// checked, summaries and faults go to separate streams, and both keep the order of the arguments.
TEST_F(PlyhostProgram, CheckTakesSeveralFilesInOrderAndFailsWhenAnyIsBad) {
  const std::string good = WriteFile("good.json", R"({"format": "plyforge-scene", "version": 1,
    "chor": {"children": [{"type": "light"}]}})");
  const std::string bad = WriteFile("bad.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"foo": 1}})");
  const std::string absent = dir_ + "/absent.json";
  const std::string robot = ExamplePath("robot.json");
  const std::string lightSummary =
      "models 0; groups 0; decal clips 0; lights 1; cameras 0; nodes 1; properties 2; keys 0\n";
  const std::string robotSummary =
      "models 2; groups 2; decal clips 2; lights 0; cameras 0; nodes 10; properties 101; keys 5\n";

  // The same file given twice is summarized twice: repeats are not merged.
  Outcome allGood = Run({"check", good, robot, good});
  EXPECT_EQ(allGood.status, 0);
  EXPECT_EQ(allGood.out, good + ": " + lightSummary + robot + ": " + robotSummary + good + ": " +
                             lightSummary);
  EXPECT_EQ(allGood.err, "");

  // The files alone would give 2, 0, 1 and 0, and the program gives 1: neither the highest nor the
  // last status wins.
  Outcome mixed = Run({"check", bad, good, absent, robot});
  EXPECT_EQ(mixed.status, 1);  // a file not read outweighs a bad one
  EXPECT_EQ(mixed.out, good + ": " + lightSummary + robot + ": " + robotSummary);
  EXPECT_EQ(mixed.err, "plyhost: " + bad + ": chor.foo: unknown field\n"
                       "plyhost: " + absent + ": cannot read: No such file or directory\n");

  // One summary is printed, yet with its path: the number of files given decides, not the number
  // that were good.
  Outcome lastBad = Run({"check", good, bad});
  EXPECT_EQ(lastBad.status, 2);
  EXPECT_EQ(lastBad.out, good + ": " + lightSummary);

  Outcome one = Run({"check", good});
  EXPECT_EQ(one.out, lightSummary);
}

// --json: one object a line per file, good or bad, in order; -q: nothing, only the status.
TEST_F(PlyhostProgram, CheckJsonGivesOneObjectPerFileAndQuietOnlyTheStatus) {
  const std::string good = WriteFile("good.json", R"({"format": "plyforge-scene", "version": 1,
    "chor": {"children": [{"type": "light"}]}})");
  const std::string bad = WriteFile("bad.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"name": 1}})");
  const std::string broken = WriteFile("broken.json", "{\n  \"format\": tru\n}");
  // The second CastShadows is the fault: the message gives its place as the path and points back
  // to the first at properties[0].
  const std::string twice = WriteFile("twice.json", R"({"format": "plyforge-scene", "version": 1,
    "chor": {"children": [{"type": "light", "properties": [{"name": "CastShadows", "value": 0}, {"name": "CastShadows"}]}]}})");
  const std::string absent = dir_ + "/absent.json";
  // A path in JSON quoting (a Windows path's backslashes doubled).
  const auto Quoted = [](const std::string& path) {
    std::string quoted = "\"";
    // Doubles backslashes and leaves the rest as it is, which is enough for the paths of this
    // test: C:\t\a.json becomes "C:\\t\\a.json" with the quotes.
    for (const char c : path) quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return quoted + "\"";
  };
  const std::string robot = ExamplePath("robot.json");
  const std::string goodLine = "{\"file\": " + Quoted(good) + ", \"ok\": true, \"models\": 0, \"groups\": 0, "
      "\"decalClips\": 0, \"lights\": 1, \"cameras\": 0, \"nodes\": 1, \"properties\": 2, \"keys\": 0}\n";
  struct Case {
    std::vector<std::string> files;
    std::string out;
    int status;
  };
  // The keys after "error" depend on the fault: a field's fault has "path", a syntax fault has
  // "line" and "column", an unreadable file has neither. The error text leaves the file out, as
  // "file" already names it. The last case pairs an absent file with a bad one to show that status
  // 1 wins in this form too.
  const std::vector<Case> cases = {
      {{good}, goodLine, 0},
      {{robot}, "{\"file\": " + Quoted(robot) + ", \"ok\": true, \"models\": 2, \"groups\": 2, \"decalClips\": 2, "
                "\"lights\": 0, \"cameras\": 0, \"nodes\": 10, \"properties\": 101, \"keys\": 5}\n", 0},
      {{bad, good}, "{\"file\": " + Quoted(bad) + ", \"ok\": false, \"error\": \"chor.name: expected a string or null\", "
                    "\"path\": \"chor.name\"}\n" + goodLine, 2},
      {{broken}, "{\"file\": " + Quoted(broken) + ", \"ok\": false, \"error\": \"2:13: invalid literal\", "
                 "\"line\": 2, \"column\": 13}\n", 2},
      {{twice}, "{\"file\": " + Quoted(twice) + ", \"ok\": false, \"error\": \"chor.children[0].properties[1].name: "
                "\\\"CastShadows\\\" is already in this list at properties[0]\", "
                "\"path\": \"chor.children[0].properties[1].name\"}\n", 2},
      {{absent, bad}, "{\"file\": " + Quoted(absent) + ", \"ok\": false, \"error\": \"cannot read: No such file or directory\"}\n"
                      "{\"file\": " + Quoted(bad) + ", \"ok\": false, \"error\": \"chor.name: expected a string or null\", "
                      "\"path\": \"chor.name\"}\n", 1},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, which would otherwise show just a line shared by the
    // whole loop.
    SCOPED_TRACE(c.files.front());
    std::vector<std::string> json = {"check", "--json"};
    json.insert(json.end(), c.files.begin(), c.files.end());
    const Outcome printed = Run(json);
    EXPECT_EQ(printed.status, c.status);
    EXPECT_EQ(printed.out, c.out);
    // With --json faults go to standard output as objects, so standard error stays empty even for
    // bad files, unlike in the plain form.
    EXPECT_EQ(printed.err, "");
    // Quiet is tried with and without --json: -q silences the objects as well, and the status must
    // be the same as in the printed run.
    for (const std::vector<std::string>& quiet :
         {std::vector<std::string>{"check", "-q"}, std::vector<std::string>{"check", "--json", "-q"}}) {
      std::vector<std::string> args = quiet;
      args.insert(args.end(), c.files.begin(), c.files.end());
      const Outcome silent = Run(args);
      EXPECT_EQ(silent.status, c.status);
      EXPECT_EQ(silent.out, "");
      EXPECT_EQ(silent.err, "");
    }
  }
}

TEST_F(PlyhostProgram, AFileNameWithAControlCharacterIsQuotedInItsSummary) {
  if (!plyhost_test::kPosixProgram) {
    GTEST_SKIP() << "POSIX by nature (a newline in a file name): not on Windows";
  }
  const std::string light = R"({"format": "plyforge-scene", "version": 1,
    "chor": {"children": [{"type": "light"}]}})";
  // A plain name goes beside the odd one for two reasons: two files make the program print names
  // at all, and the plain one shows that quotes are added just where they are needed.
  const std::string good = WriteFile("good.json", light);
  const std::string odd = WriteFile("odd\nname.json", light);
  const std::string lightSummary =
      "models 0; groups 0; decal clips 0; lights 1; cameras 0; nodes 1; properties 2; keys 0\n";
  Outcome quoted = Run({"check", good, odd});
  EXPECT_EQ(quoted.status, 0);
  // The newline comes out as a backslash and an n inside quotes, so the summary still takes one
  // line.
  EXPECT_EQ(quoted.out, good + ": " + lightSummary + "\"" + dir_ + "/odd\\nname.json\": " +
                            lightSummary);
}

TEST_F(PlyhostProgram, HelpVersionAndBadArguments) {
  Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  const std::string first = version.out.substr(0, version.out.find('\n'));
  // Compares the beginning of the line and leaves its end open; the next check pins what follows
  // the line.
  EXPECT_EQ(first.rfind("plyhost 0.2.0; module 0.2; dialogs headless", 0), 0u) << version.out;
  // What is left starts with the newline itself. Output without one would leave an empty string
  // here and fail.
  EXPECT_EQ(version.out.substr(first.size()),
            plyhost_test::kFaultSwitches ? "\ntest fault switches compiled in\n" : "\n");

  Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("check"), std::string::npos);
  Outcome checkHelp = Run({"check", "--help"});
  EXPECT_EQ(checkHelp.status, 0);
  EXPECT_NE(checkHelp.out.find("check [OPTIONS] SCENE.json..."), std::string::npos) << checkHelp.out;

  // No arguments at all is a usage error: the usage text goes to standard error with status 2,
  // while --help exits with 0.
  Outcome none = Run({});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("Usage"), std::string::npos);
  EXPECT_EQ(none.out, "");

  for (std::vector<std::string> args : {std::vector<std::string>{"check"}, {"frobnicate"},
                                        {"check", "--frobnicate", "a.json"}}) {
    Outcome bad = Run(args);
    EXPECT_EQ(bad.status, 2) << args[0];
    EXPECT_EQ(bad.err.rfind("plyhost: ", 0), 0u) << bad.err;
    // The first newline is also the last character, so the message is exactly one line. For empty
    // text both sides would be npos and agree; the check of the beginning above catches that case.
    EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
  }
}

// --version names the module's version without loading it; it is the one the module's
// About dialog shows.
TEST_F(PlyhostProgram, VersionNamesTheModuleVersionTheAboutDialogShows) {
  const Outcome version = Run({"--version"});
  ASSERT_EQ(version.status, 0) << version.err;
  const std::string first = version.out.substr(0, version.out.find('\n'));
  const size_t at = first.find("; module ");
  ASSERT_NE(at, std::string::npos) << first;
  // Cuts the version out from after "; module " up to the next semicolon: "plyhost 0.2.0; module
  // 0.2; dialogs" gives "0.2".
  const size_t from = at + std::string("; module ").size();
  const std::string moduleVersion = first.substr(from, first.find(';', from) - from);
  EXPECT_EQ(moduleVersion, "0.2");
  // The script expects the text just cut from --version rather than a second literal, so the
  // dialog and the command line cannot drift apart unnoticed.
  const std::string script = WriteFile("about.script", "click 2006\nexpect-dialog 2023\nexpect-text 3014 " +
                                                           moduleVersion + "\nclick 1\nclick 2\n");
  CopyExample("robot.json");
  const Outcome about = Run({"run", PathOf("robot.json"), "--ui-script", script, "-o", PathOf("out.json")});
  // Status 3 is the one run's help lists as cancelled: the script leaves without finishing the
  // run, so 0 would be wrong here.
  EXPECT_EQ(about.status, 3) << about.err;
}

// A command line and the whole of standard error it must give, newline included.
struct UnknownWord {
  std::vector<std::string> args;
  const char* line;
};

TEST_F(PlyhostProgram, UnknownWordsAreNamedWithTheHelpToRead) {
  // The hint names the subcommand's help once a subcommand is recognized and the general help
  // before that; with "bogus run" the first word decides. Options belong to their subcommand:
  // --pass is accepted by run and unknown to check. No a.json is written here, yet the status is 2
  // and not the 1 of an unreadable file, so the words are judged before files are opened.
  const UnknownWord cases[] = {
      {{"bogus"}, "plyhost: unknown subcommand \"bogus\"; see 'plyhost --help'\n"},
      {{"bogus", "run"}, "plyhost: unknown subcommand \"bogus\"; see 'plyhost --help'\n"},
      {{"help", "bogus"}, "plyhost: unknown subcommand \"bogus\"; see 'plyhost --help'\n"},
      {{"--bogus"}, "plyhost: unknown option \"--bogus\"; see 'plyhost --help'\n"},
      {{"run", "--bogus"}, "plyhost: unknown option \"--bogus\"; see 'plyhost run --help'\n"},
      {{"run", "a.json", "--pass", "shadow", "--bogus"},
       "plyhost: unknown option \"--bogus\"; see 'plyhost run --help'\n"},
      {{"check", "--bogus", "a.json"},
       "plyhost: unknown option \"--bogus\"; see 'plyhost check --help'\n"},
      {{"menu", "extra"}, "plyhost: unexpected argument \"extra\"; see 'plyhost menu --help'\n"},
      {{"check", "a.json", "--pass", "shadow"},
       "plyhost: unknown option \"--pass\"; see 'plyhost check --help'\n"},
  };
  for (const UnknownWord& c : cases) {
    const Outcome outcome = Run(c.args);
    EXPECT_EQ(outcome.status, 2) << c.line;
    EXPECT_EQ(outcome.err, c.line);
    EXPECT_EQ(outcome.out, "");
  }
}

// A word beginning with '/' is a path on every system (on Windows one from the current
// drive's root; a Unix path under wine), never an option: not a scene, not an option's
// value, not a help flag.
TEST_F(PlyhostProgram, WordsBeginningWithASlashArePaths) {
  CopyExample("robot.json");
  // On POSIX this is dir_ itself; on Windows the drive is gone and the slashes point forward.
  const std::string rooted = plyhost_test::PathFromTheRoot(dir_);
  // Stops the test here, since without a leading slash the runs below would prove nothing.
  ASSERT_EQ(rooted.rfind('/', 0), 0u) << rooted;

  // Tries the rooted path in both places, as the scene and as the value of -o.
  const Outcome run = Run({"run", rooted + "/robot.json", "--pass", "shadow", "-o",
                           rooted + "/out.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("wrote \"" + rooted + "/out.json\""), std::string::npos) << run.err;
  // Read through the test's own folder, which shows that the rooted path led to the same place.
  EXPECT_EQ(ReadFile("out.json").empty(), false);

  const Outcome check = Run({"check", rooted + "/robot.json"});
  EXPECT_EQ(check.status, 0) << check.err;

  // These look like Windows option words. Status 1 with "cannot read" tells that they were taken
  // as files: an unknown option would give 2, and help or version 0.
  for (const char* word : {"/help", "/?", "/version"}) {
    const Outcome option = Run({"check", word});
    EXPECT_EQ(option.status, 1) << word;  // a path that cannot be read, no option
    EXPECT_EQ(option.out, "") << word;
    // Checks the beginning and leaves the system's reason after it open.
    EXPECT_EQ(option.err.rfind(std::string("plyhost: ") + word + ": cannot read: ", 0), 0u)
        << option.err;
  }
}

TEST_F(PlyhostProgram, EveryHelpShowsExamplesAndExitStatuses) {
  const Outcome programHelp = Run({"--help"});
  EXPECT_EQ(Run({"help"}).out, programHelp.out);
  for (const char* command : {"run", "menu", "check"}) {
    // The newline and two spaces tie the match to the start of an indented line, so a mention
    // within a sentence does not pass for an example.
    EXPECT_NE(programHelp.out.find(std::string("\n  plyhost ") + command), std::string::npos)
        << command << " has no example in:\n" << programHelp.out;
  }
  for (const char* command : {"run", "menu", "check", "help"}) {
    const Outcome help = Run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    // "help run" and "run --help" must print the same text, so the checks below need to look at
    // just one of them.
    const Outcome helpCommand = Run({"help", command});
    EXPECT_EQ(helpCommand.status, 0) << command;
    EXPECT_EQ(helpCommand.out, help.out) << command;
    // The command's own example must come straight after the heading, and the list of statuses
    // must open with 0; the last check in the loop puts the examples first.
    const size_t examples = help.out.find(std::string("Examples:\n  plyhost ") + command);
    const size_t statuses = help.out.find("Exit status:\n  0  ");
    EXPECT_NE(examples, std::string::npos) << help.out;
    EXPECT_NE(statuses, std::string::npos) << help.out;
    EXPECT_LT(examples, statuses) << help.out;
  }
  // Cancelling belongs to run, so status 3 stands in its help and must be missing from that of
  // check.
  EXPECT_NE(Run({"help", "run"}).out.find("\n  3  cancelled"), std::string::npos);
  EXPECT_EQ(Run({"help", "check"}).out.find("\n  3  "), std::string::npos);
}

}  // namespace

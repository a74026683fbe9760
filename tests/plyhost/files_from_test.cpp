// run --files-from FILE (or - for standard input): one scene path a line, a trailing CR
// removed, blank lines skipped, nothing else trimmed; --null for NUL-separated lists. The
// command line's scenes come first, then each list's, in order; the list is read once,
// also for -j's workers.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Each table case writes its list to list.txt, hands it over by name or as standard input, and
// runs it with one job and with three. The manifest goes to standard output, where the test looks
// for the inputs in the expected order and counts the lines to rule out extra ones. A separate
// test covers the order of two lists and the exact refusals of bad ones.
struct ListCase {
  const char* name;
  // A std::string, not a C string, since some lists hold NUL bytes.
  std::string list;
  std::vector<std::string> args;  // after "run", before the pass
  bool fromStandardInput;
  std::vector<std::string> inputs;  // the manifest's inputs, in order
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class FilesFromTest : public PlyhostTest, public testing::WithParamInterface<ListCase> {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(NativePath(PathOf("out")));
    // The name " c.json" starts with a space and no "c.json" exists, so a reader that trimmed the
    // line would find no scene.
    for (const char* name : {"a.json", "b.json", " c.json", "d.json"}) CopyExample("robot.json", name);
  }
};

TEST_P(FilesFromTest, RunsTheListedScenesInOrder) {
  const ListCase& c = GetParam();
  WriteFile("list.txt", c.list);
  for (const char* jobs : {"1", "3"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> args = {"run"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The second round meets the outputs of the first in out/, hence --force.
    args.insert(args.end(), {"--files-from", c.fromStandardInput ? "-" : "list.txt", "--pass",
                             "dof", "--out-dir", "out", "--force", "--manifest", "-", "-j", jobs});
    RunSetup setup;
    if (c.fromStandardInput) setup.standardInput = PathOf("list.txt");
    const RunResult run = Run(args, setup);
    ASSERT_EQ(run.status, 0) << run.err;
    size_t at = 0;
    for (const std::string& input : c.inputs) {
      // The opening quote is part of the text searched for, so "c.json" would not pass for "
      // c.json".
      const std::string item = "{\"input\": \"" + input + "\", \"pass\": \"dof\", \"status\": \"written\"";
      const size_t found = run.out.find(item, at);
      ASSERT_NE(found, std::string::npos) << input << " in\n" << run.out;
      // The next search starts at this match, not after it, so a case's inputs must differ from
      // one another.
      at = found;
    }
    // One line for each input and two more: two inputs give four line breaks. A blank line taken
    // as a scene would raise the count.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(c.inputs.size()) + 2)
        << run.out;
  }
}

// The lists with NULs give their length, as the constructor would otherwise stop at the first NUL:
// 6 + 2 + 6 + 1 = 15 for Null, 6 + 1 + 7 = 14 for the next.
INSTANTIATE_TEST_SUITE_P(
    Table, FilesFromTest,
    testing::Values(
        ListCase{"Lines", "a.json\nb.json\n", {}, false, {"a.json", "b.json"}},
        ListCase{"NoFinalLineBreak", "a.json\nb.json", {}, false, {"a.json", "b.json"}},
        ListCase{"CrLfAndBlankLines", "a.json\r\n\r\n\nb.json\r\n", {}, false, {"a.json", "b.json"}},
        ListCase{"SpacesKept", " c.json\n", {}, false, {" c.json"}},
        ListCase{"AfterTheCommandLine", "a.json\n", {"d.json"}, false, {"d.json", "a.json"}},
        ListCase{"Null", std::string("a.json\0\0b.json\0", 15), {"--null"}, false,
                 {"a.json", "b.json"}},
        ListCase{"NullKeepsLineBreaks", std::string("a.json\0 c.json", 14), {"--null"}, false,
                 {"a.json", " c.json"}},
        ListCase{"StandardInput", "b.json\na.json\n", {}, true, {"b.json", "a.json"}}),
    [](const testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

TEST_F(PlyhostTest, FilesFromTwoListsAndBadLists) {
  CopyExample("robot.json", "a.json");
  CopyExample("robot.json", "b.json");
  WriteFile("one.txt", "a.json\n");
  WriteFile("two.txt", "b.json\n");
  // Two lines, both blank once the CR is removed, so the list is readable but names nothing.
  WriteFile("empty.txt", "\n\r\n");
  // The NUL is in the second line, which is why the error below says zero.txt:2.
  WriteFile("zero.txt", std::string("a.json\nb\0.json\n", 15));
  // two.txt is named first, so b must come before a; sorting the scenes or the lists by name would
  // fail.
  const RunResult two = Run({"run", "--files-from", "two.txt", "--files-from", "one.txt",
                             "--pass", "dof", "--dry-run"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_LT(two.err.find("\"b_Dof.json\""), two.err.find("\"a_Dof.json\"")) << two.err;

  const RunResult empty = Run({"run", "--files-from", "empty.txt", "--pass", "dof"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "plyhost: run: the --files-from lists name no scene\n");
  const RunResult nul = Run({"run", "--files-from", "zero.txt", "--pass", "dof"});
  EXPECT_EQ(nul.status, 2);
  EXPECT_EQ(nul.err, "plyhost: zero.txt:2: a NUL byte in a path (--null reads NUL-separated lists)\n");
  const RunResult missing = Run({"run", "--files-from", "none.txt", "--pass", "dof"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("plyhost: none.txt: cannot read the list of scenes (--files-from): ", 0),
            0u)
      << missing.err;
  // Neither the dry run nor the three refusals added a file.
  EXPECT_EQ(Files(), (std::set<std::string>{"a.json", "b.json", "one.txt", "two.txt", "empty.txt",
                                            "zero.txt"}));
}

}  // namespace
}  // namespace plyhost_test

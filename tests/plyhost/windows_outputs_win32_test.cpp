// What only Windows has, in place of the POSIX-by-nature cases: an output with the
// read-only attribute, an output another process holds open without sharing it, a path
// written with backslashes, the temporary files of killed runs swept unless a running
// save holds their lock (LockFileEx, where POSIX takes flock), names Windows takes for one
// file (case, trailing dots and spaces) and device names, both refused before anything is
// read. The signal cases have no counterpart and are skipped with their reason.
#include <windows.h>

#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "plyhost/temporary_file.h"
#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

constexpr const char* kScene = R"({"format": "plyforge-scene", "version": 1,
  "chor": {"name": "Scene", "children": [{"type": "model", "name": "Arm"}]}})";

class WindowsOutputTest : public PlyhostTest {
 protected:
  // An out.json with known text is there from the start, so a test can tell a replaced file from
  // one left alone.
  void SetUp() override {
    WriteFile("scene.json", kScene);
    WriteFile("out.json", "old");
  }
  // The W functions need UTF-16 text. The string is returned by value, so a c_str() taken from it
  // is good just until the end of the call it is passed to.
  std::wstring WidePath(const std::string& name) const { return NativePath(PathOf(name)).wstring(); }
};

TEST_F(WindowsOutputTest, ReadOnlyOutputIsNotReplacedEvenWithForce) {
  // --force allows an existing file to be replaced, but it does not override the attribute.
  ASSERT_NE(SetFileAttributesW(WidePath("out.json").c_str(), FILE_ATTRIBUTE_READONLY), 0);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  // Cleared before the checks, so that the file can be deleted afterwards whatever they find;
  // DeleteFileW refuses a read-only file.
  SetFileAttributesW(WidePath("out.json").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write out.json: Permission denied\n");
  EXPECT_EQ(ReadFile("out.json"), "old");
  // The exact set of names shows that the failed save took its temporary file away again.
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

TEST_F(WindowsOutputTest, OutputHeldOpenByAnotherProcessIsNotReplaced) {
  // This test process holds it, sharing reading only: no rename over it.
  HANDLE held = CreateFileW(WidePath("out.json").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  // The handle has to stay open for the whole run, as closing it earlier would let the rename
  // through. It is closed ahead of the checks, so a failing one cannot leave the file held.
  CloseHandle(held);
  EXPECT_EQ(run.status, 1);
  // Only the start of the message is compared; the reason after the colon is left open.
  EXPECT_EQ(run.err.rfind("plyhost: cannot write out.json: ", 0), 0u) << run.err;
  EXPECT_EQ(ReadFile("out.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

TEST_F(WindowsOutputTest, BackslashesSeparateFoldersAndTheInputIsFoundThroughThem) {
  std::filesystem::create_directory(NativePath(PathOf("sub")));
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "sub\\out.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The message quotes the name and doubles its backslash: four in this literal are two in the
  // output, for the one in the path.
  EXPECT_NE(run.err.find("wrote \"sub\\\\out.json\""), std::string::npos) << run.err;
  // Opening the result with a forward slash proves that sub was taken as a folder and not as part
  // of a file name.
  EXPECT_EQ(NameOf(*Load("sub/out.json")->Chor()), "Scene_Shadow");

  // The path goes into sub and back out, so it names the input without looking like it. A
  // comparison of the two texts would miss this, and --force would then replace the scene.
  const RunResult same = Run({"run", "scene.json", "--pass", "shadow", "-o", ".\\sub\\..\\scene.json",
                              "--force"});
  EXPECT_EQ(same.status, 2);
  EXPECT_EQ(same.err, "plyhost: output .\\sub\\..\\scene.json is the input file, which is never "
                      "replaced\n");
}

TEST_F(WindowsOutputTest, SaveRemovesAbandonedTemporaryFilesButNotLockedOnes) {
  // Both files have a generated name and the start of a scene as content, so the lock is the one
  // thing that separates the file that goes from the file that stays.
  const std::string abandoned = plyhost::RandomTemporaryFileName();
  const std::string inUseName = plyhost::RandomTemporaryFileName();
  WriteFile(abandoned, R"({"format": "plyforge-scene", "version": 1)");
  WriteFile(inUseName, R"({"format": "plyforge-scene", "version": 1, "chor")");
  // Too short to be a generated name, so it stays without any lock.
  WriteFile(".plyhost-short", "not one of them");
  // Shares reading, writing and deleting, so that the lock, and not the sharing mode, is what
  // keeps the sweep from removing the file.
  HANDLE inUse = CreateFileW(WidePath(inUseName).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
  // Zeroed, it makes the lock start at offset 0; the lock covers one byte.
  OVERLAPPED at{};
  ASSERT_NE(LockFileEx(inUse, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at), 0);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "new.json"});
  // Closing the handle releases the lock, so this must come after the run.
  CloseHandle(inUse);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json", "new.json", inUseName,
                                            ".plyhost-short"}));
}

// Refused before any scene is read (the scene here is no scene at all), nothing written.
struct WindowsName {
  const char* name;
  std::vector<std::string> args;  // after "run"
  // The expected message without its line end, which the test adds. It is a bare pointer, so the
  // text must outlive the tests: either a literal or a string kept by DeviceCase.
  const char* line;
};

void PrintTo(const WindowsName& c, std::ostream* os) { *os << c.name; }

class WindowsNameTest : public PlyhostTest, public testing::WithParamInterface<WindowsName> {
 protected:
  void SetUp() override {
    // This text would fail to parse with another message, so the exact error the test expects
    // shows that the names were checked first.
    WriteFile("scene.json", "not a scene, never read");
    std::filesystem::create_directory(NativePath(PathOf("d1")));
    std::filesystem::create_directory(NativePath(PathOf("d2")));
    std::filesystem::create_directory(NativePath(PathOf("out")));
    // The two names differ in case alone, so they need separate folders here; their outputs
    // collide once both go to out.
    WriteFile("d1/Robot.json", "not a scene either");
    WriteFile("d2/robot.json", "nor this");
  }
};

TEST_P(WindowsNameTest, IsRefusedBeforeAnythingIsRead) {
  std::vector<std::string> args = {"run"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  // Taken before the run and compared after it, so that any new or removed file is noticed.
  const std::set<std::string> before = Files();
  const RunResult run = Run(args);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(ReadFile("scene.json"), "not a scene, never read");
}

// Names count as equal when they differ only in case or in dots and spaces at the end: "M.json . "
// loses a space, a dot and a space, and M.json then equals m.json. Messages put a name that ends
// in a space in quotes, so that the space can be seen. The rows with --force show that it does not
// lift the refusal.
INSTANTIATE_TEST_SUITE_P(
    OneFile, WindowsNameTest,
    testing::Values(
        WindowsName{"ReportInAnotherCase",
                    {"scene.json", "--pass", "shadow", "-o", "x.json", "--report", "X.JSON", "--force"},
                    "plyhost: outputs x.json and X.JSON name one file on Windows"},
        WindowsName{"ScenesOfOneNameInOneOutDir",
                    {"d1/Robot.json", "d2/robot.json", "--pass", "shadow", "--out-dir", "out"},
                    "plyhost: outputs out/Robot_Shadow.json and out/robot_Shadow.json name one "
                    "file on Windows"},
        WindowsName{"ManifestWithATrailingDot",
                    {"scene.json", "--pass", "dof", "-o", "out/m.json", "--manifest", "out/m.json."},
                    "plyhost: outputs out/m.json and out/m.json. name one file on Windows"},
        WindowsName{"ReportWithTrailingSpacesAndDots",
                    {"scene.json", "--pass", "dof", "-o", "m.json", "--report", "M.json . "},
                    "plyhost: outputs m.json and \"M.json . \" name one file on Windows"},
        WindowsName{"InputInAnotherCase",
                    {"scene.json", "--pass", "dof", "-o", "SCENE.JSON", "--force"},
                    "plyhost: output SCENE.JSON is the input file, which is never replaced"},
        WindowsName{"InputWithATrailingDot",
                    {"scene.json", "--pass", "dof", "-o", "scene.json.", "--force"},
                    "plyhost: output scene.json. is the input file, which is never replaced"},
        WindowsName{"InputWithATrailingSpace",
                    {"scene.json", "--pass", "dof", "-o", "scene.json ", "--force"},
                    "plyhost: output \"scene.json \" is the input file, which is never replaced"},
        WindowsName{"ReportOverTheInput",
                    {"scene.json", "--pass", "dof", "-o", "o.json", "--report", "Scene.Json", "--force"},
                    "plyhost: output Scene.Json is the input file, which is never replaced"}),
    [](const testing::TestParamInfo<WindowsName>& param) { return std::string(param.param.name); });

// Every reserved name, any case, any extension, trailing dots or spaces, as any output.
WindowsName DeviceCase(const char* name, std::vector<std::string> args, const std::string& shown) {
  // A deque does not move its elements on push_back, so the pointers given out earlier stay good.
  // A vector would move the strings when it grows, and the characters of a short string can lie
  // inside the string object itself.
  static std::deque<std::string> lines;  // the table's texts, kept in place while the tests run
  lines.push_back("plyhost: output " + shown + " is a device name on Windows");
  // The arguments shared by all rows come first, so a row gives just its outputs. The shown text
  // is passed separately because the message may quote the name, as it does for "PRN  ".
  std::vector<std::string> all = {"scene.json", "--pass", "shadow"};
  all.insert(all.end(), args.begin(), args.end());
  return WindowsName{name, all, lines.back().c_str()};
}

// The part before the first dot decides, so nul.tar.gz is refused like nul; spaces before the
// extension and a folder in front change nothing. The bytes C2 B9, C2 B2 and C2 B3 are the
// superscript digits one, two and three in UTF-8, which count as port numbers too. The last two
// rows keep -o harmless, so the refusal must come from the report or the manifest.
INSTANTIATE_TEST_SUITE_P(
    Device, WindowsNameTest,
    testing::Values(DeviceCase("Con", {"-o", "CON"}, "CON"),
                    DeviceCase("PrnLowerCaseWithExtension", {"-o", "prn.json"}, "prn.json"),
                    DeviceCase("Aux", {"-o", "Aux"}, "Aux"),
                    DeviceCase("NulTwoExtensions", {"-o", "nul.tar.gz"}, "nul.tar.gz"),
                    DeviceCase("Com0", {"-o", "com0"}, "com0"),
                    DeviceCase("Com9", {"-o", "COM9.json"}, "COM9.json"),
                    DeviceCase("Lpt1", {"-o", "LPT1"}, "LPT1"),
                    DeviceCase("Lpt0", {"-o", "lpt0.txt"}, "lpt0.txt"),
                    DeviceCase("ComSuperscriptOne", {"-o", "COM\xC2\xB9"}, "COM\xC2\xB9"),
                    DeviceCase("LptSuperscriptTwo", {"-o", "lpt\xC2\xB2.json"}, "lpt\xC2\xB2.json"),
                    DeviceCase("ComSuperscriptThree", {"-o", "Com\xC2\xB3.log"}, "Com\xC2\xB3.log"),
                    DeviceCase("ConIn", {"-o", "CONIN$"}, "CONIN$"),
                    DeviceCase("ConOutWithExtension", {"-o", "conout$.json"}, "conout$.json"),
                    DeviceCase("TrailingDot", {"-o", "CON."}, "CON."),
                    DeviceCase("TrailingSpaces", {"-o", "PRN  "}, "\"PRN  \""),
                    DeviceCase("SpaceBeforeTheExtension", {"-o", "aux .json"}, "aux .json"),
                    DeviceCase("InAFolder", {"-o", "out/Lpt5.json"}, "out/Lpt5.json"),
                    DeviceCase("Report", {"-o", "o.json", "--report", "nul"}, "nul"),
                    DeviceCase("Manifest", {"-o", "o.json", "--manifest", "com3.json"}, "com3.json")),
    [](const testing::TestParamInfo<WindowsName>& param) { return std::string(param.param.name); });

// Not device names: longer or shorter stems, and the port names' other digits.
TEST_F(WindowsOutputTest, NamesThatOnlyLookLikeDevicesAreFiles) {
  // COM10 has two digits and LPT has none, while x.con has the device name only as its extension.
  // The bytes C2 B4 are an acute accent, the character right after superscript three, so they test
  // the edge of that range.
  for (const char* name : {"CONSOLE.json", "co.json", "COM10.json", "LPT.json", "nul_x.json",
                           "x.con", "COM\xC2\xB4.json"}) {
    const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", name});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    // Status 0 is not enough, since writing to a device can succeed as well; a regular file of
    // that name must exist.
    EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(PathOf(name)))) << name;
  }
}

// Uses no fixture, as nothing is run; the case appears in the results as skipped, with the text as
// its reason.
TEST(PosixByNature, SignalsDuringASave) {
  GTEST_SKIP() << "POSIX by nature (SIGINT, SIGTERM, SIGHUP during a save): not on Windows; "
                  "plyhost.exe removes its temporary file on Ctrl+C, Ctrl+Break and console close";
}

}  // namespace
}  // namespace plyhost_test

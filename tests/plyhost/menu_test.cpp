// plyhost menu, and loading the module as the application does: all three exports
// looked up before any is called, the module found beside plyhost by default.
#include <gtest/gtest.h>

#include <filesystem>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Drives the menu and run commands with good, translated, incomplete and unloadable modules. Good
// modules must give the command's number, a tab and its text; bad ones must give status 1 and one
// line on standard error. The failing modules go through both commands, since each has to load the
// module first. Where run is refused, the folder listing shows that no output was made.
constexpr const char* kScene =
    R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S"}})";

TEST_F(PlyhostTest, MenuListsTheModulesOneCommand) {
  const RunResult run = Run({"menu", "--module", Module()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\tPlyforge\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(PlyhostTest, DefaultModuleIsTheOneBesidePlyhost) {
  // The next run proves the default only if the built module really lies in plyhost's folder, so
  // that is asserted first.
  ASSERT_EQ(std::filesystem::path(Module()).parent_path(),
            std::filesystem::path(TestPaths().plyhost).parent_path());
  const RunResult run = Run({"menu"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\tPlyforge\n");
}

TEST_F(PlyhostTest, MenuTextComesFromALanguageModuleBesideTheModule) {
  // The language module is looked for beside the loaded module, so a copy in the test folder picks
  // up plyforge.lng without touching the build's folder.
  std::filesystem::copy_file(Module(), PathOf("plyforge.hxt"));
  CopyExample("plyforge.lng");
  const RunResult run = Run({"menu", "--module", "plyforge.hxt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\tPlyforge-Renderdurchgang\n");
}

TEST_F(PlyhostTest, ModuleLackingAnExportIsRefusedBeforeAnyCall) {
  WriteFile("scene.json", kScene);
  const std::string module = TestPaths().lackingExportModule;
  // Both commands are held to this same line. Had either called an export, the module's abort
  // would have ended the run without it.
  const std::string line = "plyhost: the module " + module + " lacks the export HxtOnCommand\n";
  const RunResult menu = Run({"menu", "--module", module});
  EXPECT_EQ(menu.status, 1);
  EXPECT_EQ(menu.err, line);
  EXPECT_EQ(menu.out, "");
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "--module", module});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, line);
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

TEST_F(PlyhostTest, MissingModuleIsOneLineAndStatus1) {
  WriteFile("scene.json", kScene);
  for (const auto& args : {std::vector<std::string>{"menu", "--module", "none.hxt"},
                           std::vector<std::string>{"run", "scene.json", "--pass", "shadow",
                                                    "--module", "none.hxt"}}) {
    const RunResult run = Run(args);
    EXPECT_EQ(run.status, 1);
    // Only the start is fixed, because the reason after the colon comes from the system's loader
    // and differs between platforms.
    EXPECT_EQ(run.err.rfind("plyhost: cannot load the module none.hxt: ", 0), 0u) << run.err;
    // The first newline must also be the last character, which makes the message exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

// The system's loader would wait for ever for a FIFO's writer: anything but a regular
// file is refused before it is opened as code.
TEST_F(PlyhostTest, ModuleThatIsNoRegularFileIsRefusedAtOnce) {
  WriteFile("scene.json", kScene);
  std::filesystem::create_directory(NativePath(PathOf("folder.hxt")));
  std::vector<std::string> modules = {"folder.hxt"};
  // A FIFO is made only for a POSIX program; elsewhere the folder is the one case, and the
  // expected listing at the end differs to match.
  if (kPosixProgram) {
    ASSERT_EQ(MakeFifo(PathOf("fifo.hxt")), 0);
    modules.push_back("fifo.hxt");
  }
  RunSetup limited;
  // Turns a run that blocks on the FIFO into a failure after 20 seconds instead of a test that
  // hangs.
  limited.timeLimitSeconds = 20;
  for (const std::string& module : modules) {
    for (const auto& args : {std::vector<std::string>{"menu", "--module", module},
                             std::vector<std::string>{"run", "scene.json", "--pass", "shadow",
                                                      "--module", module}}) {
      const RunResult run = Run(args, limited);
      EXPECT_EQ(run.status, 1) << module;
      EXPECT_EQ(run.err, "plyhost: cannot load the module " + module + ": not a regular file\n");
    }
  }
  EXPECT_EQ(Files(), (kPosixProgram ? std::set<std::string>{"scene.json", "folder.hxt", "fifo.hxt"}
                                    : std::set<std::string>{"scene.json", "folder.hxt"}));
}

}  // namespace
}  // namespace plyhost_test

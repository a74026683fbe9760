// plyhost.exe gui: the Win32 host window driven live with window messages from this
// process, as a person's menu choices and clicks arrive (an X display under wine:
// scripts/test-windows runs the tests on Xvfb). Each fixed pass chosen from the Plug-ins
// menu, answered in the module's dialogs (owned by the host window) and saved through the
// common Save As dialog gives the bytes `plyhost run --pass KIND` writes; undo gives the
// bytes of the scene as opened; a cancelled command leaves the scene unchanged.
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "host_driver.h"
#include "plyhost/window_win32/host_window_ids.h"
#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

namespace ids = plyhost::win32_host;
using host_driver::Handle;

constexpr int kOk = 1;
constexpr const char* kRobotTitle = "robot.json \u2014 Robot";

class GuiWindowTest : public PlyhostTest {
 protected:
  ~GuiWindowTest() override {
    if (window_ != nullptr && IsWindow(static_cast<HWND>(window_))) host_driver::Close(window_);
    if (running_.process != -1) Finish(running_);
  }

  // plyhost.exe gui with args started, its window found.
  Handle StartGui(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"gui"};
    words.insert(words.end(), args.begin(), args.end());
    RunSetup setup = WithEnvironment("XDG_CONFIG_HOME=" + Folder() + "/config");
    setup.timeLimitSeconds = 120;
    running_ = Start(words, setup);
    window_ = host_driver::WaitForHostWindow(GetProcessId(reinterpret_cast<HANDLE>(running_.process)));
    return window_;
  }

  // Plug-ins > Plyforge, the pass's radio button and OK in dialog 2002.
  void RunFixedPass(int radio) {
    host_driver::Choose(window_, ids::kCommandFirst);
    Handle dialog = host_driver::WaitForDialogOwnedBy(window_);
    ASSERT_NE(dialog, nullptr) << "dialog 2002 did not show over the host window";
    host_driver::Click(dialog, radio);
    host_driver::Click(dialog, kOk);
    ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  }

  // File > Save As, the name typed into the common dialog.
  void SaveAs(const std::string& name) {
    host_driver::Choose(window_, ids::kSaveAs);
    Handle chooser = host_driver::WaitForDialogOwnedBy(window_);
    ASSERT_NE(chooser, nullptr) << "the Save As dialog did not show";
    host_driver::AnswerFileDialog(chooser, PathOf(name));
    ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  }

  // Closes the window; the program ends with status 0, asking nothing.
  void Quit() {
    host_driver::Close(window_);
    const RunResult ended = Finish(running_);
    running_ = Running{};
    window_ = nullptr;
    EXPECT_EQ(ended.status, 0) << ended.err;
  }

  Running running_;
  Handle window_ = nullptr;
};

struct FixedPass {
  const char* kind;
  int radio;
  const char* suffix;  // the pass's, on the choreography's name
};

void PrintTo(const FixedPass& pass, std::ostream* os) { *os << pass.kind; }

class GuiFixedPassTest : public GuiWindowTest, public testing::WithParamInterface<FixedPass> {};

TEST_P(GuiFixedPassTest, SavesTheBytesOfRun) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle)) << host_driver::Title(window_);
  RunFixedPass(GetParam().radio);
  // Changed and renamed: the title says so once the command has returned.
  EXPECT_TRUE(host_driver::WaitForTitle(window_, std::string("*") + kRobotTitle + GetParam().suffix))
      << host_driver::Title(window_);
  SaveAs("gui.json");
  Quit();
  const RunResult run = Run({"run", "robot.json", "--pass", GetParam().kind, "-o", "run.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile("gui.json"), ReadFile("run.json"));
}

INSTANTIATE_TEST_SUITE_P(Passes, GuiFixedPassTest,
                         testing::Values(FixedPass{"diffuse", 2000, "_DiffuseShading"},
                                         FixedPass{"specularity", 2001, "_Specularity"},
                                         FixedPass{"shadow", 2002, "_Shadow"}, FixedPass{"dof", 2003, "_Dof"}),
                         [](const testing::TestParamInfo<FixedPass>& param) { return std::string(param.param.kind); });

TEST_F(GuiWindowTest, OpenDialogThenShadowPass) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({}), nullptr) << "no host window showed";
  host_driver::Choose(window_, ids::kOpen);
  Handle chooser = host_driver::WaitForDialogOwnedBy(window_);
  ASSERT_NE(chooser, nullptr) << "the Open dialog did not show";
  host_driver::AnswerFileDialog(chooser, PathOf("robot.json"));
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle)) << host_driver::Title(window_);
  RunFixedPass(2002);
  SaveAs("gui.json");
  Quit();
  ASSERT_EQ(Run({"run", "robot.json", "--pass", "shadow", "-o", "run.json"}).status, 0);
  EXPECT_EQ(ReadFile("gui.json"), ReadFile("run.json"));
}

TEST_F(GuiWindowTest, UndoGivesTheSceneAsOpened) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle));
  SaveAs("opened.json");
  RunFixedPass(2002);
  ASSERT_TRUE(host_driver::WaitForTitle(window_, "*opened.json \u2014 Robot_Shadow")) << host_driver::Title(window_);
  host_driver::Choose(window_, ids::kUndo);
  ASSERT_TRUE(host_driver::WaitForTitle(window_, "opened.json \u2014 Robot")) << host_driver::Title(window_);
  SaveAs("undone.json");
  Quit();
  EXPECT_EQ(ReadFile("undone.json"), ReadFile("opened.json"));
}

struct Redraws {
  uintptr_t tree = 0;
  uintptr_t properties = 0;
  friend bool operator==(const Redraws&, const Redraws&) = default;
};

Redraws RedrawsOf(Handle window) {
  return {reinterpret_cast<uintptr_t>(GetPropW(static_cast<HWND>(window), ids::kTreeRedrawsProperty)),
          reinterpret_cast<uintptr_t>(GetPropW(static_cast<HWND>(window), ids::kPropertyRedrawsProperty))};
}

// A pass asks for both views once (RefreshAllTrees, UpdateAllViews): each is drawn once
// more; a cancelled command asks for neither: neither is drawn.
TEST_F(GuiWindowTest, ViewsRedrawnWhenTheModuleAsks) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle));
  const Redraws opened = RedrawsOf(window_);
  EXPECT_GT(opened.tree, 0u);
  host_driver::Choose(window_, ids::kCommandFirst);
  Handle dialog = host_driver::WaitForDialogOwnedBy(window_);
  ASSERT_NE(dialog, nullptr);
  host_driver::PressEscape(dialog);
  ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  EXPECT_EQ(RedrawsOf(window_), opened);
  RunFixedPass(2002);
  ASSERT_TRUE(host_driver::WaitForTitle(window_, std::string("*") + kRobotTitle + "_Shadow"));
  const Redraws passed = RedrawsOf(window_);
  EXPECT_EQ(passed.tree, opened.tree + 1);
  EXPECT_EQ(passed.properties, opened.properties + 1);
  SaveAs("gui.json");
  Quit();
}

TEST_F(GuiWindowTest, CancelledCommandChangesNothing) {
  CopyExample("robot.json");
  const std::string before = ReadFile("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle));
  host_driver::Choose(window_, ids::kCommandFirst);
  Handle dialog = host_driver::WaitForDialogOwnedBy(window_);
  ASSERT_NE(dialog, nullptr);
  host_driver::Click(dialog, 2002);
  host_driver::PressEscape(dialog);
  ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  EXPECT_EQ(host_driver::Title(window_), kRobotTitle);
  // Unchanged: the window closes without asking to save (Quit waits for the end), and the
  // file is as it was.
  Quit();
  EXPECT_EQ(ReadFile("robot.json"), before);
}

// In dialog 2002 the arrow keys move through the pass kinds and check the one they land
// on (automatic radio buttons); Enter is OK. Typed keys go to the active window, so CTest
// runs these tests alone (tests/plyhost/CMakeLists.txt), with no other test's window about.
class GuiKeysTest : public GuiWindowTest {};

TEST_F(GuiKeysTest, ArrowKeysChooseThePass) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle));
  host_driver::Choose(window_, ids::kCommandFirst);
  ASSERT_NE(host_driver::WaitForDialogOwnedBy(window_), nullptr);
  host_driver::TypeKeys({VK_DOWN, VK_DOWN, VK_RETURN});
  ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  EXPECT_TRUE(host_driver::WaitForTitle(window_, std::string("*") + kRobotTitle + "_Shadow"))
      << host_driver::Title(window_);
  SaveAs("gui.json");
  Quit();
}

RECT PlaceOf(Handle dialog, int id) {
  RECT place{};
  GetWindowRect(GetDlgItem(static_cast<HWND>(dialog), id), &place);
  return place;
}

// The About dialog's author, "Plyforge developers", is wider than its template place: it
// is shown whole, the buttons right of it moved aside and the dialog widened.
TEST_F(GuiWindowTest, AboutShowsTheWholeAuthor) {
  CopyExample("robot.json");
  ASSERT_NE(StartGui({"robot.json"}), nullptr) << "no host window showed";
  ASSERT_TRUE(host_driver::WaitForTitle(window_, kRobotTitle));
  host_driver::Choose(window_, ids::kCommandFirst);
  Handle passes = host_driver::WaitForDialogOwnedBy(window_);
  ASSERT_NE(passes, nullptr);
  host_driver::Click(passes, 2006);
  Handle about = host_driver::WaitForDialogOwnedBy(passes);
  ASSERT_NE(about, nullptr) << "the About dialog did not show over dialog 2002";
  const RECT name = PlaceOf(about, 3013);     // "plyforge.hxt", which fits
  const RECT author = PlaceOf(about, 3015);   // "Plyforge developers"
  const RECT email = PlaceOf(about, 3018);    // the button in the author's row
  RECT inside{};
  GetWindowRect(static_cast<HWND>(about), &inside);
  EXPECT_GT(author.right - author.left, name.right - name.left);
  EXPECT_LE(author.right, email.left);
  EXPECT_LE(email.right, inside.right);
  host_driver::Click(about, kOk);
  ASSERT_NE(host_driver::WaitForDialogOwnedBy(window_), nullptr);
  host_driver::PressEscape(passes);
  ASSERT_TRUE(host_driver::WaitUntilIdle(window_));
  Quit();
}

}  // namespace
}  // namespace plyhost_test

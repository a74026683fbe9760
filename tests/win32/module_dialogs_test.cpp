// The built module's dialogs shown through the Win32 backend and driven by dialog
// scripts on the live controls: every script ends as it does on the headless backend,
// with the same command result, the same scene written and the same failure, if any.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "host/plugin_contract.h"
#include "minihost/host_faults.h"
#include "minihost/scene.h"
#include "scenefile/scene_file.h"
#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/ui_backend.h"
#include "ui/win32/win32_backend.h"
#include "ui/wnd.h"
#include "base/library.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What one run of the command left behind.
struct Outcome {
  int result = -1;
  std::string scene;    // the scene as saved afterwards
  std::string failure;  // the script's failure, empty when it ran through
  size_t messages = 0;
};

template <class Backend>
Outcome RunCommand(HxtOnCommandFunction onCommand, const std::string& script) {
  auto scene = scenefile::LoadScene(ReadFile(PLYFORGE_EXAMPLES_DIR "/robot.json"));
  Backend backend(ParseDialogScript(script));
  CWnd mainWindow;
  minihost::SetMainApplicationWnd(&mainWindow);
  SetUiBackend(&backend);
  Outcome outcome;
  outcome.result = onCommand(scene->Chor(), 0);
  SetUiBackend(nullptr);
  minihost::SetMainApplicationWnd(nullptr);
  if (const auto& failure = backend.Finish()) outcome.failure = FormatScriptFailure("script", *failure);
  outcome.scene = scenefile::SaveSceneText(*scene);
  return outcome;
}

struct ScriptCase {
  const char* name;
  const char* script;
  int result;
  bool fails;
};

void PrintTo(const ScriptCase& scriptCase, std::ostream* out) { *out << scriptCase.name; }

// The example script, each fixed pass, Cancel, a typed value out of range (a message box),
// a value typed into a digits-only field, list selections, the keyboard, and failures.
const ScriptCase kCases[] = {
    {"ExampleFirstModelRed", nullptr, 1, false},
    {"ShadowPass", "expect-dialog 2002\nclick 2002\nexpect-checked 2002 1\nexpect-checked 2000 0\nclick 1\n", 1, false},
    {"DepthOfFieldByEnter", "click 2003\nkey enter\n", 1, false},
    {"CancelButton", "click 2\n", 0, false},
    {"EscapeKey", "key escape\n", 0, false},
    {"SystemMenuClose", "close\n", 0, false},
    {"AboutThenPass", "click 2006\nexpect-dialog 2023\nclick 1\nexpect-dialog 2002\nclick 2000\nclick 1\n", 1, false},
    {"UserPassTypedValues",
     "click 2004\nclick 1\nexpect-dialog 2003\nexpect-enabled 2013 0\nclick 2008\nexpect-enabled 2013 1\n"
     "type 2013 4x2\nexpect-text 2013 42\nclick 2002\nselect-all\ndeselect-all\nselect-index 1\nclick 1\n",
     1, false},
    {"UserPassValueOutOfRange",
     "click 2004\nclick 1\nclick 2008\ntype 2013 5000\nclick 2001\nselect-all\nclick 1\nexpect-message\n"
     "type 2013 500\nclick 1\n",
     1, false},
    {"UserPassColourCancelled", "click 2004\nclick 1\nclick 2005\ncolor cancel\nclick 2006\nclick 2\n", 0, false},
    {"ListLinesChecked", "click 2004\nclick 1\nclick 2001\nexpect-line 0 Robot\nclick 2\n", 0, false},
    {"NoSuchControl", "click 9999\n", 0, true},
    {"DisabledEdit", "click 2004\nclick 1\ntype 2013 5\n", 0, true},
    {"WrongDialog", "expect-dialog 2003\n", 0, true},
    {"ScriptEndsWithDialogOpen", "click 2001\n", 0, true},
    {"ActionLeftOver", "click 2\nclick 1\n", 0, true},
};

class Win32ModuleDialogs : public ::testing::TestWithParam<ScriptCase> {
 protected:
  static void SetUpTestSuite() {
    minihost::SetLaunchPrintOnly(true);
    module_ = new base::Library(PLYFORGE_MODULE_FILE);
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static HxtOnCommandFunction OnCommand() {
    return reinterpret_cast<HxtOnCommandFunction>(module_->Symbol(kOnCommandName));
  }
  static base::Library* module_;
};

base::Library* Win32ModuleDialogs::module_ = nullptr;

TEST_P(Win32ModuleDialogs, EndAsOnTheHeadlessBackend) {
  ASSERT_TRUE(module_->Loaded()) << module_->Error();
  const ScriptCase& scriptCase = GetParam();
  std::string script = scriptCase.script != nullptr ? scriptCase.script
                                                    : ReadFile(PLYFORGE_EXAMPLES_DIR "/first_model_red.script");
  Outcome headless = RunCommand<HeadlessBackend>(OnCommand(), script);
  Outcome win32 = RunCommand<Win32Backend>(OnCommand(), script);
  EXPECT_EQ(headless.result, scriptCase.result) << headless.failure;
  EXPECT_EQ(!headless.failure.empty(), scriptCase.fails) << headless.failure;
  EXPECT_EQ(win32.result, headless.result);
  EXPECT_EQ(win32.failure, headless.failure);
  EXPECT_EQ(win32.scene, headless.scene);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Win32ModuleDialogs, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

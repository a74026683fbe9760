/*
 * Surrounds each command test with a started module and takes it down again. SetUp parses the
 * resources, clears the host's faults, counters and launches, starts the module and then opens the
 * state scope; TearDown unwinds in the opposite order. RunCommand installs a scripted backend for
 * a single command and reports a script that failed.
 */
#include "command_fixture.h"

#include "host/property.h"
#include "minihost/host_faults.h"
#include "scenefile/scene_file.h"
#include "ui/script/dialog_script.h"
#include "ui/ui_backend.h"
#include "resources/module_resources.h"

namespace plyforge::testing {

std::unique_ptr<minihost::Scene> LoadTestScene(std::string_view json) {
  return scenefile::LoadScene(json);
}

std::string SceneDocument(std::string_view chorFields) {
  return R"({"format": "plyforge-scene", "version": 1, "chor": {)" + std::string(chorFields) +
         "}}";
}

std::optional<std::string> ChorName(const HChor& chor) {
  const char* name = chor.GetName();
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> ChorFileName(const HChor& chor) {
  const char* fileName = chor.GetFileInfo()->GetFileName()->GetValue();
  if (fileName == nullptr) return std::nullopt;
  return std::string(fileName);
}

// The backend is installed by its address, so it has to stay where it is while dialogs may still
// open. The destructor clears the installed backend and restores no earlier one, so two instances
// must not overlap.
ScriptedDialogs::ScriptedDialogs(std::string_view script) : backend_(ParseDialogScript(script)) {
  SetUiBackend(&backend_);
}

ScriptedDialogs::~ScriptedDialogs() { SetUiBackend(nullptr); }

std::string ScriptedDialogs::Finish() {
  const auto& failure = backend_.Finish();
  return failure ? FormatScriptFailure("script", *failure) : std::string();
}

void CommandTest::SetUp() {
  ownResources_ = ResourceSet::Parse(ModuleResourceText());
  minihost::ResetFaults();
  minihost::Counters() = {};
  minihost::SetLaunchPrintOnly(true);
  minihost::ClearLaunches();
  minihost::SetMainApplicationWnd(&mainWindow_);
  // No instance: the start-up finds no language module beside a module file.
  StartModule(state_, app_, nullptr, &ownResources_);
  scope_ = std::make_unique<ModuleStateScope>(state_);
}

void CommandTest::TearDown() {
  // The scope was opened on state_, so it closes before the module on that state stops.
  scope_.reset();
  StopModule(state_);
  minihost::SetMainApplicationWnd(nullptr);
  minihost::ResetFaults();
}

int CommandTest::RunCommand(HChor* chor, std::string_view script) {
  ScriptedDialogs dialogs(script);
  const int result = App().RunPassCommand(chor);
  EXPECT_EQ(dialogs.Finish(), "");
  EXPECT_EQ(App().CurrentInventory(), nullptr);
  return result;
}

}  // namespace plyforge::testing

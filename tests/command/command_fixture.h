// What the command tests share: a module state holding the module's own resources with a
// PluginApp started on it, a host main window, the stand-in host's switches reset, and
// dialogs played headless from a script. Scenes are small JSON documents in the tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "command/plugin_app.h"
#include "minihost/scene.h"
#include "ui/script/headless_backend.h"
#include "ui/module_state.h"
#include "ui/resource_set.h"
#include "ui/wnd.h"

namespace plyforge::testing {

std::unique_ptr<minihost::Scene> LoadTestScene(std::string_view json);
// A scene document around one choreography object's fields ("\"name\": \"Scene\", ...").
std::string SceneDocument(std::string_view chorFields);

// The choreography's name and file name; nullopt for null.
std::optional<std::string> ChorName(const HChor& chor);
std::optional<std::string> ChorFileName(const HChor& chor);

// Plays a dialog script on the headless backend for as long as it lives.
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::string_view script);
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  HeadlessBackend& Backend() { return backend_; }
  // Finishes the script; the failure's message, or empty when it ran through.
  std::string Finish();

 private:
  HeadlessBackend backend_;
};

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  PluginApp& App() { return app_; }
  CWnd& MainWindow() { return mainWindow_; }
  ModuleState& State() { return state_; }

  // Runs the command on chor with the dialogs played from script; checks the script ran
  // through and returns the command's result.
  int RunCommand(HChor* chor, std::string_view script);

 private:
  ResourceSet ownResources_;
  ModuleState state_;
  PluginApp app_;
  CWnd mainWindow_;
  std::unique_ptr<ModuleStateScope> scope_;
};

}  // namespace plyforge::testing

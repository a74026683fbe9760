/*
 * Plays a text script against a modal dialog and returns what happened as plain values.
 * RunUserShading fills the inventory from the scene, sends the dialog through RunDialog and
 * RunModal, and writes shading back after OK alone. The backend is installed globally for the
 * modal loop and reset to null afterwards, so a run started inside another would leave the outer
 * one without a backend.
 */
#include "shading_fixture.h"

#include <gtest/gtest.h>

#include "minihost/host_faults.h"
#include "ui/script/dialog_script.h"
#include "ui/module_state.h"
#include "ui/ui_backend.h"
#include "tests/support/own_resources_state.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace usershading_test {

CWnd& MainWindow() {
  // Static, so the pointer RunModal leaves with the host stays valid between tests.
  static CWnd window("Host");
  return window;
}

int RunModal(CDialog& dialog, UiBackend& backend, HeadlessBackend& script) {
  ModuleStateScope moduleState(test_support::OwnResourcesState());
  minihost::SetMainApplicationWnd(&MainWindow());
  SetUiBackend(&backend);
  const int result = dialog.DoModal();
  SetUiBackend(nullptr);
  script.Finish();
  return result;
}

DialogRun RunDialog(CDialog& dialog, std::string_view script) {
  HeadlessBackend backend(ParseDialogScript(script));
  DialogRun run;
  // One object serves as both UI and script here; a forwarding backend needs two.
  run.result = RunModal(dialog, backend, backend);
  run.failure = backend.Failure();
  run.messages = backend.Messages();
  run.choosers = backend.ColorChoosers();
  return run;
}

DialogRun RunUserShading(const minihost::Scene& scene, plyforge::ShadingInventory& inventory,
                         std::string_view script) {
  plyforge::CollectSceneInventory(inventory, scene.Chor());
  plyforge::UserShadingDialog dialog(inventory);
  DialogRun run = RunDialog(dialog, script);
  if (run.result == IDOK) plyforge::ApplyUserShading(inventory, scene.Chor());
  return run;
}

std::string FailureText(const DialogRun& run) {
  return run.failure ? FormatScriptFailure("script", *run.failure) : std::string();
}

}  // namespace usershading_test

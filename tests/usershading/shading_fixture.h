// Small scenes and dialog runs for the user shading tests: the shared JSON scenes, lookups
// and value reads; dialog 2003 run modally from the module's own resources, owned by a
// test main window, its user actions given as a dialog script played by the headless
// backend.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/inventory.h"
#include "minihost/scene.h"
#include "ui/dialog.h"
#include "ui/script/headless_backend.h"
#include "tests/support/chor_scene.h"
#include "tests/support/property_values.h"

namespace usershading_test {

// The shared scene, lookup and value helpers read as this folder's own.
using namespace test_support;

// The window the host's dialogs and colour choosers belong to.
CWnd& MainWindow();

// Runs dialog modally with the module's resources current, the test main window as the
// host's and backend as the UI; then finishes the headless script.
int RunModal(CDialog& dialog, UiBackend& backend, HeadlessBackend& script);

struct DialogRun {
  int result = 0;
  std::optional<ScriptFailure> failure;
  std::vector<RaisedMessage> messages;
  std::vector<OpenedColorChooser> choosers;
};
// Plays script (dialog script lines) on dialog.
DialogRun RunDialog(CDialog& dialog, std::string_view script);

// Collects chor into inventory, runs dialog 2003 on it with script and, when it ends
// with OK, applies the user shading.
DialogRun RunUserShading(const minihost::Scene& scene, plyforge::ShadingInventory& inventory,
                         std::string_view script);

// "SCRIPT:LINE: message" of a failed run, empty when the script ran through.
std::string FailureText(const DialogRun& run);

}  // namespace usershading_test

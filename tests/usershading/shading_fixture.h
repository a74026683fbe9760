// Small scenes and dialog runs for the user shading tests: a choreography's children
// written as JSON and loaded through the stand-in host; dialog 2003 run modally from the
// module's own resources, owned by a test main window, its user actions given as a
// dialog script played by the headless backend.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/inventory.h"
#include "minihost/scene.h"
#include "platform/dialog.h"
#include "platform/headless_backend.h"

namespace usershading_test {

inline constexpr int32_t kTotalTime = 135000;

// `children` is the JSON array of the choreography's children.
std::unique_ptr<minihost::Scene> LoadChor(std::string_view children,
                                          int32_t totalTime = kTotalTime);

// The node or property with that full name (nodes: their name), or null.
HTreeObject* ByFullName(const minihost::Scene& scene, std::string_view fullName);

using Value = std::variant<double, ColorBuf>;
// The value at time 0, read through the host getter of the property's class.
Value ValueAt0(const HTreeObject& property);

struct Expect {
  std::string fullName;
  Value value;
};
// Adds a failure naming the property for every value that differs or is missing.
void ExpectValues(const minihost::Scene& scene, const std::vector<Expect>& expects);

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

inline constexpr ColorBuf kNewColor{0, 0, 0, 255};
inline constexpr ColorBuf kHostWhite{255, 255, 255, 255};

}  // namespace usershading_test

void PrintTo(const ColorBuf& color, std::ostream* out);

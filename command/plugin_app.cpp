/*
 * Drives one pass command from dialog to redraw: the user picks a kind, the matching builder edits
 * the choreography, its name gets that kind's suffix, and then the host redraws. The dialogs and
 * the user shading steps share one inventory, reached through inventory_, which is set only while
 * PreparePass runs. Cancelling either dialog ends the command before the renaming and the redraw.
 */
#include "command/plugin_app.h"

#include <memory>

#include "builders/diffuse_pass.h"
#include "builders/dof_pass.h"
#include "builders/shadow_pass.h"
#include "builders/highlight_pass.h"
#include "command/language_module.h"
#include "command/pass_kind_dialog.h"
#include "command/pass_kinds.h"
#include "host/app.h"
#include "ui/module_state.h"

namespace plyforge {
namespace {

// Makes an inventory the application's current one for one command and leaves the
// application with none on every way out of the command.
class CurrentInventoryScope {
 public:
  // Keeps a reference to the pointer variable itself, so the destructor resets the caller's
  // variable and not a copy.
  CurrentInventoryScope(ShadingInventory*& current, ShadingInventory& inventory)
      : current_(current) {
    current_ = &inventory;
  }
  ~CurrentInventoryScope() { current_ = nullptr; }
  CurrentInventoryScope(const CurrentInventoryScope&) = delete;
  CurrentInventoryScope& operator=(const CurrentInventoryScope&) = delete;

 private:
  ShadingInventory*& current_;
};

}  // namespace

PluginApp::PluginApp() = default;

bool PluginApp::InitInstance() {
  try {
    LoadLanguageModule(CurrentModuleState().instance);
  } catch (...) {
    // The language module is optional: whatever stops it, the module's own resources stay.
  }
  return CWinApp::InitInstance();
}

int PluginApp::ExitInstance() { return CWinApp::ExitInstance(); }

int PluginApp::RunPassCommand(HChor* chor) {
  if (PreparePass(chor) != 1) return 0;
  RedrawHost();
  return 1;
}

int PluginApp::PreparePass(HChor* chor) {
  auto inventory = std::make_unique<ShadingInventory>();
  // Declared after the inventory and so destroyed first: inventory_ is null again before the
  // memory it pointed to is freed.
  CurrentInventoryScope current(inventory_, *inventory);

  PassKindDialog passKindDialog(*inventory);
  if (passKindDialog.DoModal() != IDOK) return 0;

  const PassKind kind = inventory->passKind;
  switch (kind) {
    case kDiffuseShadingPass:
      BuildDiffuseShadingPass(chor);
      break;
    case kSpecularityPass:
      BuildSpecularityPass(chor);
      break;
    case kShadowPass:
      BuildShadowPass(chor);
      break;
    case kDepthOfFieldPass:
      BuildDepthOfFieldPass(chor);
      break;
    case kUserDefinedShadingPass:
      if (RunUserShadingSteps(chor) != 1) {
        FreeSceneInventory();
        return 0;
      }
      break;
    default:
      // The dialog leaves 0 to 4 after OK; anything else prepares nothing.
      return 0;
  }

  RenameChorForPass(chor, String(PassSuffix(kind)));
  // Works through inventory_, so it has to run while the scope object above is still alive.
  FreeSceneInventory();
  return 1;
}

void PluginApp::RedrawHost() {
  // Without a project only the view update is skipped; the trees are refreshed either way.
  if (HProject* project = GetHProject()) project->UpdateAllViews(1);
  RefreshAllTrees();
}

int PluginApp::BuildDiffuseShadingPass(HChor* chor) {
  // The qualifier selects the namespace function; unqualified, the name would find this member and
  // recurse without end.
  return plyforge::BuildDiffuseShadingPass(chor);
}

int PluginApp::BuildSpecularityPass(HChor* chor) { return plyforge::BuildSpecularityPass(chor); }

int PluginApp::BuildShadowPass(HChor* chor) { return plyforge::BuildShadowPass(chor); }

int PluginApp::BuildDepthOfFieldPass(HChor* chor) {
  return plyforge::BuildDepthOfFieldPass(chor);
}

}  // namespace plyforge

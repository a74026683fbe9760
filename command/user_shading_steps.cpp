// The user defined shading kind: collect the scene inventory, let the user choose in
// dialog 2003, then apply. These operations work on the running command's inventory.
#include "command/plugin_app.h"
#include "usershading/apply_user_shading.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace plyforge {

int PluginApp::CollectSceneInventory(HChor* chor) {
  return plyforge::CollectSceneInventory(*inventory_, chor);
}

void PluginApp::FreeSceneInventory() { plyforge::FreeSceneInventory(*inventory_); }

void PluginApp::ApplyUserShading(HChor* chor) { plyforge::ApplyUserShading(*inventory_, chor); }

int PluginApp::RunUserShadingSteps(HChor* chor) {
  CollectSceneInventory(chor);
  UserShadingDialog dialog(*inventory_);
  if (dialog.DoModal() != IDOK) return 0;
  ApplyUserShading(chor);
  return 1;
}

}  // namespace plyforge

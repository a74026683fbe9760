// Built when this build has no user defined shading (no usershading target): kind 4
// prepares nothing, so the command ends as if cancelled and the scene keeps every value.
#include "command/plugin_app.h"

namespace plyforge {

int PluginApp::CollectSceneInventory(HChor*) { return 0; }

void PluginApp::FreeSceneInventory() {
  if (inventory_ != nullptr) inventory_->models.clear();
}

void PluginApp::ApplyUserShading(HChor*) {}

int PluginApp::RunUserShadingSteps(HChor*) { return 0; }

}  // namespace plyforge

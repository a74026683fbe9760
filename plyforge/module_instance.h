// The module's static objects, made when the module is loaded and destroyed when it is
// unloaded: its module state (instance, application object, resource chain) and its
// PluginApp. Load starts the module (start-up with the state current, then the module's
// own resources at the back of the chain); unload runs the application's exit first.
#pragma once

#include "command/plugin_app.h"
#include "ui/module_state.h"

namespace plyforge {

ModuleState& PluginModuleState();
PluginApp& ThePluginApp();

}  // namespace plyforge

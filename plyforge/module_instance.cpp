#include "plyforge/module_instance.h"

#include <optional>

#include "ui/resource_set.h"
#include "resources/module_resources.h"

namespace plyforge {
namespace {

std::optional<ResourceSet> ParseOwnResources() {
  try {
    return ResourceSet::Parse(ModuleResourceText());
  } catch (...) {
    // The embedded file is checked by the tests; a module without resources still loads
    // and its dialogs simply do not open.
    return std::nullopt;
  }
}

// Members are made in this order at load and destroyed in the reverse order at unload,
// after the destructor has stopped the module: the application object goes before the
// resources its state refers to, and the state last.
class PluginModule {
 public:
  PluginModule() : ownResources_(ParseOwnResources()) {
    StartModule(state_, app_, this, ownResources_ ? &*ownResources_ : nullptr);
  }
  ~PluginModule() {
    StopModule(state_);
    state_.app = nullptr;
    state_.instance = nullptr;
  }
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  ModuleState& State() { return state_; }
  PluginApp& App() { return app_; }

 private:
  ModuleState state_;
  std::optional<ResourceSet> ownResources_;
  PluginApp app_;
};

PluginModule thePluginModule;

}  // namespace

ModuleState& PluginModuleState() { return thePluginModule.State(); }

PluginApp& ThePluginApp() { return thePluginModule.App(); }

}  // namespace plyforge

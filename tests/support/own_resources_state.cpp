#include "tests/support/own_resources_state.h"

#include "platform/resource_set.h"
#include "resources/module_resources.h"

namespace test_support {

ModuleState& OwnResourcesState() {
  static const ResourceSet resources = ResourceSet::Parse(ModuleResourceText());
  static ModuleState state = [] {
    ModuleState made;
    made.resources.PushBack(&resources);
    return made;
  }();
  return state;
}

}  // namespace test_support

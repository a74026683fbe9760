/*
 * Builds one mutable module state on first use; every caller shares it, so changes carry over.
 */
#include "tests/support/own_resources_state.h"

#include "tests/support/module_templates.h"

namespace test_support {

ModuleState& OwnResourcesState() {
  static ModuleState state = [] {
    ModuleState made;
    // Only the address is passed; the set is constructed before state and so destroyed after it.
    made.resources.PushBack(&ModuleResources());
    return made;
  }();
  return state;
}

}  // namespace test_support

// A module state whose resource stack holds the module's own resources, parsed once per
// process, for running the module's dialogs outside a started module. The state and its
// resources live until the process ends; make it current with a ModuleStateScope.
#pragma once

#include "ui/module_state.h"

namespace test_support {

ModuleState& OwnResourcesState();

}  // namespace test_support

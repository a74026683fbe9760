// The module's own resources, parsed once per process, and a control of one of its dialog
// templates found by id, for the tests that check the templates against other tables.
#pragma once

#include "ui/resource_set.h"

namespace test_support {

const ResourceSet& ModuleResources();
// Null when the module has no such dialog or the dialog no such control.
const ControlTemplate* ModuleControl(int dialogId, int controlId);

}  // namespace test_support

/*
 * Parses the resource text on first use and searches the resulting set by dialog id, then by
 * control id.
 */
#include "tests/support/module_templates.h"

#include "resources/module_resources.h"

namespace test_support {

const ResourceSet& ModuleResources() {
  static const ResourceSet set = ResourceSet::Parse(ModuleResourceText());
  return set;
}

const ControlTemplate* ModuleControl(int dialogId, int controlId) {
  const DialogTemplate* dialog = ModuleResources().FindDialog(dialogId);
  if (dialog == nullptr) return nullptr;
  // Iterates by reference, so the returned address is the element's own and not a loop copy's.
  for (const ControlTemplate& control : dialog->controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

}  // namespace test_support

// The last step of the user defined shading pass: every setting whose apply flag is set
// in the inventory is forced, with the record's value, onto the host property it belongs
// to, through the forcing primitives and over chor's key-clearing range. Nothing else in
// the scene changes and the inventory is only read. REQUIRES: the host objects the
// inventory points to are those CollectSceneInventory found, unchanged since.
#pragma once

#include "core/inventory.h"

namespace plyforge {

void ApplyUserShading(const ShadingInventory& inventory, HChor* chor);

}  // namespace plyforge

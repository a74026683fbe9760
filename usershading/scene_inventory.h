// Collecting the choreography's models, with their decal clips, groups and material
// entries, into a ShadingInventory, and releasing it again. Collection changes nothing
// in the scene; every array is made once at its final size by a counting walk over the
// same objects, in the same order, as the filling walk. The inventory owns its arrays;
// the host objects it points to must stay unchanged until the apply step has run.
#pragma once

#include "core/inventory.h"

namespace plyforge {

// Replaces the inventory's models with those of chor (null: none); the pass kind is
// kept. Every colour is a fresh (0, 0, 0, 255), every apply flag and percentage 0.
// Returns 1.
int CollectSceneInventory(ShadingInventory& inventory, HChor* chor);

// Releases every array of the inventory and of its entries; the counts and the pass
// kind stay as they were.
void FreeSceneInventory(ShadingInventory& inventory);

}  // namespace plyforge

/*
 * Instantiates the walk templates for visitors called through virtual functions.
 */
#include "core/material_walk.h"

namespace plyforge {

// Also covers `start`'s later siblings and their subtrees.
void MaterialSubtreeWalk::Run(HHashObject* start, PropertyListVisitor& visitor) {
  Walk(start, visitor);
}

void MaterialSubtreeWalk::EnterMaterialSubtrees(const HHashObject& parent,
                                                PropertyListVisitor& visitor) {
  WalkMaterialSubtrees(parent, visitor);
}

}  // namespace plyforge

/*
 * Runs the list walk with a visitor chosen at run time.
 */
#include "core/property_list_walk.h"

namespace plyforge {

void PropertyListWalk::Run(const HTreeObject& object, PropertyListVisitor& visitor) {
  Walk(object, visitor);
}

}  // namespace plyforge

// The material subtree walk and its entry. A material node is a child of a model or a
// group with code 24 and a first child; its own properties are never examined, the walk
// starts at its first child and runs the property-list walk on every node it reaches:
// a node, then its children, then its next sibling. The passes descend into 118 lists;
// the inventory collectors do not.
#pragma once

#include "core/property_list_walk.h"
#include "core/subtree_walk.h"

namespace plyforge {

// The first child of `child` when `child` is a material node, else null.
HHashObject* MaterialSubtreeStart(const HHashObject& child);

class MaterialSubtreeWalk {
 public:
  explicit MaterialSubtreeWalk(NestedLists nestedLists = NestedLists::kDescend)
      : lists_(nestedLists) {}
  MaterialSubtreeWalk(const MaterialSubtreeWalk&) = delete;
  MaterialSubtreeWalk& operator=(const MaterialSubtreeWalk&) = delete;

  // The material subtree walk from `start` (null: nothing).
  void Run(HHashObject* start, PropertyListVisitor& visitor);
  // The entry: walks the subtree of every material node among `parent`'s children,
  // in child order.
  void EnterMaterialSubtrees(const HHashObject& parent, PropertyListVisitor& visitor);

 private:
  SubtreeWalk nodes_;
  PropertyListWalk lists_;
};

}  // namespace plyforge

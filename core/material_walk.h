// The material subtree walk and its entry. A material node is a child of a model or a
// group with code 24 and a first child; its own properties are never examined, the walk
// starts at its first child and runs the property-list walk on every node it reaches:
// a node, then its children, then its next sibling. The passes descend into 118 lists;
// the inventory collectors do not. The templates take any property-list visitor, so a
// pass's calls are inlined; the PropertyListVisitor forms share them.
#pragma once

#include "core/object_types.h"
#include "core/property_list_walk.h"
#include "core/subtree_walk.h"

namespace plyforge {

// The first child of `child` when `child` is a material node, else null.
inline HHashObject* MaterialSubtreeStart(const HHashObject& child) {
  if (child.GetObjectType() != object_type::kMaterialNode) return nullptr;
  return child.GetChild();
}

class MaterialSubtreeWalk {
 public:
  explicit MaterialSubtreeWalk(NestedLists nestedLists = NestedLists::kDescend)
      : lists_(nestedLists) {}
  MaterialSubtreeWalk(const MaterialSubtreeWalk&) = delete;
  MaterialSubtreeWalk& operator=(const MaterialSubtreeWalk&) = delete;

  // The material subtree walk from `start` (null: nothing).
  template <class Visitor>
  void Walk(HHashObject* start, Visitor& visitor);
  // The entry: walks the subtree of every material node among `parent`'s children,
  // in child order.
  template <class Visitor>
  void WalkMaterialSubtrees(const HHashObject& parent, Visitor& visitor);

  void Run(HHashObject* start, PropertyListVisitor& visitor);
  void EnterMaterialSubtrees(const HHashObject& parent, PropertyListVisitor& visitor);

 private:
  SubtreeWalk nodes_;
  PropertyListWalk lists_;
};

template <class Visitor>
void MaterialSubtreeWalk::Walk(HHashObject* start, Visitor& visitor) {
  // Every node of the scene tree is an HTreeObject; GetChild only hands out the base.
  nodes_.Walk<SiblingOrder::kChildFirst>(start, [this, &visitor](HHashObject& node) {
    lists_.Walk(static_cast<const HTreeObject&>(node), visitor);
  });
}

template <class Visitor>
void MaterialSubtreeWalk::WalkMaterialSubtrees(const HHashObject& parent, Visitor& visitor) {
  for (HHashObject* child = parent.GetChild(); child != nullptr; child = child->GetSibling()) {
    if (HHashObject* start = MaterialSubtreeStart(*child)) Walk(start, visitor);
  }
}

}  // namespace plyforge

#include "core/material_walk.h"

#include "core/object_types.h"

namespace plyforge {
namespace {

class ListOfEachNode final : public NodeVisitor {
 public:
  ListOfEachNode(PropertyListWalk& lists, PropertyListVisitor& visitor)
      : lists_(lists), visitor_(visitor) {}
  // Every node of the scene tree is an HTreeObject; GetChild only hands out the base.
  void Visit(HHashObject& node) override {
    lists_.Run(static_cast<const HTreeObject&>(node), visitor_);
  }

 private:
  PropertyListWalk& lists_;
  PropertyListVisitor& visitor_;
};

}  // namespace

HHashObject* MaterialSubtreeStart(const HHashObject& child) {
  if (child.GetObjectType() != object_type::kMaterialNode) return nullptr;
  return child.GetChild();
}

void MaterialSubtreeWalk::Run(HHashObject* start, PropertyListVisitor& visitor) {
  ListOfEachNode eachNode(lists_, visitor);
  nodes_.Run(start, SiblingOrder::kChildFirst, eachNode);
}

void MaterialSubtreeWalk::EnterMaterialSubtrees(const HHashObject& parent,
                                                PropertyListVisitor& visitor) {
  for (HHashObject* child = parent.GetChild(); child != nullptr; child = child->GetSibling()) {
    if (HHashObject* start = MaterialSubtreeStart(*child)) Run(start, visitor);
  }
}

}  // namespace plyforge

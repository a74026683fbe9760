#include "core/property_list_walk.h"

#include "core/object_types.h"

namespace plyforge {

void PropertyListWalk::Run(const HTreeObject& object, PropertyListVisitor& visitor) {
  stack_.clear();
  stack_.push_back({&object, 0, false});
  while (!stack_.empty()) {
    Frame& list = stack_.back();
    HTreeObject* property = list.holder->GetPropertyAt(list.next);
    if (property == nullptr) {
      stack_.pop_back();
      continue;
    }
    ++list.next;
    const int type = property->GetObjectType();
    if (type == object_type::kNestedList) {
      // A 118 property is none of the codes tested below, so once its own list is
      // walked the holding list simply goes on with its next index.
      if (nestedLists_ == NestedLists::kDescend) stack_.push_back({property, 0, false});
      continue;
    }
    if (type == object_type::kClipMarker) list.clipFlag = true;
    if (type == object_type::kPercentage && list.clipFlag) {
      visitor.OnClipPercentage(*static_cast<HFloatProperty*>(property));
    }
    if (type == object_type::kAttributes) {
      visitor.OnAttributes(*static_cast<HAttrProperty*>(property));
    }
  }
}

}  // namespace plyforge

// The property-list walk: for one tree object, its properties from index 0 to the first
// null, each list with its own clip flag. A 118 property's own list is walked (when
// descent is on) before the next index of the holding list; a 152 marks every later 159
// of the same list as a clip percentage; a 148 is an attributes property. The walk keeps
// its stack between runs, so a run allocates nothing once the stack has grown. Walk()
// takes any visitor with the two PropertyListVisitor calls; Run() is its virtual form.
#pragma once

#include <vector>

#include "core/object_types.h"
#include "host/property.h"

namespace plyforge {

class PropertyListVisitor {
 public:
  virtual void OnClipPercentage(HFloatProperty& percentage) = 0;
  virtual void OnAttributes(HAttrProperty& attributes) = 0;

 protected:
  ~PropertyListVisitor() = default;
};

enum class NestedLists { kDescend, kSkip };

class PropertyListWalk {
 public:
  explicit PropertyListWalk(NestedLists nestedLists) : nestedLists_(nestedLists) {}

  // REQUIRES: not called again from inside its own visitor.
  template <class Visitor>
  void Walk(const HTreeObject& object, Visitor& visitor);

  void Run(const HTreeObject& object, PropertyListVisitor& visitor);

 private:
  struct Frame {
    const HTreeObject* holder;
    int next;
    bool clipFlag;
  };
  NestedLists nestedLists_;
  std::vector<Frame> stack_;  // the holding lists of the one being walked
};

template <class Visitor>
void PropertyListWalk::Walk(const HTreeObject& object, Visitor& visitor) {
  stack_.clear();
  // The list being walked stays in locals; only a list waiting for a nested one is stacked.
  Frame list{&object, 0, false};
  while (true) {
    HTreeObject* property = list.holder->GetPropertyAt(list.next);
    if (property == nullptr) {
      if (stack_.empty()) return;
      list = stack_.back();
      stack_.pop_back();
      continue;
    }
    ++list.next;
    const int type = property->GetObjectType();
    if (type == object_type::kNestedList) {
      // A 118 property is none of the codes tested below, so once its own list is
      // walked the holding list simply goes on with its next index.
      if (nestedLists_ == NestedLists::kDescend) {
        stack_.push_back(list);
        list = {property, 0, false};
      }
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

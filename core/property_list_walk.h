// The property-list walk: for one tree object, its properties from index 0 to the first
// null, each list with its own clip flag. A 118 property's own list is walked (when
// descent is on) before the next index of the holding list; a 152 marks every later 159
// of the same list as a clip percentage; a 148 is an attributes property. The walk keeps
// its stack between runs, so a run allocates nothing once the stack has grown.
#pragma once

#include <vector>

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
  void Run(const HTreeObject& object, PropertyListVisitor& visitor);

 private:
  struct Frame {
    const HTreeObject* holder;
    int next;
    bool clipFlag;
  };
  NestedLists nestedLists_;
  std::vector<Frame> stack_;
};

}  // namespace plyforge

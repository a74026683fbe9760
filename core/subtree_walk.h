// The node walk shared by every pass: from a start node, that node, everything below it
// and its next siblings with everything below them, each visited once. An explicit stack
// replaces recursion, so neither depth nor width of the scene bounds it; the stack is
// kept between runs. kChildFirst visits a node's children before its next sibling;
// kSiblingFirst goes on to the next sibling before the children.
#pragma once

#include <vector>

#include "host/object.h"

namespace plyforge {

class NodeVisitor {
 public:
  virtual void Visit(HHashObject& node) = 0;

 protected:
  ~NodeVisitor() = default;
};

enum class SiblingOrder { kChildFirst, kSiblingFirst };

class SubtreeWalk {
 public:
  // REQUIRES: not called again from inside its own visitor.
  void Run(HHashObject* start, SiblingOrder order, NodeVisitor& visitor);

 private:
  std::vector<HHashObject*> stack_;
};

}  // namespace plyforge

// The node walk shared by every pass: from a start node, that node, everything below it
// and its next siblings with everything below them, each visited once. An explicit stack
// replaces recursion, so neither depth nor width of the scene bounds it; the stack is
// kept between runs. kChildFirst visits a node's children before its next sibling;
// kSiblingFirst goes on to the next sibling before the children. Walk() takes any
// callable visit(HHashObject&) so a pass's visitor is inlined; Run() is its virtual form.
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
  // REQUIRES: not called again from inside its own visitor; the visitor does not change
  // the links of the node it is handed.
  template <SiblingOrder order, class Visit>
  void Walk(HHashObject* start, Visit&& visit);

  void Run(HHashObject* start, SiblingOrder order, NodeVisitor& visitor);

 private:
  std::vector<HHashObject*> stack_;
};

template <SiblingOrder order, class Visit>
void SubtreeWalk::Walk(HHashObject* start, Visit&& visit) {
  stack_.clear();
  HHashObject* node = start;
  while (true) {
    if (node == nullptr) {
      if (stack_.empty()) return;
      node = stack_.back();
      stack_.pop_back();
    }
    // Both links are read before the visit, so the next node is known while the visit runs.
    HHashObject* child = node->GetChild();
    HHashObject* sibling = node->GetSibling();
    visit(*node);
    // `next` is visited right away; `later` waits on the stack until everything reached
    // from `next` is done.
    HHashObject* next = order == SiblingOrder::kChildFirst ? child : sibling;
    HHashObject* later = order == SiblingOrder::kChildFirst ? sibling : child;
    if (later != nullptr) stack_.push_back(later);
    node = next;
  }
}

}  // namespace plyforge

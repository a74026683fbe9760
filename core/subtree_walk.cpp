#include "core/subtree_walk.h"

namespace plyforge {

void SubtreeWalk::Run(HHashObject* start, SiblingOrder order, NodeVisitor& visitor) {
  stack_.clear();
  HHashObject* node = start;
  while (node != nullptr || !stack_.empty()) {
    if (node == nullptr) {
      node = stack_.back();
      stack_.pop_back();
    }
    visitor.Visit(*node);
    HHashObject* child = node->GetChild();
    HHashObject* sibling = node->GetSibling();
    // `next` is visited right away; `later` waits on the stack until everything reached
    // from `next` is done.
    HHashObject* next = order == SiblingOrder::kChildFirst ? child : sibling;
    HHashObject* later = order == SiblingOrder::kChildFirst ? sibling : child;
    if (later != nullptr) stack_.push_back(later);
    node = next;
  }
}

}  // namespace plyforge

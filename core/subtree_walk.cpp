#include "core/subtree_walk.h"

namespace plyforge {

void SubtreeWalk::Run(HHashObject* start, SiblingOrder order, NodeVisitor& visitor) {
  stack_.clear();
  if (start != nullptr) stack_.push_back(start);
  while (!stack_.empty()) {
    HHashObject* node = stack_.back();
    stack_.pop_back();
    visitor.Visit(*node);
    HHashObject* child = node->GetChild();
    HHashObject* sibling = node->GetSibling();
    // The one pushed last is visited next.
    HHashObject* later = order == SiblingOrder::kChildFirst ? sibling : child;
    HHashObject* next = order == SiblingOrder::kChildFirst ? child : sibling;
    if (later != nullptr) stack_.push_back(later);
    if (next != nullptr) stack_.push_back(next);
  }
}

}  // namespace plyforge

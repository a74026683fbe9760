/*
 * Maps a run-time sibling order onto the compile-time walk.
 */
#include "core/subtree_walk.h"

namespace plyforge {

void SubtreeWalk::Run(HHashObject* start, SiblingOrder order, NodeVisitor& visitor) {
  auto visit = [&visitor](HHashObject& node) { visitor.Visit(node); };
  if (order == SiblingOrder::kChildFirst) {
    Walk<SiblingOrder::kChildFirst>(start, visit);
  } else {
    // A node A with child B and sibling C gives A, C, B.
    Walk<SiblingOrder::kSiblingFirst>(start, visit);
  }
}

}  // namespace plyforge

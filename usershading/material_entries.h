// The material entries below one material node: every attributes property (148) and
// every clip percentage (a 159 after a 152 of the same list) in the property lists of
// the node, its first child's subtree and its next siblings' subtrees, in that order.
// A 118 property is not opened. Counting and collecting make the same walk, so a count
// sizes the array the collection then fills. Neither recurses.
#pragma once

#include <cstdint>
#include <vector>

#include "core/inventory.h"
#include "core/material_walk.h"

namespace plyforge {

// The walk's stacks are kept between runs, so one walker serves a whole collection.
class MaterialEntryWalk {
 public:
  MaterialEntryWalk() = default;
  MaterialEntryWalk(const MaterialEntryWalk&) = delete;
  MaterialEntryWalk& operator=(const MaterialEntryWalk&) = delete;

  // Adds the number of entries from `node` on (null: none) to counter. Returns 1.
  int CountMaterialEntries(HHashObject* node, int32_t& counter);
  // Writes those entries, owned by `owner`, into destination from fillPosition on and
  // advances fillPosition by one per entry. An entry past the end of destination (the
  // scene changed since counting) is not written. Returns 1.
  int CollectMaterialEntries(HHashObject* owner, HHashObject* node,
                             std::vector<MaterialEntry>& destination, int32_t& fillPosition);

 private:
  MaterialSubtreeWalk walk_{NestedLists::kSkip};
};

// One-off forms of the same walks.
int CountMaterialEntries(HHashObject* node, int32_t& counter);
int CollectMaterialEntries(HHashObject* owner, HHashObject* node,
                           std::vector<MaterialEntry>& destination, int32_t& fillPosition);

}  // namespace plyforge

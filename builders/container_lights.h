// The lights below a container node, for the diffuse shading and depth-of-field passes.
// Starting at the container's first child, every light in that sibling chain and
// anywhere below it is handed to onLight(HLight&) exactly once; nothing else is touched,
// so a camera below a container is left alone. The walk goes on to a node's next sibling
// before its children, and needs no recursion however deep or wide the scene is.
#pragma once

#include "core/object_types.h"
#include "core/subtree_walk.h"
#include "host/scene.h"

namespace plyforge {

// Every light among `first`, its next siblings and all their descendants (null: none).
// A builder that walks many containers hands in one walk for all of them.
template <class OnLight>
void ForEachLightInChain(HHashObject* first, SubtreeWalk& walk, OnLight&& onLight) {
  walk.Walk<SiblingOrder::kSiblingFirst>(first, [&onLight](HHashObject& node) {
    if (node.GetObjectType() == object_type::kLight) onLight(static_cast<HLight&>(node));
  });
}

template <class OnLight>
void ForEachLightInChain(HHashObject* first, OnLight&& onLight) {
  SubtreeWalk walk;
  ForEachLightInChain(first, walk, onLight);
}

}  // namespace plyforge

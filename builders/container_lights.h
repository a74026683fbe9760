// The lights below a container node, for the diffuse shading and depth-of-field passes.
// Starting at the container's first child, every light in that sibling chain and
// anywhere below it is handed to the visitor exactly once; nothing else is touched, so a
// camera below a container is left alone. The walk goes on to a node's next sibling
// before its children, and needs no recursion however deep or wide the scene is.
#pragma once

#include "core/subtree_walk.h"
#include "host/scene.h"

namespace plyforge {

class LightVisitor {
 public:
  virtual void OnLight(HLight& light) = 0;

 protected:
  ~LightVisitor() = default;
};

// Every light among `first`, its next siblings and all their descendants (null: none).
// A builder that walks many containers hands in one walk for all of them.
void ForEachLightInChain(HHashObject* first, LightVisitor& visitor);
void ForEachLightInChain(HHashObject* first, SubtreeWalk& walk, LightVisitor& visitor);

}  // namespace plyforge

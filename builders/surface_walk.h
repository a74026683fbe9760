// The walk over the surfaces of a choreography's models shared by the specularity and
// shadow passes. For each model in model order: its attributes, the clips of each of its
// decals, each group's attributes and then the group's material subtrees, and last the
// model's own material subtrees. Model and group attributes reach the visitor through
// OnAttributes like the attributes properties of material lists; null ones are skipped.
#pragma once

#include "core/property_list_walk.h"
#include "host/scene.h"

namespace plyforge {

class SurfaceVisitor : public PropertyListVisitor {
 public:
  virtual void OnDecalClip(HDecalClip& clip) = 0;

 protected:
  ~SurfaceVisitor() = default;
};

void WalkModelSurfaces(const HChor& chor, SurfaceVisitor& visitor);

}  // namespace plyforge

// The shadow pass: every surface the model walk reaches (model and group attributes and
// the attributes properties of their material subtrees) gets the plain white surface;
// every decal clip percentage, whatever its kind, and every clip percentage of the
// material subtrees becomes 0.0. Lights, cameras and the choreography are left alone.
#pragma once

#include "host/scene.h"

namespace plyforge {

// Returns 1.
int BuildShadowPass(HChor* chor);
// The property-list walk of one node or property with the shadow values. Returns 1.
int ForcePlainWhiteProperties(HTreeObject* object, HChor* chor);
// The material subtree walk from `node` with the shadow values. Returns 1.
int WalkPlainWhiteSubtree(HHashObject* node, HChor* chor);

}  // namespace plyforge

// The specularity pass, which leaves the specular highlights alone in the render: the
// diffuse colour of every model's and group's attributes and of every attributes property
// in their material subtrees becomes kSpecularityDiffuseColor;
// decal clips of kind 0 and the clip percentages of the material subtrees become 0.0.
// Specular settings, lights and cameras are left alone.
#pragma once

#include "host/scene.h"

namespace plyforge {

inline constexpr ColorBuf kSpecularityDiffuseColor{0, 0, 0, 255};

// Returns 1.
int BuildSpecularityPass(HChor* chor);
// The material subtree walk from `node` with the specularity values. Returns 1.
int WalkSpecularitySubtree(HHashObject* node, HChor* chor);
// The property-list walk of one node or property with the specularity values. Returns 1.
int WalkSpecularityProperties(HTreeObject* object, HChor* chor);

}  // namespace plyforge

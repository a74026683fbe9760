// The diffuse shading pass: switches off Specular and then CastShadows of every light
// that is a direct child of the choreography or lies anywhere below a container among
// its direct children (each once), and ShowShadows in the render options of every
// camera that is a direct child. Models, groups, decals and materials are left alone.
#pragma once

#include "host/scene.h"

namespace plyforge {

// Returns 1.
int BuildDiffuseShadingPass(HChor* chor);

// Switches off every light among `node`, its next siblings and all their descendants.
// Returns 0 when `node` has neither a child nor a next sibling, else 1.
int WalkDiffuseLights(HHashObject* node, HChor* chor);

}  // namespace plyforge

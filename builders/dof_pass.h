// The depth-of-field pass: the shadow pass first, then for every camera among the
// choreography's direct children a DOF_BACKGROUND_COLOR background, ShowShadows off and
// the Dof switch on in its render options, and CastShadows off on every light that is a
// direct child or lies anywhere below a container among the direct children (each once).
// Running it twice leaves the same values as running it once.
#pragma once

#include "host/scene.h"

namespace plyforge {

inline constexpr ColorBuf DOF_BACKGROUND_COLOR{0, 0, 0, 0};

// Returns 1.
int BuildDepthOfFieldPass(HChor* chor);
// A null light is skipped.
void ForceDofCastShadowsOff(HLight* light, TimeRange range);
// The light step for a container: CastShadows off on every light below it, over `range`.
void ForceDofContainerLights(HHashObject* container, HChor* chor, TimeRange range);
// Switches off CastShadows of every light among `node`, its next siblings and all their
// descendants. Returns 0 when `node` has neither a child nor a next sibling, else 1.
int WalkDofLights(HHashObject* node, HChor* chor);

}  // namespace plyforge

// Reading a saved scene back through the host interface, as the module sees it: the
// choreography's models with their groups and decal clips, its direct children of a
// type, properties by name, and values at time 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/scene.h"
#include "minihost/scene.h"

namespace plyhost_test {

std::vector<HModel*> Models(const minihost::Scene& scene);
std::vector<HGroup*> Groups(const HModel& model);
std::vector<HDecalClip*> DecalClips(const HModel& model);
std::vector<HHashObject*> DirectChildren(const minihost::Scene& scene, int type);
// The first property of holder named name (sub-properties not searched), or null.
HTreeObject* PropertyNamed(const HTreeObject& holder, std::string_view name);

std::string NameOf(const HHashObject& object);           // "" for a null name
std::string ChorFileName(const minihost::Scene& scene);  // "null" for none

}  // namespace plyhost_test

// The decal clips of one model: the clips of each decal of its decal container, decal by
// decal in container order and within a decal clip by clip. A missing container is no
// clips. `visit(HDecalClip&)` is inlined; when it returns bool, false ends the walk.
// REQUIRES: visit does not change the decal or clip links.
#pragma once

#include <type_traits>

#include "host/scene.h"

namespace plyforge {

template <class Visit>
void ForEachDecalClip(const HModel& model, Visit&& visit) {
  const HDecalContainer* decals = model.GetChildDecalContainer();
  if (decals == nullptr) return;
  for (HHashObject* decal = decals->GetChildDecal(); decal != nullptr;
       decal = decal->GetSibling()) {
    const HDecalClipContainer* clips = static_cast<HDecal*>(decal)->GetChildDecalClipContainer();
    if (clips == nullptr) continue;
    for (HHashObject* clip = clips->GetChildDecalClip(); clip != nullptr;
         clip = clip->GetSibling()) {
      if constexpr (std::is_same_v<std::invoke_result_t<Visit&, HDecalClip&>, bool>) {
        if (!visit(*static_cast<HDecalClip*>(clip))) return;
      } else {
        visit(*static_cast<HDecalClip*>(clip));
      }
    }
  }
}

}  // namespace plyforge

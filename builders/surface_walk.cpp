/*
 * Goes through the models of a choreography and reports attributes and decal clips to a visitor,
 * leaving what lies in material subtrees to a material walk. Each model is handled in a fixed
 * order: its own attributes, its decal clips, its groups, then its materials. One material walk
 * object is shared by the models and their groups.
 */
#include "builders/surface_walk.h"

#include "core/material_walk.h"

namespace plyforge {
namespace {

void VisitAttributes(HAttrProperty* attributes, SurfaceVisitor& visitor) {
  if (attributes != nullptr) visitor.OnAttributes(*attributes);
}

void VisitDecalClips(const HModel& model, SurfaceVisitor& visitor) {
  const HDecalContainer* decals = model.GetChildDecalContainer();
  if (decals == nullptr) return;
  for (HHashObject* decal = decals->GetChildDecal(); decal != nullptr;
       decal = decal->GetSibling()) {
    const HDecalClipContainer* clips = static_cast<HDecal*>(decal)->GetChildDecalClipContainer();
    // A decal without a clip container is passed over with continue; returning here would lose the
    // clips of the decals after it.
    if (clips == nullptr) continue;
    for (HHashObject* clip = clips->GetChildDecalClip(); clip != nullptr;
         clip = clip->GetSibling()) {
      visitor.OnDecalClip(*static_cast<HDecalClip*>(clip));
    }
  }
}

void VisitGroups(const HModel& model, MaterialSubtreeWalk& materials, SurfaceVisitor& visitor) {
  const HGroupContainer* groups = model.GetChildGroupContainer();
  if (groups == nullptr) return;
  for (HHashObject* node = groups->GetChildGroup(); node != nullptr; node = node->GetSibling()) {
    const HGroup& group = *static_cast<HGroup*>(node);
    VisitAttributes(group.GetAttr(), visitor);
    // Runs even when the group has no attributes of its own.
    materials.EnterMaterialSubtrees(group, visitor);
  }
}

}  // namespace

void WalkModelSurfaces(const HChor& chor, SurfaceVisitor& visitor) {
  MaterialSubtreeWalk materials;
  for (const HModel* model = chor.GetChildModel(); model != nullptr;
       model = model->GetNextModelInChor()) {
    VisitAttributes(model->GetAttr(), visitor);
    VisitDecalClips(*model, visitor);
    VisitGroups(*model, materials, visitor);
    materials.EnterMaterialSubtrees(*model, visitor);
  }
}

}  // namespace plyforge

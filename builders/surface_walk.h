// The walk over the surfaces of a choreography's models shared by the specularity and
// shadow passes. For each model in model order: its attributes, the clips of each of its
// decals, each group's attributes and then the group's material subtrees, and last the
// model's own material subtrees. Model and group attributes reach the visitor through
// OnAttributes like the attributes properties of material lists; null ones are skipped.
// The visitor has OnAttributes, OnClipPercentage and OnDecalClip; its calls are inlined.
#pragma once

#include "core/decal_clip_walk.h"
#include "core/material_walk.h"
#include "host/scene.h"

namespace plyforge {

template <class Visitor>
void WalkModelSurfaces(const HChor& chor, Visitor& visitor);

namespace surface_walk {

template <class Visitor>
void VisitAttributes(HAttrProperty* attributes, Visitor& visitor) {
  if (attributes != nullptr) visitor.OnAttributes(*attributes);
}

template <class Visitor>
void VisitGroups(const HModel& model, MaterialSubtreeWalk& materials, Visitor& visitor) {
  const HGroupContainer* groups = model.GetChildGroupContainer();
  if (groups == nullptr) return;
  for (HHashObject* node = groups->GetChildGroup(); node != nullptr; node = node->GetSibling()) {
    const HGroup& group = *static_cast<HGroup*>(node);
    VisitAttributes(group.GetAttr(), visitor);
    materials.WalkMaterialSubtrees(group, visitor);
  }
}

}  // namespace surface_walk

template <class Visitor>
void WalkModelSurfaces(const HChor& chor, Visitor& visitor) {
  MaterialSubtreeWalk materials;
  for (const HModel* model = chor.GetChildModel(); model != nullptr;
       model = model->GetNextModelInChor()) {
    surface_walk::VisitAttributes(model->GetAttr(), visitor);
    ForEachDecalClip(*model, [&visitor](HDecalClip& clip) { visitor.OnDecalClip(clip); });
    surface_walk::VisitGroups(*model, materials, visitor);
    materials.WalkMaterialSubtrees(*model, visitor);
  }
}

}  // namespace plyforge

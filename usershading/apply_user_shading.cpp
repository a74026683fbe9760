#include "usershading/apply_user_shading.h"

#include "core/forcing.h"
#include "core/key_clearing_range.h"

namespace plyforge {
namespace {

// The flagged settings of one surface, colours first; a clear flag's property is not
// even looked up.
void ForceSurfaceSettings(const SurfaceSettings& surface, HAttrProperty* attributes,
                          TimeRange range) {
  if (attributes == nullptr) return;
  if (surface.applyDiffuseColor) {
    ForceColor(attributes->GetDiffuseColor(), surface.diffuseColor, range);
  }
  if (surface.applyAmbienceColor) {
    ForceColor(attributes->GetAmbianceColor(), surface.ambienceColor, range);
  }
  if (surface.applySpecularColor) {
    ForceColor(attributes->GetSpecularColor(), surface.specularColor, range);
  }
  if (surface.applyAmbienceIntensity) {
    ForceFloat(attributes->GetAmbiance(), surface.ambienceIntensity, range);
  }
  if (surface.applySpecularIntensity) {
    ForceFloat(attributes->GetSpecularIntensity(), surface.specularIntensity, range);
  }
  if (surface.applySpecularSize) {
    ForceFloat(attributes->GetSpecularSize(), surface.specularSize, range);
  }
  if (surface.applyReflectionIntensity) {
    ForceFloat(attributes->GetReflectivity(), surface.reflectionIntensity, range);
  }
}

void ForceMaterialEntries(const std::vector<MaterialEntry>& materials, TimeRange range) {
  for (const MaterialEntry& entry : materials) {
    if (entry.isClip) {
      if (entry.applyClipPercent) ForceFloat(entry.clipProperty, entry.clipPercent, range);
    } else {
      ForceSurfaceSettings(entry.surface, entry.attributes, range);
    }
  }
}

}  // namespace

void ApplyUserShading(const ShadingInventory& inventory, HChor* chor) {
  const TimeRange range = chor != nullptr ? MakeKeyClearingRange(*chor) : TimeRange();
  for (const ModelEntry& model : inventory.models) {
    ForceSurfaceSettings(model.surface, model.attributes, range);
    for (const DecalClipEntry& clip : model.decalClips) {
      if (clip.applyPercent) ForceFloat(clip.percentProperty, clip.percent, range);
    }
    ForceMaterialEntries(model.materials, range);
    for (const GroupEntry& group : model.groups) {
      ForceSurfaceSettings(group.surface, group.attributes, range);
      ForceMaterialEntries(group.materials, range);
    }
  }
}

}  // namespace plyforge

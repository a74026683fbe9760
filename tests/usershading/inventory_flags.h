// Whether any apply flag of an inventory is set, for tests that expect nothing marked.
#pragma once

#include "core/inventory.h"

namespace usershading_test {

// Reads only the apply switches, so a colour or number that is stored while its switch is off does
// not count as marked.
inline bool AnyFlag(const plyforge::SurfaceSettings& s) {
  return s.applyDiffuseColor || s.applyAmbienceColor || s.applyAmbienceIntensity ||
         s.applySpecularColor || s.applySpecularIntensity || s.applySpecularSize ||
         s.applyReflectionIntensity;
}

inline bool AnyFlag(const plyforge::MaterialEntry& entry) {
  return entry.applyClipPercent || AnyFlag(entry.surface);
}

// Goes through the models' own surfaces, materials and decal clips, then their groups, and stops
// at the first set flag; an empty inventory gives false. An apply flag added to the inventory must
// be added here too, or tests expecting nothing marked would miss it.
inline bool AnyFlag(const plyforge::ShadingInventory& inventory) {
  for (const plyforge::ModelEntry& model : inventory.models) {
    if (AnyFlag(model.surface)) return true;
    for (const auto& entry : model.materials) {
      if (AnyFlag(entry)) return true;
    }
    for (const auto& clip : model.decalClips) {
      if (clip.applyPercent) return true;
    }
    for (const auto& group : model.groups) {
      if (AnyFlag(group.surface)) return true;
      for (const auto& entry : group.materials) {
        if (AnyFlag(entry)) return true;
      }
    }
  }
  return false;
}

}  // namespace usershading_test

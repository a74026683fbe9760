// Every record of a shading inventory in one fixed order: per model its own surface, its
// material entries, its decal clips, then per group the group's surface and its material
// entries. `visit(record, row)` is called with a SurfaceSettings& (models and groups), a
// MaterialEntry& or a DecalClipEntry&, and the row that record keeps in the affected-object
// list. The inventory's vectors must not change size during the walk.
#pragma once

#include "core/inventory.h"

namespace plyforge {

template <class Visit>
void ForEachRecord(ShadingInventory& inventory, Visit&& visit) {
  for (ModelEntry& model : inventory.models) {
    visit(model.surface, model.row);
    for (MaterialEntry& entry : model.materials) visit(entry, entry.row);
    for (DecalClipEntry& clip : model.decalClips) visit(clip, clip.row);
    for (GroupEntry& group : model.groups) {
      visit(group.surface, group.row);
      for (MaterialEntry& entry : group.materials) visit(entry, entry.row);
    }
  }
}

}  // namespace plyforge

/*
 * Walks the models of an inventory and, within each, its decal clips, material entries and groups,
 * forcing the values whose apply flags are set. One time range is worked out up front and shared
 * by every forcing call. Attributes entries go through ForceSurfaceSettings just as models and
 * groups do, so the setting table alone decides which properties a surface has.
 */
#include "usershading/apply_user_shading.h"

#include "core/forcing.h"
#include "core/key_clearing_range.h"
#include "usershading/surface_setting_table.h"

namespace plyforge {
namespace {

// The flagged settings of one surface, colours first, each kind in table order; a clear
// flag's property is not even looked up.
void ForceSurfaceSettings(const SurfaceSettings& surface, HAttrProperty* attributes,
                          TimeRange range) {
  if (attributes == nullptr) return;
  const auto& table = SurfaceSettingTable();
  // Two passes keep the colours ahead of the amounts; a single loop would follow whatever mix of
  // kinds the table holds.
  for (const SurfaceSetting& setting : table) {
    if (setting.kind == SettingKind::kColor && surface.*setting.applyFlag) {
      ForceColor((attributes->*setting.colorGetter)(), surface.*setting.color, range);
    }
  }
  for (const SurfaceSetting& setting : table) {
    if (setting.kind == SettingKind::kAmount && surface.*setting.applyFlag) {
      ForceFloat((attributes->*setting.amountGetter)(), surface.*setting.amount, range);
    }
  }
}

void ForceMaterialEntries(const std::vector<MaterialEntry>& materials, TimeRange range) {
  for (const MaterialEntry& entry : materials) {
    if (entry.isClip) {
      // isClip picks the half of the entry that counts: clipPercent under its own flag, or the
      // surface with one flag per setting.
      if (entry.applyClipPercent) ForceFloat(entry.clipProperty, entry.clipPercent, range);
    } else {
      ForceSurfaceSettings(entry.surface, entry.attributes, range);
    }
  }
}

}  // namespace

void ApplyUserShading(const ShadingInventory& inventory, HChor* chor) {
  // A null chor gives a default range, and the walk still runs.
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

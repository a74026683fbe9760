/*
 * Carries the dialog's choices into inventory records in two separate steps, values first and
 * apply flags second, so a record can hold a new value without being flagged for forcing. The
 * overloads let ForEachRecord pass any record type. The material overloads hand non-clip entries
 * on to the surface ones.
 */
#include "usershading/chosen_settings.h"

#include "usershading/surface_setting_table.h"

namespace plyforge {

// A COLORREF keeps red in its lowest byte, so 0x000080FF becomes {255, 128, 0, 0}.
ColorBuf ColorFromColorRef(COLORREF color) {
  return ColorBuf{GetRValue(color), GetGValue(color), GetBValue(color), 0};
}

// Divides in double and then narrows; there is no clamping, so 25 gives 0.25 and 150 gives 1.5.
float FractionFromPercent(float percent) {
  return static_cast<float>(static_cast<double>(percent) / PERCENT_DIVISOR);
}

// With allDecalTypes off, a clip of kind 2 is passed over even while decalOn is set.
bool DecalClipReceives(const ChosenSettings& chosen, const DecalClipEntry& clip) {
  return chosen.decalOn && (chosen.allDecalTypes || clip.kind == 0);
}

void CopySettings(const ChosenSettings& chosen, SurfaceSettings& surface) {
  const SurfaceSettings& from = chosen.surface;
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    // In the chosen settings the apply flag means that the switch is on; the record's own flag is
    // neither read nor changed here.
    if (!(from.*setting.applyFlag)) continue;
    if (setting.kind == SettingKind::kColor) {
      surface.*setting.color = from.*setting.color;
    } else {
      surface.*setting.amount = from.*setting.amount;
    }
  }
}

void CopySettings(const ChosenSettings& chosen, MaterialEntry& entry) {
  if (entry.isClip) {
    if (chosen.decalOn) entry.clipPercent = chosen.decalValue;
  } else {
    CopySettings(chosen, entry.surface);
  }
}

void CopySettings(const ChosenSettings& chosen, DecalClipEntry& clip) {
  if (DecalClipReceives(chosen, clip)) clip.percent = chosen.decalValue;
}

void MarkSettings(const ChosenSettings& chosen, SurfaceSettings& surface) {
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    if (chosen.surface.*setting.applyFlag) surface.*setting.applyFlag = true;
  }
}

void MarkSettings(const ChosenSettings& chosen, MaterialEntry& entry) {
  if (entry.isClip) {
    if (chosen.decalOn) entry.applyClipPercent = true;
  } else {
    MarkSettings(chosen, entry.surface);
  }
}

void MarkSettings(const ChosenSettings& chosen, DecalClipEntry& clip) {
  if (DecalClipReceives(chosen, clip)) clip.applyPercent = true;
}

}  // namespace plyforge

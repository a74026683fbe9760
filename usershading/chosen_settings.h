// The settings chosen in dialog 2003, converted for the inventory's records: a colour
// becomes the bytes (red, green, blue, 0), a number its percentage divided by
// PERCENT_DIVISOR. CopySettings writes the values of the switched-on settings into a
// record; MarkSettings sets their apply flags. A switched-off setting changes no record,
// and nothing here ever clears an apply flag.
#pragma once

#include "core/inventory.h"
#include "ui/win_types.h"

namespace plyforge {

inline constexpr double PERCENT_DIVISOR = 100.0;

ColorBuf ColorFromColorRef(COLORREF color);
float FractionFromPercent(float percent);

struct ChosenSettings {
  // The seven surface values, each apply flag telling whether its switch is on.
  SurfaceSettings surface;
  bool decalOn = false;
  float decalValue = 0.0f;
  bool allDecalTypes = false;
};

// Whether a decal clip receives the decal value: the decal switch is on and either
// "all types" is checked or the clip's kind is 0. A clip entry among the material
// entries needs only the decal switch.
bool DecalClipReceives(const ChosenSettings& chosen, const DecalClipEntry& clip);

void CopySettings(const ChosenSettings& chosen, SurfaceSettings& surface);
void CopySettings(const ChosenSettings& chosen, MaterialEntry& entry);
void CopySettings(const ChosenSettings& chosen, DecalClipEntry& clip);

void MarkSettings(const ChosenSettings& chosen, SurfaceSettings& surface);
void MarkSettings(const ChosenSettings& chosen, MaterialEntry& entry);
void MarkSettings(const ChosenSettings& chosen, DecalClipEntry& clip);

}  // namespace plyforge

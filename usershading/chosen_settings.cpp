#include "usershading/chosen_settings.h"

namespace plyforge {

ColorBuf ColorFromColorRef(COLORREF color) {
  return ColorBuf{GetRValue(color), GetGValue(color), GetBValue(color), 0};
}

float FractionFromPercent(float percent) {
  return static_cast<float>(static_cast<double>(percent) / PERCENT_DIVISOR);
}

bool DecalClipReceives(const ChosenSettings& chosen, const DecalClipEntry& clip) {
  return chosen.decalOn && (chosen.allDecalTypes || clip.kind == 0);
}

void CopySettings(const ChosenSettings& chosen, SurfaceSettings& surface) {
  const SurfaceSettings& from = chosen.surface;
  if (from.applyDiffuseColor) surface.diffuseColor = from.diffuseColor;
  if (from.applyAmbienceColor) surface.ambienceColor = from.ambienceColor;
  if (from.applyAmbienceIntensity) surface.ambienceIntensity = from.ambienceIntensity;
  if (from.applySpecularColor) surface.specularColor = from.specularColor;
  if (from.applySpecularIntensity) surface.specularIntensity = from.specularIntensity;
  if (from.applySpecularSize) surface.specularSize = from.specularSize;
  if (from.applyReflectionIntensity) surface.reflectionIntensity = from.reflectionIntensity;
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
  const SurfaceSettings& from = chosen.surface;
  if (from.applyDiffuseColor) surface.applyDiffuseColor = true;
  if (from.applyAmbienceColor) surface.applyAmbienceColor = true;
  if (from.applyAmbienceIntensity) surface.applyAmbienceIntensity = true;
  if (from.applySpecularColor) surface.applySpecularColor = true;
  if (from.applySpecularIntensity) surface.applySpecularIntensity = true;
  if (from.applySpecularSize) surface.applySpecularSize = true;
  if (from.applyReflectionIntensity) surface.applyReflectionIntensity = true;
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

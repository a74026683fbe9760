#include "builders/plain_white_surface.h"

#include "core/forced_value.h"

namespace plyforge {
namespace {

constexpr float kPlainAmount = 0.0f;
constexpr int kGlowOff = 0;

void ForcePlain(HColorProperty* property, TimeRange range) {
  ForceValue(property, PLAIN_WHITE_COLOR, range);
}
void ForcePlain(HFloatProperty* property, TimeRange range) {
  ForceValue(property, kPlainAmount, range);
}
void ForcePlain(HBoolProperty* property, TimeRange range) {
  ForceValue(property, kGlowOff, range);
}

// Each getter's property is forced before the next getter is called, in the order given;
// the pack expands to straight-line calls, no table is read at run time.
template <auto... getters>
void ForceInOrder(const HAttrProperty& attributes, TimeRange range) {
  (ForcePlain((attributes.*getters)(), range), ...);
}

}  // namespace

void ApplyPlainWhiteSurface(HAttrProperty* attributes, TimeRange range) {
  if (attributes == nullptr) return;
  // Order matters to the host: each getter is one StoreValue, in this order.
  ForceInOrder<&HAttrProperty::GetDiffuseColor, &HAttrProperty::GetDiffuseFallOff,
               &HAttrProperty::GetAmbianceColor, &HAttrProperty::GetAmbiance,
               &HAttrProperty::GetSpecularColor, &HAttrProperty::GetSpecularSize,
               &HAttrProperty::GetSpecularIntensity, &HAttrProperty::GetRoughness,
               &HAttrProperty::GetRoughnessScale, &HAttrProperty::GetTransparency,
               &HAttrProperty::GetDensity, &HAttrProperty::GetRefraction,
               &HAttrProperty::GetTranslucency, &HAttrProperty::GetReflectivity,
               &HAttrProperty::GetReflectivityFallOff, &HAttrProperty::GetRadiance,
               &HAttrProperty::GetGlow>(*attributes, range);
}

}  // namespace plyforge

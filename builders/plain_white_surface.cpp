#include "builders/plain_white_surface.h"

#include <array>

#include "core/forcing.h"

namespace plyforge {
namespace {

enum class Primitive { kColor, kFloat, kBool };

struct SurfaceRow {
  Primitive primitive;
  HProperty* (*property)(const HAttrProperty&);
};

template <auto getter>
HProperty* Member(const HAttrProperty& attributes) {
  return (attributes.*getter)();
}

constexpr float kPlainAmount = 0.0f;
constexpr int kGlowOff = 0;

// Order matters to the host: each row is one StoreValue, in this order.
constexpr std::array<SurfaceRow, 17> kPlainWhiteSurface{{
    {Primitive::kColor, &Member<&HAttrProperty::GetDiffuseColor>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetDiffuseFallOff>},
    {Primitive::kColor, &Member<&HAttrProperty::GetAmbianceColor>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetAmbiance>},
    {Primitive::kColor, &Member<&HAttrProperty::GetSpecularColor>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetSpecularSize>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetSpecularIntensity>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetRoughness>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetRoughnessScale>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetTransparency>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetDensity>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetRefraction>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetTranslucency>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetReflectivity>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetReflectivityFallOff>},
    {Primitive::kFloat, &Member<&HAttrProperty::GetRadiance>},
    {Primitive::kBool, &Member<&HAttrProperty::GetGlow>},
}};

}  // namespace

void ApplyPlainWhiteSurface(HAttrProperty* attributes, TimeRange range) {
  if (attributes == nullptr) return;
  for (const SurfaceRow& row : kPlainWhiteSurface) {
    HProperty* property = row.property(*attributes);
    switch (row.primitive) {
      case Primitive::kColor:
        ForceColor(static_cast<HColorProperty*>(property), PLAIN_WHITE_COLOR, range);
        break;
      case Primitive::kFloat:
        ForceFloat(static_cast<HFloatProperty*>(property), kPlainAmount, range);
        break;
      case Primitive::kBool:
        ForceBool(static_cast<HBoolProperty*>(property), kGlowOff, range);
        break;
    }
  }
}

}  // namespace plyforge

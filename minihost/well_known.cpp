/*
 * Holds the constant tables of properties promised to certain nodes and to attributes properties,
 * and answers which table, slot, default and value kind belong to a type. A table's order is also
 * its slot order, so lookup by name, slot counts and the slot constants must change together.
 * WellKnownOf chooses the table, and FindWellKnown and SlotCount build on that choice.
 */
#include "minihost/well_known.h"

#include <array>

#include "base/text.h"
#include "minihost/type_codes.h"

namespace minihost {
namespace {

using namespace property_type;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kOpaqueBlack = BitsOf(ColorBuf{});
// Defaults are raw value bits, so a float 1 has to be stored as its pattern 0x3F800000; a plain 1
// is right only for the bool entries.
constexpr uint32_t kOne = BitsOf(1.0f);

constexpr std::array<WellKnownProperty, 2> kLight{{
    {"Specular", kBool, 1},
    {"CastShadows", kBoolCategory, 1},
}};
constexpr std::array<WellKnownProperty, 1> kCamera{{
    {"BackGroundColor", kColor, kOpaqueBlack},
}};
constexpr std::array<WellKnownProperty, 1> kSurface{{
    {"Attributes", kAttributes, 0},
}};
// The length must equal kMemberRunLength and the order must match the member constants in slot:
// WellKnownAt finds Roughness, position 7, 7 * 32 = 224 bytes after the first member.
constexpr std::array<WellKnownProperty, 17> kAttributeMembers{{
    {"DiffuseColor", kColor, kWhite},
    {"AmbianceColor", kColor, kWhite},
    {"SpecularColor", kColor, kWhite},
    {"DiffuseFallOff", kFloat, 0},
    {"Ambiance", kFloat, 0},
    {"SpecularSize", kFloat, 0},
    {"SpecularIntensity", kFloat, 0},
    {"Roughness", kFloat, 0},
    {"RoughnessScale", kFloat, 0},
    {"Transparency", kFloat, 0},
    {"Density", kFloat, 0},
    {"Refraction", kFloat, 0},
    {"Translucency", kFloat, 0},
    {"Reflectivity", kFloat, 0},
    {"ReflectivityFallOff", kFloat, 0},
    {"Radiance", kFloat, 0},
    {"Glow", kBool, 0},
}};
constexpr std::array<WellKnownProperty, 2> kClip{{
    {"Kind", kTypeValue, 0},
    {"Percent", kFloat, kOne},
}};

constexpr std::array<std::span<const WellKnownProperty>, 5> kTables{kLight, kCamera, kSurface,
                                                                  kAttributeMembers, kClip};

}  // namespace

std::span<const std::span<const WellKnownProperty>> WellKnownTables() { return kTables; }

std::span<const WellKnownProperty> WellKnownOf(ObjectKind kind, int32_t type) {
  if (kind == ObjectKind::kNode) {
    switch (type) {
      case node_type::kLight: return kLight;
      case node_type::kCamera: return kCamera;
      case node_type::kModel:
      case node_type::kGroup: return kSurface;
      case node_type::kDecalClip: return kClip;
      default: return {};
    }
  }
  if (kind == ObjectKind::kProperty && type == kAttributes) return kAttributeMembers;
  return {};
}

// On a miss slot is left unwritten, so test the result first. For an attributes property slot is a
// position in the member run, not a holder slot.
const WellKnownProperty* FindWellKnown(const Object& holder, std::string_view name, int* slot) {
  std::span<const WellKnownProperty> table = WellKnownOf(holder);
  for (size_t i = 0; i < table.size(); ++i) {
    if (base::SameShortText(table[i].name, name)) {
      *slot = static_cast<int>(i);
      return &table[i];
    }
  }
  return nullptr;
}

int SlotCount(ObjectKind kind, int32_t type) {
  // Attributes, two containers and the next model make 4; the table alone would give 1.
  if (kind == ObjectKind::kNode && type == node_type::kModel) return 4;
  if (kind == ObjectKind::kNode && type == node_type::kDecal) return 1;
  // The one slot reaches all 17 members, because they lie one after the other.
  if (kind == ObjectKind::kProperty && type == kAttributes) return 1;
  return static_cast<int>(WellKnownOf(kind, type).size());
}

// Slot 0 is a real answer (a decal's clip container), so compare with -1, not with zero.
int ContainerSlot(const Object& parent, int32_t type) {
  if (parent.kind != ObjectKind::kNode) return -1;
  if (parent.type == node_type::kModel && type == node_type::kDecalContainer) {
    return slot::kModelDecalContainer;
  }
  if (parent.type == node_type::kModel && type == node_type::kGroupContainer) {
    return slot::kModelGroupContainer;
  }
  if (parent.type == node_type::kDecal && type == node_type::kDecalClipContainer) {
    return slot::kDecalClipContainer;
  }
  return -1;
}

uint32_t TypeDefaultBits(int32_t type) {
  return type == kColor ? kOpaqueBlack : 0;
}

// Types that fall to kNone, such as markers and attributes, carry no value and are not keyable.
ValueKind ValueKindOf(int32_t propertyType) {
  switch (propertyType) {
    case kBoolCategory:
    case kBool: return ValueKind::kBool;
    case kPercent:
    case kFloat: return ValueKind::kFloat;
    case kColor: return ValueKind::kColor;
    case kString: return ValueKind::kText;
    case kTime: return ValueKind::kTime;
    case kTypeValue: return ValueKind::kTypeValue;
    default: return ValueKind::kNone;
  }
}

}  // namespace minihost

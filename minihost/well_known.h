// The well-known properties each kind of holder is promised, with their types and defaults,
// and the slot layout of a holder's cache (Object::known): the well-known properties first,
// in table order, then the holder's containers (and, on a model, the next model of the
// choreography). A slot holds the first property of that name and type in the holder's list
// (or the first container of that type), else null. An attributes property has one slot:
// the first of its 17 members, which are made together, one record after the other in
// table order (WellKnownAt finds the others), and only when something asks for them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "minihost/scene_object.h"
#include "minihost/type_codes.h"

namespace minihost {

struct WellKnownProperty {
  std::string_view name;
  int32_t type;
  uint32_t defaultBits;
};

// The well-known properties of a holder, in the order missing ones are appended.
std::span<const WellKnownProperty> WellKnownOf(ObjectKind kind, int32_t type);
inline std::span<const WellKnownProperty> WellKnownOf(const Object& holder) {
  return WellKnownOf(holder.kind, holder.type);
}
// The well-known property of that name in the holder's table, or null; slot gets its index.
// Every table WellKnownOf returns, each once.
std::span<const std::span<const WellKnownProperty>> WellKnownTables();
const WellKnownProperty* FindWellKnown(const Object& holder, std::string_view name, int* slot);

// Slots of a node or property record of that kind and type (well-known properties, then
// containers); 0 = none. The choreography and its file information are given theirs by the
// scene itself (kChorSlots, kFileInfoSlots).
int SlotCount(ObjectKind kind, int32_t type);
// The slot a container child of `type` fills in `parent`, or -1.
int ContainerSlot(const Object& parent, int32_t type);

namespace slot {
inline constexpr int kLightSpecular = 0, kLightCastShadows = 1;
inline constexpr int kCameraBackGround = 0;
inline constexpr int kAttr = 0;  // model and group
inline constexpr int kAttrMembers = 0;  // an attributes property's first member
inline constexpr int kModelDecalContainer = 1, kModelGroupContainer = 2, kModelNextInChor = 3;
inline constexpr int kDecalClipContainer = 0;
inline constexpr int kClipKind = 0, kClipPercent = 1;
inline constexpr int kChorFileInfo = 0, kChorTotalTime = 1, kChorFirstModel = 2, kChorLastModel = 3;
inline constexpr int kChorSlots = 4;
inline constexpr int kFileInfoEmbedded = 0, kFileInfoFileName = 1;
inline constexpr int kFileInfoSlots = 2;
// Attribute members, in table order.
inline constexpr int kDiffuseColor = 0, kAmbianceColor = 1, kSpecularColor = 2,
                     kDiffuseFallOff = 3, kAmbiance = 4, kSpecularSize = 5,
                     kSpecularIntensity = 6, kRoughness = 7, kRoughnessScale = 8,
                     kTransparency = 9, kDensity = 10, kRefraction = 11, kTranslucency = 12,
                     kReflectivity = 13, kReflectivityFallOff = 14, kRadiance = 15, kGlow = 16;
}  // namespace slot

inline bool IsAttributes(const Object& record) {
  return record.kind == ObjectKind::kProperty && record.type == property_type::kAttributes;
}

// The holder's well-known property of table position i as its slots hold it, or null (for
// an attributes property: null while its members are not made). Makes nothing.
inline Object* WellKnownAt(const Object& holder, size_t i) {
  if (!IsAttributes(holder)) return holder.Known()[i];
  Object* first = holder.Known()[slot::kAttrMembers];
  if (first == nullptr) return nullptr;
  return std::launder(reinterpret_cast<Object*>(reinterpret_cast<std::byte*>(first) + i * sizeof(Object)));
}

// The default value bits of a property type without a well-known default.
uint32_t TypeDefaultBits(int32_t type);
ValueKind ValueKindOf(int32_t propertyType);

}  // namespace minihost

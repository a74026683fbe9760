// The object-type codes of the stand-in host's nodes and properties, and their names in
// scene documents. A code without a name is still a valid node or property type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace minihost {

namespace node_type {
inline constexpr int32_t kContainer = 1, kModel = 2, kGroup = 3, kDecal = 4, kDecalClip = 5,
                         kDecalContainer = 6, kDecalClipContainer = 7, kGroupContainer = 8,
                         kCamera = 9, kLight = 10, kMaterial = 24;
}
namespace property_type {
inline constexpr int32_t kBoolCategory = 118, kAttributes = 148, kBool = 150, kMarker = 152,
                         kRenderOptions = 154, kPercent = 159, kFloat = 160, kColor = 161,
                         kString = 162, kTime = 163, kTypeValue = 164;
}

std::optional<int32_t> NodeTypeCode(std::string_view name);
std::optional<std::string_view> NodeTypeName(int32_t code);
std::optional<int32_t> PropertyTypeCode(std::string_view name);
std::optional<std::string_view> PropertyTypeName(int32_t code);

}  // namespace minihost

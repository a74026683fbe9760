/*
 * Translates between the type names of scene documents and the integer codes kept in records. One
 * constant table for nodes and one for properties are each scanned in both directions, so a single
 * entry serves both lookups. A miss gives nullopt and leaves the decision to the caller.
 */
#include "minihost/type_codes.h"

#include <array>
#include <utility>

#include "base/text.h"

namespace minihost {
namespace {

using Entry = std::pair<std::string_view, int32_t>;

// One entry more than the written size fails to compile, but a size larger than the list adds
// entries of code 0 with an empty name, which NameOf would return for 0.
constexpr std::array<Entry, 11> kNodeTypes{{
    {"container", node_type::kContainer},
    {"model", node_type::kModel},
    {"group", node_type::kGroup},
    {"decal", node_type::kDecal},
    {"decalClip", node_type::kDecalClip},
    {"decalContainer", node_type::kDecalContainer},
    {"decalClipContainer", node_type::kDecalClipContainer},
    {"groupContainer", node_type::kGroupContainer},
    {"camera", node_type::kCamera},
    {"light", node_type::kLight},
    {"material", node_type::kMaterial},
}};

constexpr std::array<Entry, 11> kPropertyTypes{{
    {"boolCategory", property_type::kBoolCategory},
    {"attributes", property_type::kAttributes},
    {"bool", property_type::kBool},
    {"marker", property_type::kMarker},
    {"renderOptions", property_type::kRenderOptions},
    {"percent", property_type::kPercent},
    {"float", property_type::kFloat},
    {"color", property_type::kColor},
    {"string", property_type::kString},
    {"time", property_type::kTime},
    {"typeValue", property_type::kTypeValue},
}};

template <size_t N>
std::optional<int32_t> CodeOf(const std::array<Entry, N>& table, std::string_view name) {
  for (const Entry& entry : table) {
    if (base::SameShortText(entry.first, name)) return entry.second;
  }
  return std::nullopt;
}

// The view refers to a string literal, so it stays valid for the whole run. In the node table 24
// gives "material" and 11 gives nullopt.
template <size_t N>
std::optional<std::string_view> NameOf(const std::array<Entry, N>& table, int32_t code) {
  for (const Entry& entry : table) {
    if (entry.second == code) return entry.first;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int32_t> NodeTypeCode(std::string_view name) { return CodeOf(kNodeTypes, name); }
std::optional<std::string_view> NodeTypeName(int32_t code) { return NameOf(kNodeTypes, code); }
std::optional<int32_t> PropertyTypeCode(std::string_view name) { return CodeOf(kPropertyTypes, name); }
std::optional<std::string_view> PropertyTypeName(int32_t code) { return NameOf(kPropertyTypes, code); }

}  // namespace minihost

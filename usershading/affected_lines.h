// The texts of the affected-object list's lines. A model line is the model's name as it
// is; every other line formats the name of its object into one of the fixed texts below
// ("%s" stands for the name). A null name is formatted as the empty text, so the line
// keeps its spaces and its other words.
#pragma once

#include <string>
#include <string_view>

namespace plyforge {

// Scopes 2 and 3 ("models/groups", "models/groups/ decals").
inline constexpr std::string_view kGroupLine = "      Group    %s";
inline constexpr std::string_view kDecalLine = "      Decal    %s";
// Scope 4 ("models/groups/decals/materials").
inline constexpr std::string_view kModelMaterialLine = "      Material        %s";
inline constexpr std::string_view kModelMaterialClipLine = "      Material        %s    Clip";
inline constexpr std::string_view kMaterialScopeGroupLine = "      Group        %s";
inline constexpr std::string_view kGroupMaterialLine = "          Material    %s";
inline constexpr std::string_view kGroupMaterialClipLine = "          Material    %s    Clip";
inline constexpr std::string_view kMaterialScopeDecalLine = "      Decal        %s";

// The model's name; the empty text for a null name.
std::string ModelLine(const char* name);
// format with its one "%s" replaced by name (null: the empty text).
std::string FormatLine(std::string_view format, const char* name);

}  // namespace plyforge

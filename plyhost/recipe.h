// A recipe: the settings of dialog 2003 kept in a file, so a user pass can be run again.
// `{"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000", ...,
// "scope": "models", "select": ["Robot", 2]}`: one field per setting (null or absent:
// off), the scope word (null or absent: all), the lines to select ("all", or texts and
// indexes). ReadRecipeFile refuses a bad file with PlyhostError (exit status 2) naming
// the fault by its JSON path, or by line and column when it is not JSON or is nested more
// than kMaxRecipeDepth deep; running out of memory is exit status 1 naming the recipe. It
// holds the file once and little more: its peak is under 4 times the file's size + 16 MB
// (recipe_lines.h). RecipeJson writes the form ReadRecipeFile reads back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/recipe_lines.h"
#include "plyhost/run_options.h"

namespace plyhost {

struct Recipe {
  // One entry per kDialogSettings row, in the options' form: "#RRGGBB" (upper case), the
  // number's digits, "" for the flag; nothing when off.
  std::array<std::optional<std::string>, kDialogSettings.size()> settings;
  std::string scope{kDefaultScopeWord};
  bool selectAll = false;
  RecipeLines select;
};

// The recipe field of each kDialogSettings row, in the table's order.
inline constexpr std::array<std::string_view, kDialogSettings.size()> kRecipeFields = {
    "diffuseColor",      "ambienceColor",       "specularColor",
    "ambienceIntensity", "specularIntensity",   "specularSize",
    "reflectionIntensity", "decalIntensity",    "allDecalTypes"};

inline constexpr size_t kMaxRecipeDepth = 2000;

Recipe ReadRecipeFile(const std::string& path);
std::string RecipeJson(const Recipe& recipe);

}  // namespace plyhost

// A recipe: the settings of dialog 2003 kept in a file, so a user pass can be run again.
// `{"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000", ...,
// "scope": "models", "select": ["Robot", 2]}`: one field per setting (null or absent:
// off), the scope word (null or absent: all), the lines to select ("all", or texts and
// indexes). ReadRecipeText reads the file's bytes (a call reads them once, call_input_bytes.h);
// ParseRecipe refuses a bad recipe with PlyhostError (exit status 2) naming the fault by its
// JSON path, the file named by its path; RecipeJson writes the form ParseRecipe reads back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/run_options.h"

namespace plyhost {

// A line to select: its text (every line showing it, spaces around removed) or its index.
struct RecipeLine {
  std::optional<std::string> text;
  int index = 0;
};

struct Recipe {
  // One entry per kDialogSettings row, in the options' form: "#RRGGBB" (upper case), the
  // number's digits, "" for the flag; nothing when off.
  std::array<std::optional<std::string>, kDialogSettings.size()> settings;
  std::string scope{kDefaultScopeWord};
  bool selectAll = false;
  std::vector<RecipeLine> select;
};

// The recipe field of each kDialogSettings row, in the table's order.
inline constexpr std::array<std::string_view, kDialogSettings.size()> kRecipeFields = {
    "diffuseColor",      "ambienceColor",       "specularColor",
    "ambienceIntensity", "specularIntensity",   "specularSize",
    "reflectionIntensity", "decalIntensity",    "allDecalTypes"};

std::string ReadRecipeText(const std::string& path);
Recipe ParseRecipe(std::string_view text, const std::string& path);
std::string RecipeJson(const Recipe& recipe);

}  // namespace plyhost

// A recipe: the settings of dialog 2003 kept in a file, so a user pass can be run again.
// `{"format": "plyforge-recipe", "version": 1, "diffuseColor": "#FF8000", ...,
// "scope": "models", "select": ["Robot", 2]}`: one field per setting (null or absent:
// off), the scope word (null or absent: all), the lines to select ("all", or texts and
// indexes). ReadRecipeText reads the file's bytes (a call reads them once,
// call_input_bytes.h); ParseRecipe refuses a bad recipe with PlyhostError (exit status 2)
// naming the fault by its JSON path, or by line and column when it is not JSON or is nested
// more than kMaxRecipeDepth deep; running out of memory is exit status 1 naming the recipe.
// It holds the text once and little more: its peak is under 4 times the file's size + 16 MB
// (recipe_lines.h). RecipeJson writes the form ParseRecipe reads back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/cli/heap_peak.h"
#include "plyhost/dialogs/recipe_lines.h"
#include "plyhost/cli/run_options.h"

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

std::string ReadRecipeText(const std::string& path);
Recipe ParseRecipe(std::string_view text, const std::string& path);

// The test fault switches' watch on the heap while a call reads and parses its recipe, from
// the file's first byte on: PLYHOST_FAULT_RECIPE_MEMORY=N makes that run out of memory past
// N bytes, PLYHOST_TRACE_RECIPE_MEMORY prints its peak when the watch ends (heap_peak.h).
// Nothing without the switches compiled in or without --recipe. One at a time.
class RecipeMemoryWatch {
 public:
  explicit RecipeMemoryWatch(const RunOptions& options);
  ~RecipeMemoryWatch();
  RecipeMemoryWatch(const RecipeMemoryWatch&) = delete;
  RecipeMemoryWatch& operator=(const RecipeMemoryWatch&) = delete;

 private:
  std::optional<HeapPeak> peak_;
  std::string label_;
  bool traced_ = false;
};
std::string RecipeJson(const Recipe& recipe);

}  // namespace plyhost

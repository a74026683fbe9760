// The user actions `plyhost run --pass KIND` plays on the module's dialogs: in dialog
// 2002 the kind's radio button and OK; for the user kind then in dialog 2003 each
// setting (check box, then the colour chooser's answer and the Color button, or the
// number typed into the edit field), the scope radio button, select-all, each --select,
// and OK. Each action is labelled with the option it comes from; played from a recipe,
// with the recipe file and the field (`r.json: select[1]`).
#pragma once

#include <string_view>
#include <vector>

#include "plyhost/module/pass_kinds.h"
#include "plyhost/dialogs/recipe.h"
#include "plyhost/cli/run_options.h"
#include "ui/script/dialog_script.h"

namespace plyhost {

// Where an action comes from, set as its ScriptAction::origin and carried into its
// failure: a --select's or a recipe's select failing is the user's input, not a fault.
enum class ActionOrigin : int {
  kOther = 0,
  kSelectOption = 1,  // a --select; its label is kSelectLabelPrefix and the user's text
  kRecipeSelect = 2,  // a line of a recipe's select list
};
inline ActionOrigin OriginOfTag(int origin) { return static_cast<ActionOrigin>(origin); }

inline constexpr std::string_view kSelectLabelPrefix = "--select ";

// REQUIRES: options passed ValidateRunOptions and kind is the one --pass names.
std::vector<ScriptAction> PassActions(const PassKindInfo& kind, const RunOptions& options);

// The user pass's actions from a recipe; recipeLabel is the file as messages name it.
std::vector<ScriptAction> RecipeActions(const Recipe& recipe, const std::string& recipeLabel);

// The label of the action selecting line `position` of a recipe's select list.
std::string RecipeSelectLabel(const std::string& recipeLabel, size_t position);

}  // namespace plyhost

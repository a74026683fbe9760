/*
 * Turns a pass kind with its options, or a recipe, into the ordered script that plays the dialogs.
 * Both ways start with the same opening actions and share one helper for the settings, so they
 * differ mainly in where values come from and how actions are labelled. The order of the list is
 * the order of play: settings, scope and selection stand between the expected second dialog and
 * its OK. Values are taken as already checked, and lookups are dereferenced without a test.
 */
#include "plyhost/dialogs/pass_actions.h"

#include <string>

#include "ui/win_types.h"

namespace plyhost {
namespace {

constexpr int kOkId = IDOK;

ScriptAction ExpectDialog(int id, const std::string& label) {
  ScriptAction action = ScriptAction::Of(ScriptActionKind::kExpectDialog, label);
  action.id = id;
  return action;
}

// COLORREF keeps red in the lowest byte, so the bytes change places: 0xFF8000 gives red 0xFF,
// green 0x80, blue 0x00, which is 0x000080FF. Each cast keeps the low eight bits only.
COLORREF ToColorRef(unsigned rrggbb) {
  return RGB(static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
             static_cast<uint8_t>(rrggbb));
}

void AddSettingActions(const DialogSetting& setting, const std::string& value,
                       const std::string& label, std::vector<ScriptAction>& actions) {
  actions.push_back(ScriptAction::Click(setting.checkId, label));
  switch (setting.form) {
    case SettingForm::kColor:
      // The chooser's answer is queued before the click on the button that opens it, because the
      // chooser is modal and needs its answer while that click is still being handled. The value
      // must parse as a hex colour, since the result is dereferenced unchecked.
      actions.push_back(ScriptAction::ColorOk(ToColorRef(*ParseHexColor(value)), label));
      actions.push_back(ScriptAction::Click(setting.valueId, label));
      break;
    case SettingForm::kNumber:
      actions.push_back(ScriptAction::Type(setting.valueId, value, label));
      break;
    case SettingForm::kFlag:
      break;
  }
}

}  // namespace

// Dialog 2002 with the kind chosen and OK, then dialog 2003 expected.
std::vector<ScriptAction> OpeningActions(const PassKindInfo& kind, const std::string& passLabel) {
  std::vector<ScriptAction> actions;
  actions.push_back(ExpectDialog(kPassKindDialogId, passLabel));
  actions.push_back(ScriptAction::Click(kind.radioId, passLabel));
  actions.push_back(ScriptAction::Click(kOkId, passLabel));
  if (kind.word == kUserKindWord) actions.push_back(ExpectDialog(kUserShadingDialogId, passLabel));
  return actions;
}

std::vector<ScriptAction> PassActions(const PassKindInfo& kind, const RunOptions& options) {
  const std::string passLabel = "--pass " + std::string(kind.word);
  std::vector<ScriptAction> actions = OpeningActions(kind, passLabel);
  // For the other kinds the script ends with the first dialog's OK, and settings, scope and
  // selects are not looked at.
  if (kind.word != kUserKindWord) return actions;

  // The options and the table share one index, so row i of one must describe entry i of the other.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (!options.settings[i]) continue;
    const DialogSetting& setting = kDialogSettings[i];
    // A flag has no value to show, so its label is the option alone; the others read as option,
    // space, value.
    const std::string label = setting.form == SettingForm::kFlag
                                  ? std::string(setting.option)
                                  : std::string(setting.option) + " " + *options.settings[i];
    AddSettingActions(setting, *options.settings[i], label, actions);
  }
  if (options.scope) {
    actions.push_back(
        ScriptAction::Click(FindScopeWord(*options.scope)->radioId, "--scope " + *options.scope));
  }
  if (options.selectAll) {
    actions.push_back(ScriptAction::Of(ScriptActionKind::kSelectAll, "--select-all"));
  }
  for (const std::string& text : options.selects) {
    actions.push_back(ScriptAction::Select(text, std::string(kSelectLabelPrefix) + text));
    actions.back().origin = static_cast<int>(ActionOrigin::kSelectOption);
  }
  actions.push_back(ScriptAction::Click(kOkId, passLabel));
  return actions;
}


std::string RecipeSelectLabel(const std::string& recipeLabel, size_t position) {
  return recipeLabel + ": select[" + std::to_string(position) + "]";
}

std::vector<ScriptAction> RecipeActions(const Recipe& recipe, const std::string& recipeLabel) {
  const std::string passLabel = recipeLabel + ": the user pass";
  std::vector<ScriptAction> actions = OpeningActions(*FindPassKind(kUserKindWord), passLabel);
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (!recipe.settings[i]) continue;
    AddSettingActions(kDialogSettings[i], *recipe.settings[i],
                      recipeLabel + ": " + std::string(kRecipeFields[i]), actions);
  }
  // The dialog opens in scope all, so that scope needs no click.
  if (recipe.scope != kDefaultScopeWord) {
    actions.push_back(
        ScriptAction::Click(FindScopeWord(recipe.scope)->radioId, recipeLabel + ": scope"));
  }
  if (recipe.selectAll) {
    actions.push_back(ScriptAction::Of(ScriptActionKind::kSelectAll, recipeLabel + ": select"));
  }
  size_t i = 0;
  for (const RecipeLine line : recipe.select) {
    // Texts and indexes share one count from 0, so for ["Robot", 2] the index 2 is labelled
    // select[1].
    const std::string label = RecipeSelectLabel(recipeLabel, i++);
    // The line's text is a view into the recipe's own buffer, so the action is given a string of
    // its own.
    actions.push_back(line.text ? ScriptAction::Select(std::string(*line.text), label)
                                : ScriptAction::SelectIndex(line.index, label));
    actions.back().origin = static_cast<int>(ActionOrigin::kRecipeSelect);
  }
  actions.push_back(ScriptAction::Click(kOkId, passLabel));
  return actions;
}

}  // namespace plyhost

/*
 * Translates the command-line options of a pass into the list of dialog actions a user would
 * perform. Every pass starts with dialog 2002; the user kind goes on to dialog 2003 with its
 * settings, scope and selections. Order in the list is the order of play, and the labels carry the
 * option's text so that an action can be traced back to it.
 */
#include "plyhost/pass_actions.h"

#include <string>

#include "platform/win_types.h"

namespace plyhost {
namespace {

constexpr int kOkId = IDOK;

ScriptAction ExpectDialog(int id, const std::string& label) {
  ScriptAction action = ScriptAction::Of(ScriptActionKind::kExpectDialog, label);
  action.id = id;
  return action;
}

// Splits the number from the top: 0xFF8000 gives red 0xFF, green 0x80 and blue 0, as the casts
// drop the higher bits.
COLORREF ToColorRef(unsigned rrggbb) {
  return RGB(static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8),
             static_cast<uint8_t>(rrggbb));
}

void AddSettingActions(const DialogSetting& setting, const std::string& value,
                       std::vector<ScriptAction>& actions) {
  const std::string label = setting.form == SettingForm::kFlag
                                ? std::string(setting.option)
                                : std::string(setting.option) + " " + value;
  actions.push_back(ScriptAction::Click(setting.checkId, label));
  switch (setting.form) {
    case SettingForm::kColor:
      // The value must already be one that ParseHexColor accepts, since its result is dereferenced
      // here.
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

std::vector<ScriptAction> PassActions(const PassKindInfo& kind, const RunOptions& options) {
  const std::string passLabel = "--pass " + std::string(kind.word);
  std::vector<ScriptAction> actions;
  actions.push_back(ExpectDialog(kPassKindDialogId, passLabel));
  actions.push_back(ScriptAction::Click(kind.radioId, passLabel));
  actions.push_back(ScriptAction::Click(kOkId, passLabel));
  if (kind.word != kUserKindWord) return actions;

  actions.push_back(ExpectDialog(kUserShadingDialogId, passLabel));
  // settings[i] belongs to kDialogSettings[i], so the two must keep the same order. Unset options
  // add no action and leave the dialog's own state alone.
  for (size_t i = 0; i < kDialogSettings.size(); ++i) {
    if (options.settings[i]) AddSettingActions(kDialogSettings[i], *options.settings[i], actions);
  }
  if (options.scope) {
    actions.push_back(
        ScriptAction::Click(FindScopeWord(*options.scope)->radioId, "--scope " + *options.scope));
  }
  if (options.selectAll) {
    actions.push_back(ScriptAction::Of(ScriptActionKind::kSelectAll, "--select-all"));
  }
  for (const std::string& text : options.selects) {
    actions.push_back(ScriptAction::Select(text, "--select " + text));
  }
  // This OK ends dialog 2003, so it has to come after all settings and selections.
  actions.push_back(ScriptAction::Click(kOkId, passLabel));
  return actions;
}

}  // namespace plyhost

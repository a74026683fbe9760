/*
 * Turns the controls of the settings dialog into a Recipe once its modal loop has returned. The
 * forwarding backend runs the loop first; if that dialog then ended with OK, ReadSettings walks
 * the setting table row by row, takes the scope from the radio buttons and lets ReadSelection add
 * the chosen lines. A missing control does not stop the reading: it counts as unchecked, as empty
 * text or as black.
 */
#include "plyhost/dialogs/recipe_watch.h"

#include <cstdio>
#include <map>
#include <string>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "base/text.h"
#include "plyhost/module/pass_kinds.h"

namespace plyhost {
namespace {

constexpr int kAffectedListId = 2017;

bool IsChecked(const CDialog& dialog, int id) {
  const auto* box = dialog.GetDlgItemAs<CButton>(id);
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

std::string ColorText(COLORREF color) {
  char text[8];
  // The buffer holds exactly seven characters and the final null: red 255, green 128, blue 0 gives
  // #FF8000.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return text;
}

// The number an edit field shows, written without leading zeros; its text as it is when
// it is not a number (OK's validation lets none through).
std::string NumberText(const CDialog& dialog, int id) {
  const auto* field = dialog.GetDlgItemAs<CWnd>(id);
  const std::string text = field != nullptr ? field->GetWindowText() : std::string();
  const std::optional<uint64_t> number = IsAsciiDigits(text) ? base::ParseDigits(text, 10) : std::nullopt;
  return number ? std::to_string(*number) : text;
}

std::string_view TrimmedSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void ReadSelection(const CListBox& list, bool selectAllAsked, Recipe& recipe) {
  const int count = list.GetCount();
  std::vector<bool> selected(static_cast<size_t>(count));
  int selectedCount = 0;
  for (int i = 0; i < count; ++i) {
    selected[static_cast<size_t>(i)] = list.GetSel(i) > 0;
    selectedCount += selected[static_cast<size_t>(i)] ? 1 : 0;
  }
  // An empty list never counts as "all"; it falls through and adds nothing to the selection.
  if (selectAllAsked && count > 0 && selectedCount == count) {
    recipe.selectAll = true;
    return;
  }
  std::vector<std::string> texts(static_cast<size_t>(count));
  std::map<std::string, int> shown;  // how many lines show each text
  // Counts every line, selected or not, before any is recorded, since an unselected twin also
  // makes a text ambiguous. With "Box", " Box " and "Cone" all selected, Box counts 2 after
  // trimming, so those two go by index 0 and 1 and Cone by its text.
  for (int i = 0; i < count; ++i) {
    texts[static_cast<size_t>(i)] = std::string(TrimmedSpaces(list.GetText(i)));
    ++shown[texts[static_cast<size_t>(i)]];
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!selected[i]) continue;
    if (shown[texts[i]] == 1) {
      recipe.select.AddText(texts[i]);
    } else {
      recipe.select.AddIndex(static_cast<int>(i));
    }
  }
}

Recipe ReadSettings(const CDialog& dialog, bool selectAllAsked) {
  Recipe recipe;
  for (size_t row = 0; row < kDialogSettings.size(); ++row) {
    const DialogSetting& setting = kDialogSettings[row];
    if (!IsChecked(dialog, setting.checkId)) continue;
    switch (setting.form) {
      case SettingForm::kColor: {
        const auto* button = dialog.GetDlgItemAs<CButton>(setting.valueId);
        const std::optional<COLORREF> swatch = button ? button->Swatch() : std::nullopt;
        recipe.settings[row] = ColorText(swatch.value_or(0));
        break;
      }
      case SettingForm::kNumber: recipe.settings[row] = NumberText(dialog, setting.valueId); break;
      // The empty text only marks the switch as on; an unchecked row keeps no value at all.
      case SettingForm::kFlag: recipe.settings[row] = std::string(); break;
    }
  }
  // "all types" only counts with the decal intensity it belongs to.
  if (!recipe.settings[kDecalIntensity]) recipe.settings[kAllDecalTypes].reset();
  for (const ScopeWord& scope : kScopeWords) {
    if (IsChecked(dialog, scope.radioId)) recipe.scope = std::string(scope.word);
  }
  if (const auto* list = dialog.GetDlgItemAs<CListBox>(kAffectedListId)) {
    ReadSelection(*list, selectAllAsked, recipe);
  }
  return recipe;
}

}  // namespace

void RecipeWatch::RunModalLoop(CDialog& dialog) {
  ForwardingBackend::RunModalLoop(dialog);
  // The controls live until DoModal returns, so the settings can still be read here.
  if (dialog.TemplateId() != kUserShadingDialogId) return;
  // A dialog that was cancelled or has not ended leaves the settings of an earlier OK in place.
  if (!dialog.HasEnded() || dialog.Result() != IDOK) return;
  settings_ = ReadSettings(dialog, selectAllAsked_);
}

}  // namespace plyhost

// The OK step of dialog 2003: take the values, copy the switched-on settings into every
// record, then set the apply flags of the affected records (every record for scope 0,
// else those whose lines are selected).
#include <algorithm>
#include <vector>

#include "ui/controls.h"
#include "usershading/chosen_settings.h"
#include "usershading/inventory_records.h"
#include "usershading/surface_setting_table.h"
#include "usershading/user_shading_dialog.h"

namespace plyforge {

void UserShadingDialog::OnOK() {
  if (!UpdateData(true)) return;
  CopySettingsToInventory();
  if (scope == kAffectAll) {
    MarkAllEntries();
  } else {
    MarkSelectedEntries();
  }
  EndDialog(IDOK);
}

ChosenSettings UserShadingDialog::Chosen() const {
  ChosenSettings chosen;
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    chosen.surface.*setting.applyFlag = this->*setting.switchMember != 0;
    if (setting.kind == SettingKind::kColor) {
      chosen.surface.*setting.color = ColorFromColorRef(this->*setting.dialogColor);
    } else {
      chosen.surface.*setting.amount = FractionFromPercent(this->*setting.dialogAmount);
    }
  }
  chosen.decalOn = decalIntensityOn != 0;
  chosen.decalValue = FractionFromPercent(decalIntensity);
  chosen.allDecalTypes = allDecalTypes != 0;
  return chosen;
}

void UserShadingDialog::CopySettingsToInventory() {
  const ChosenSettings chosen = Chosen();
  ForEachRecord(*inventory, [&chosen](auto& record, int32_t) { CopySettings(chosen, record); });
}

void UserShadingDialog::MarkAllEntries() {
  const ChosenSettings chosen = Chosen();
  ForEachRecord(*inventory, [&chosen](auto& record, int32_t) { MarkSettings(chosen, record); });
}

void UserShadingDialog::MarkSelectedEntries() {
  const CListBox* list = AffectedList();
  if (list == nullptr) return;
  const int lineCount = std::max(list->GetCount(), 0);
  std::vector<int> indexes(static_cast<size_t>(lineCount));
  const int selectedCount = lineCount > 0 ? list->GetSelItems(lineCount, indexes.data()) : 0;

  // A record is marked when its row is a selected line. Flagging the selected lines by
  // index first lets one pass over the records decide each in constant time, instead of
  // comparing every selected line with every record.
  std::vector<bool> selected(static_cast<size_t>(lineCount), false);
  for (int i = 0; i < selectedCount; ++i) {
    const int line = indexes[static_cast<size_t>(i)];
    if (line >= 0 && line < lineCount) selected[static_cast<size_t>(line)] = true;
  }
  const auto isSelected = [&selected](int32_t row) {
    return row >= 0 && static_cast<size_t>(row) < selected.size() &&
           selected[static_cast<size_t>(row)];
  };

  const ChosenSettings chosen = Chosen();
  ForEachRecord(*inventory, [&](auto& record, int32_t row) {
    if (isSelected(row)) MarkSettings(chosen, record);
  });
}

}  // namespace plyforge

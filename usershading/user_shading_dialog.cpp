/*
 * Runs the dialog where surface and decal values are entered and the affected records chosen. The
 * constructor turns the setting table into click handlers: switches enable their value controls,
 * colour buttons open the chooser, and scope buttons refill the list. A picked colour goes
 * straight into its member, while numbers and switches travel through DoDataExchange. The OK step
 * then converts these members for the inventory, which the dialog points to but does not own.
 */
#include "usershading/user_shading_dialog.h"

#include <array>
#include <utility>

#include "host/app.h"
#include "ui/color_dialog.h"
#include "ui/controls.h"
#include "ui/data_exchange.h"
#include "usershading/user_shading_ids.h"

namespace plyforge {
namespace {

using namespace user_shading_id;

constexpr float kLowestValue = 0.0f;
constexpr float kHighestValue = 1000.0f;

// The decal setting's switch enables its edit field and the "all types" box; each surface
// setting's switch its one value control.
constexpr std::array<int, 2> kDecalValueIds{kDecalIntensityEdit, kAllDecalTypes};

// The range check works on the value DDX_Text has just exchanged, so it comes second. The limits 0
// and 1000 percent become the fractions 0 and 10 in the records.
void ExchangePercent(CDataExchange* pDX, int id, float& value) {
  DDX_Text(pDX, id, value);
  DDV_MinMaxFloat(pDX, value, kLowestValue, kHighestValue);
}

}  // namespace

UserShadingDialog::UserShadingDialog(ShadingInventory& shadingInventory)
    : CDialog(kDialog, GetMainApplicationWnd()), inventory(&shadingInventory) {
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    const int switchId = setting.switchId;
    OnClicked(switchId, [this, switchId] { OnSwitchClicked(switchId); });
  }
  OnClicked(kDecalIntensityOn, [this] { OnSwitchClicked(kDecalIntensityOn); });
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    if (setting.kind != SettingKind::kColor) continue;
    COLORREF UserShadingDialog::*member = setting.dialogColor;
    OnClicked(setting.valueId, [this, member] { PickColor(this->*member); });
  }
  // The radio ids must follow kScopeAll in the order of the scope values, because each id is a
  // sum: scope 2 is kScopeAll + 2. Each handler captures its own copy of the scope.
  for (AffectedScope radioScope = kAffectAll; radioScope <= kAffectMaterials; ++radioScope) {
    OnClicked(kScopeAll + radioScope, [this, radioScope] { FillAffectedList(radioScope); });
  }
}

bool UserShadingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(kScopeAll, kScopeMaterials, kScopeAll);
  // Colours restart at black on each initialisation, and must be set before the swatches are drawn
  // from them.
  diffuseColor = 0;
  specularColor = 0;
  ambienceColor = 0;
  ShowColorSwatches();
  scope = kAffectAll;
  return true;
}

// Colour values are not exchanged here, since OnInitDialog and PickColor write them directly; only
// their switches are.
void UserShadingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Every number is validated whether or not its switch is on, in this order: the amounts'
  // edit fields, the decal's, the switches, the decal's two boxes, then the settings
  // exchanged last, each switch before its value.
  const auto& table = SurfaceSettingTable();
  for (const SurfaceSetting& setting : table) {
    if (setting.kind == SettingKind::kAmount && !setting.exchangedLast) {
      ExchangePercent(pDX, setting.valueId, this->*setting.dialogAmount);
    }
  }
  ExchangePercent(pDX, kDecalIntensityEdit, decalIntensity);
  for (const SurfaceSetting& setting : table) {
    if (!setting.exchangedLast) DDX_Check(pDX, setting.switchId, this->*setting.switchMember);
  }
  DDX_Check(pDX, kDecalIntensityOn, decalIntensityOn);
  DDX_Check(pDX, kAllDecalTypes, allDecalTypes);
  for (const SurfaceSetting& setting : table) {
    if (!setting.exchangedLast) continue;
    DDX_Check(pDX, setting.switchId, this->*setting.switchMember);
    if (setting.kind == SettingKind::kAmount) {
      ExchangePercent(pDX, setting.valueId, this->*setting.dialogAmount);
    }
  }
}

void UserShadingDialog::OnSwitchClicked(int switchId) {
  // The state comes from the control itself, because the switch member is not updated until the
  // next exchange. A missing box counts as unchecked.
  const auto* box = GetDlgItemAs<CButton>(switchId);
  const bool checked = box != nullptr && box->GetCheck() == BST_CHECKED;
  const auto enable = [this, checked](int valueId) {
    if (CWnd* control = GetDlgItem(valueId)) control->EnableWindow(checked);
  };
  if (switchId == kDecalIntensityOn) {
    for (int valueId : kDecalValueIds) enable(valueId);
    return;
  }
  for (const SurfaceSetting& setting : SurfaceSettingTable()) {
    if (setting.switchId == switchId) enable(setting.valueId);
  }
}

void UserShadingDialog::PickColor(COLORREF& member) {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  // Both buttons stay disabled while the chooser runs, so a click on them cannot end this dialog
  // beneath it. They are enabled again whether or not a colour was accepted.
  if (ok != nullptr) ok->EnableWindow(false);
  if (cancel != nullptr) cancel->EnableWindow(false);
  // The chooser belongs to the host's main window, as the host's own choosers do.
  CColorDialog chooser(member, COLOR_CHOOSER_FLAGS, GetMainApplicationWnd());
  if (chooser.DoModal() == IDOK) {
    member = chooser.GetColor();
    ShowColorSwatches();
  }
  if (ok != nullptr) ok->EnableWindow(true);
  if (cancel != nullptr) cancel->EnableWindow(true);
}

// Refreshes all three buttons, because PickColor receives only a reference and cannot tell which
// button its colour belongs to.
void UserShadingDialog::ShowColorSwatches() {
  const std::array<std::pair<int, COLORREF>, 3> swatches{{{kDiffuseColorButton, diffuseColor},
                                                          {kAmbienceColorButton, ambienceColor},
                                                          {kSpecularColorButton, specularColor}}};
  for (const auto& [buttonId, color] : swatches) {
    if (auto* button = GetDlgItemAs<CButton>(buttonId)) button->SetSwatch(color);
  }
}

// Null when the control is missing or is not a list box; FillAffectedList then still records the
// scope, and MarkSelectedEntries marks nothing.
CListBox* UserShadingDialog::AffectedList() const {
  return GetDlgItemAs<CListBox>(kAffectedList);
}

}  // namespace plyforge

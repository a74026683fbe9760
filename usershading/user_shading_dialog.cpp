#include "usershading/user_shading_dialog.h"

#include <array>
#include <utility>

#include "host/app.h"
#include "platform/color_dialog.h"
#include "platform/controls.h"
#include "platform/data_exchange.h"
#include "usershading/user_shading_ids.h"

namespace plyforge {
namespace {

using namespace user_shading_id;

constexpr float kLowestValue = 0.0f;
constexpr float kHighestValue = 1000.0f;

// Each switch check box and the value controls it enables (0: none).
struct SwitchRow {
  int switchId;
  std::array<int, 2> valueIds;
};
constexpr std::array<SwitchRow, 8> kSwitchRows{{
    {kDiffuseColorOn, {kDiffuseColorButton, 0}},
    {kAmbienceColorOn, {kAmbienceColorButton, 0}},
    {kAmbienceIntensityOn, {kAmbienceIntensityEdit, 0}},
    {kSpecularColorOn, {kSpecularColorButton, 0}},
    {kSpecularIntensityOn, {kSpecularIntensityEdit, 0}},
    {kSpecularSizeOn, {kSpecularSizeEdit, 0}},
    {kReflectionIntensityOn, {kReflectionIntensityEdit, 0}},
    {kDecalIntensityOn, {kDecalIntensityEdit, kAllDecalTypes}},
}};

void ExchangePercent(CDataExchange* pDX, int id, float& value) {
  DDX_Text(pDX, id, value);
  DDV_MinMaxFloat(pDX, value, kLowestValue, kHighestValue);
}

}  // namespace

UserShadingDialog::UserShadingDialog(ShadingInventory& shadingInventory)
    : CDialog(kDialog, GetMainApplicationWnd()), inventory(&shadingInventory) {
  for (const SwitchRow& row : kSwitchRows) {
    const int switchId = row.switchId;
    OnClicked(switchId, [this, switchId] { OnSwitchClicked(switchId); });
  }
  OnClicked(kDiffuseColorButton, [this] { PickColor(diffuseColor); });
  OnClicked(kAmbienceColorButton, [this] { PickColor(ambienceColor); });
  OnClicked(kSpecularColorButton, [this] { PickColor(specularColor); });
  for (AffectedScope radioScope = kAffectAll; radioScope <= kAffectMaterials; ++radioScope) {
    OnClicked(kScopeAll + radioScope, [this, radioScope] { FillAffectedList(radioScope); });
  }
}

bool UserShadingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(kScopeAll, kScopeMaterials, kScopeAll);
  diffuseColor = 0;
  specularColor = 0;
  ambienceColor = 0;
  ShowColorSwatches();
  scope = kAffectAll;
  return true;
}

void UserShadingDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Every number is validated whether or not its switch is on.
  ExchangePercent(pDX, kAmbienceIntensityEdit, ambienceIntensity);
  ExchangePercent(pDX, kSpecularIntensityEdit, specularIntensity);
  ExchangePercent(pDX, kReflectionIntensityEdit, reflectionIntensity);
  ExchangePercent(pDX, kDecalIntensityEdit, decalIntensity);
  DDX_Check(pDX, kDiffuseColorOn, diffuseColorOn);
  DDX_Check(pDX, kAmbienceColorOn, ambienceColorOn);
  DDX_Check(pDX, kAmbienceIntensityOn, ambienceIntensityOn);
  DDX_Check(pDX, kSpecularColorOn, specularColorOn);
  DDX_Check(pDX, kSpecularIntensityOn, specularIntensityOn);
  DDX_Check(pDX, kReflectionIntensityOn, reflectionIntensityOn);
  DDX_Check(pDX, kDecalIntensityOn, decalIntensityOn);
  DDX_Check(pDX, kAllDecalTypes, allDecalTypes);
  DDX_Check(pDX, kSpecularSizeOn, specularSizeOn);
  ExchangePercent(pDX, kSpecularSizeEdit, specularSize);
}

void UserShadingDialog::OnSwitchClicked(int switchId) {
  const auto* box = GetDlgItemAs<CButton>(switchId);
  const bool checked = box != nullptr && box->GetCheck() == BST_CHECKED;
  for (const SwitchRow& row : kSwitchRows) {
    if (row.switchId != switchId) continue;
    for (int valueId : row.valueIds) {
      if (CWnd* control = valueId != 0 ? GetDlgItem(valueId) : nullptr) {
        control->EnableWindow(checked);
      }
    }
  }
}

void UserShadingDialog::PickColor(COLORREF& member) {
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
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

void UserShadingDialog::ShowColorSwatches() {
  const std::array<std::pair<int, COLORREF>, 3> swatches{{{kDiffuseColorButton, diffuseColor},
                                                          {kAmbienceColorButton, ambienceColor},
                                                          {kSpecularColorButton, specularColor}}};
  for (const auto& [buttonId, color] : swatches) {
    if (auto* button = GetDlgItemAs<CButton>(buttonId)) button->SetSwatch(color);
  }
}

CListBox* UserShadingDialog::AffectedList() const {
  return GetDlgItemAs<CListBox>(kAffectedList);
}

}  // namespace plyforge

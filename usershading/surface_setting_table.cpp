/*
 * Builds one constant table that ties each surface setting's control ids to the members and
 * getters behind them, so that the dialog can loop over rows instead of naming every setting. The
 * rows hold pointers to members, not values, and a caller applies them to an object of its own, as
 * in this->*setting.dialogAmount.
 */
#include "usershading/surface_setting_table.h"

#include "usershading/user_shading_dialog.h"
#include "usershading/user_shading_ids.h"

namespace plyforge {

// Being a friend of the dialog lets this function name its private members; a table at namespace
// scope could not.
const std::array<SurfaceSetting, kSurfaceSettingCount>& SurfaceSettingTable() {
  using D = UserShadingDialog;
  using S = SurfaceSettings;
  using A = HAttrProperty;
  using namespace user_shading_id;
  constexpr SettingKind kColor = SettingKind::kColor;
  constexpr SettingKind kAmount = SettingKind::kAmount;
  // Columns are filled by position, so a new field in SurfaceSetting needs a value at the same
  // place in every row. Static storage keeps the returned reference valid after the call.
  static constexpr std::array<SurfaceSetting, kSurfaceSettingCount> kRows{{
      {kColor, kDiffuseColorOn, kDiffuseColorButton, &D::diffuseColorOn, &D::diffuseColor,
       nullptr, &S::diffuseColor, nullptr, &S::applyDiffuseColor, &A::GetDiffuseColor, nullptr,
       false},
      {kColor, kAmbienceColorOn, kAmbienceColorButton, &D::ambienceColorOn, &D::ambienceColor,
       nullptr, &S::ambienceColor, nullptr, &S::applyAmbienceColor, &A::GetAmbianceColor,
       nullptr, false},
      {kAmount, kAmbienceIntensityOn, kAmbienceIntensityEdit, &D::ambienceIntensityOn, nullptr,
       &D::ambienceIntensity, nullptr, &S::ambienceIntensity, &S::applyAmbienceIntensity,
       nullptr, &A::GetAmbiance, false},
      {kColor, kSpecularColorOn, kSpecularColorButton, &D::specularColorOn, &D::specularColor,
       nullptr, &S::specularColor, nullptr, &S::applySpecularColor, &A::GetSpecularColor,
       nullptr, false},
      {kAmount, kSpecularIntensityOn, kSpecularIntensityEdit, &D::specularIntensityOn, nullptr,
       &D::specularIntensity, nullptr, &S::specularIntensity, &S::applySpecularIntensity,
       nullptr, &A::GetSpecularIntensity, false},
      {kAmount, kSpecularSizeOn, kSpecularSizeEdit, &D::specularSizeOn, nullptr,
       &D::specularSize, nullptr, &S::specularSize, &S::applySpecularSize, nullptr,
       &A::GetSpecularSize, true},
      {kAmount, kReflectionIntensityOn, kReflectionIntensityEdit, &D::reflectionIntensityOn,
       nullptr, &D::reflectionIntensity, nullptr, &S::reflectionIntensity,
       &S::applyReflectionIntensity, nullptr, &A::GetReflectivity, false},
  }};
  return kRows;
}

}  // namespace plyforge

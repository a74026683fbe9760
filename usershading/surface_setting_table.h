// The seven surface settings of the user defined shading pass, each described once: its
// switch check box and value control in dialog 2003, the dialog members holding switch
// and value, the record field and apply flag in SurfaceSettings, and the host getter the
// apply step forces. Rows come in the record's field order; a colour row has the colour
// columns set and the amount columns null, an amount row the other way round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/inventory.h"
#include "ui/win_types.h"

namespace plyforge {

class UserShadingDialog;

enum class SettingKind { kColor, kAmount };

struct SurfaceSetting {
  SettingKind kind;
  int switchId;
  int valueId;  // the Color button of a colour, the edit field of an amount
  int32_t UserShadingDialog::*switchMember;
  COLORREF UserShadingDialog::*dialogColor;
  float UserShadingDialog::*dialogAmount;  // in percent
  ColorBuf SurfaceSettings::*color;
  float SurfaceSettings::*amount;
  bool SurfaceSettings::*applyFlag;
  HColorProperty* (HAttrProperty::*colorGetter)() const;
  HFloatProperty* (HAttrProperty::*amountGetter)() const;
  // The dialog exchanges this setting's switch and value after the decal setting, not
  // in row order.
  bool exchangedLast;
};

inline constexpr size_t kSurfaceSettingCount = 7;

const std::array<SurfaceSetting, kSurfaceSettingCount>& SurfaceSettingTable();

}  // namespace plyforge

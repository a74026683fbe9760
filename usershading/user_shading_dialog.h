// Dialog 2003, "User defined shading": eight switchable settings with their colours and
// numbers, the scope of affected objects and the list of those objects. It edits the
// inventory it is constructed on (not owned; REQUIRES: it outlives the dialog and is
// collected before DoModal). Only OK writes into the inventory: the switched-on values
// into every record, apply flags into the affected ones. Cancel changes nothing.
#pragma once

#include <cstdint>

#include "core/inventory.h"
#include "ui/dialog.h"
#include "ui/win_types.h"
#include "usershading/surface_setting_table.h"

class CListBox;

namespace plyforge {

struct ChosenSettings;

// CC_FULLOPEN | CC_PREVENTFULLOPEN | CC_ENABLEHOOK | CC_ANYCOLOR.
inline constexpr uint32_t COLOR_CHOOSER_FLAGS = 278;
static_assert(COLOR_CHOOSER_FLAGS == (CC_FULLOPEN | CC_PREVENTFULLOPEN | CC_ENABLEHOOK | CC_ANYCOLOR));

// Which objects the list shows: 0 all (none listed), 1 models, 2 models and groups,
// 3 also decal clips, 4 also material entries.
using AffectedScope = int32_t;
inline constexpr AffectedScope kAffectAll = 0;
inline constexpr AffectedScope kAffectModels = 1;
inline constexpr AffectedScope kAffectGroups = 2;
inline constexpr AffectedScope kAffectDecals = 3;
inline constexpr AffectedScope kAffectMaterials = 4;

class UserShadingDialog : public CDialog {
 public:
  // Template 2003, owned by the host's main window. Touches neither inventory nor scene.
  explicit UserShadingDialog(ShadingInventory& inventory);

  void DoDataExchange(CDataExchange* pDX) override;
  bool OnInitDialog() override;
  // Takes the values with validation (a failure keeps the dialog open, nothing copied
  // or marked), copies the settings, marks the affected records and ends with IDOK.
  void OnOK() override;

  // Empties the list, resets every row, lists the records of scope and sets the
  // horizontal extent to the widest line (0 for scope 0).
  void FillAffectedList(AffectedScope scope);
  // Sets row -1 in every record of the inventory.
  void ResetListRows();
  void CopySettingsToInventory();
  // Scope 0: every record, for every switched-on setting.
  void MarkAllEntries();
  // Scopes 1 to 4: only the records whose lines are selected.
  void MarkSelectedEntries();
  // Runs the colour chooser on member (one of the three colours) with OK and Cancel
  // disabled meanwhile; Cancel keeps the member as it was, OK also updates the swatches.
  void PickColor(COLORREF& member);

 private:
  // The table names the members holding each surface setting's switch and value.
  friend const std::array<SurfaceSetting, kSurfaceSettingCount>& SurfaceSettingTable();

  // Enables switchId's value controls when the box is checked, disables them when not.
  void OnSwitchClicked(int switchId);
  // Each Color button shows the colour its member holds.
  void ShowColorSwatches();
  CListBox* AffectedList() const;
  // The switched-on settings as the records take them.
  ChosenSettings Chosen() const;

  ShadingInventory* inventory;
  COLORREF diffuseColor = 0;
  COLORREF ambienceColor = 0;
  COLORREF specularColor = 0;
  AffectedScope scope = 0;
  float ambienceIntensity = 0.0f;
  float specularIntensity = 0.0f;
  float reflectionIntensity = 0.0f;
  float decalIntensity = 0.0f;
  int32_t diffuseColorOn = 0;
  int32_t ambienceColorOn = 0;
  int32_t ambienceIntensityOn = 0;
  int32_t specularColorOn = 0;
  int32_t specularIntensityOn = 0;
  int32_t reflectionIntensityOn = 0;
  int32_t decalIntensityOn = 0;
  int32_t allDecalTypes = 0;
  int32_t specularSizeOn = 0;
  float specularSize = 0.0f;
};

}  // namespace plyforge

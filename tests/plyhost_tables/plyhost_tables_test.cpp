/*
 * Holds plyhost's own tables of dialog options, scope words and pass kinds against the module's
 * constants, tables and dialog templates, so an id, suffix or order changed on one side alone
 * fails here. Surface settings are joined to options by switch id, while scopes and pass kinds are
 * matched by position, which makes the order of those tables part of what is checked. The ids are
 * then looked up in the dialog templates, since two equal ids could still name no control or one
 * of the wrong kind.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "command/pass_kinds.h"
#include "command/resource_ids.h"
#include "plyhost/module/pass_kinds.h"
#include "plyhost/cli/run_options.h"
#include "ui/resource_set.h"
#include "tests/support/module_templates.h"
#include "usershading/surface_setting_table.h"
#include "usershading/user_shading_dialog.h"
#include "usershading/user_shading_ids.h"

namespace {

using plyhost::DialogSetting;
using plyhost::SettingForm;

using test_support::ModuleControl;
using test_support::ModuleResources;

// Searches in table order and returns a pointer into the table itself, or null when no option has
// the switch. If two options shared a switch, only the first would be seen.
const DialogSetting* PlyhostSettingOfSwitch(int switchId) {
  for (const DialogSetting& setting : plyhost::kDialogSettings) {
    if (setting.checkId == switchId) return &setting;
  }
  return nullptr;
}

TEST(PlyhostSettingTable, EverySurfaceSettingHasAnOptionWithTheModulesControls) {
  for (const plyforge::SurfaceSetting& setting : plyforge::SurfaceSettingTable()) {
    SCOPED_TRACE("switch " + std::to_string(setting.switchId));
    const DialogSetting* option = PlyhostSettingOfSwitch(setting.switchId);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->valueId, setting.valueId);
    // Every kind other than kColor must be typed as a number, so a surface setting listed as a
    // flag fails here.
    EXPECT_EQ(option->form, setting.kind == plyforge::SettingKind::kColor ? SettingForm::kColor
                                                                          : SettingForm::kNumber);
  }
}

TEST(PlyhostSettingTable, DecalOptionsUseTheModulesDecalControls) {
  namespace id = plyforge::user_shading_id;
  // The decal constants are indexes into the table, so moving a row without its constant makes
  // these id checks fail.
  const DialogSetting& intensity = plyhost::kDialogSettings[plyhost::kDecalIntensity];
  EXPECT_EQ(intensity.checkId, id::kDecalIntensityOn);
  EXPECT_EQ(intensity.valueId, id::kDecalIntensityEdit);
  EXPECT_EQ(intensity.form, SettingForm::kNumber);
  const DialogSetting& allTypes = plyhost::kDialogSettings[plyhost::kAllDecalTypes];
  EXPECT_EQ(allTypes.checkId, id::kAllDecalTypes);
  EXPECT_EQ(allTypes.form, SettingForm::kFlag);
  // The two extra rows are the decal options above; a further option changes the size and fails
  // here until this count is revised.
  EXPECT_EQ(plyhost::kDialogSettings.size(), plyforge::kSurfaceSettingCount + 2);
}

// Options that click a Color button come before those that type a number, as the apply
// step forces colours before amounts.
TEST(PlyhostSettingTable, ColourOptionsComeFirst) {
  // Once a number has been seen, any later colour fails. Flags neither set this nor are checked,
  // so they may stand anywhere.
  bool sawNumber = false;
  for (const DialogSetting& setting : plyhost::kDialogSettings) {
    if (setting.form == SettingForm::kNumber) sawNumber = true;
    if (setting.form == SettingForm::kColor) {
      EXPECT_FALSE(sawNumber) << setting.option;
    }
  }
}

TEST(PlyhostSettingTable, ScopeWordsClickTheModulesScopeButtons) {
  ASSERT_EQ(plyhost::kScopeWords.size(),
            static_cast<size_t>(plyforge::kAffectMaterials - plyforge::kAffectAll + 1));
  for (size_t scope = 0; scope < plyhost::kScopeWords.size(); ++scope) {
    // Button ids must run on without gaps in scope order: index 2 has to be kScopeAll + 2.
    EXPECT_EQ(plyhost::kScopeWords[scope].radioId,
              plyforge::user_shading_id::kScopeAll + static_cast<int>(scope))
        << plyhost::kScopeWords[scope].word;
  }
  EXPECT_EQ(plyhost::kDefaultScopeWord, plyhost::kScopeWords[plyforge::kAffectAll].word);
}

TEST(PlyhostSettingTable, ControlsExistInTheModulesTemplateWithTheirKind) {
  for (const DialogSetting& setting : plyhost::kDialogSettings) {
    SCOPED_TRACE(std::string(setting.option));
    const ControlTemplate* box = ModuleControl(plyhost::kUserShadingDialogId, setting.checkId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ControlKind::kAutoCheckBox);
    // A flag is only a check box, so it has no value control to look up.
    if (setting.form == SettingForm::kFlag) continue;
    const ControlTemplate* value = ModuleControl(plyhost::kUserShadingDialogId, setting.valueId);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind,
              setting.form == SettingForm::kColor ? ControlKind::kPushButton : ControlKind::kEdit);
  }
  for (const plyhost::ScopeWord& scope : plyhost::kScopeWords) {
    const ControlTemplate* radio = ModuleControl(plyhost::kUserShadingDialogId, scope.radioId);
    ASSERT_NE(radio, nullptr) << scope.word;
    EXPECT_EQ(radio->kind, ControlKind::kAutoRadioButton) << scope.word;
  }
}

TEST(PlyhostPassKinds, DialogIdsAreTheModules) {
  EXPECT_EQ(plyhost::kPassKindDialogId, plyforge::kPassKindDialogId);
  EXPECT_EQ(plyhost::kUserShadingDialogId, plyforge::user_shading_id::kDialog);
  EXPECT_NE(ModuleResources().FindDialog(plyhost::kPassKindDialogId), nullptr);
  EXPECT_NE(ModuleResources().FindDialog(plyhost::kUserShadingDialogId), nullptr);
}

TEST(PlyhostPassKinds, EachKindHasTheModulesRadioButtonAndSuffix) {
  // The last kind's value plus one is the count, which also keeps the cast of each index below
  // within the module's kinds.
  ASSERT_EQ(plyhost::kPassKinds.size(),
            static_cast<size_t>(plyforge::kUserDefinedShadingPass + 1));
  for (size_t i = 0; i < plyhost::kPassKinds.size(); ++i) {
    const plyhost::PassKindInfo& kind = plyhost::kPassKinds[i];
    SCOPED_TRACE(std::string(kind.word));
    const auto passKind = static_cast<plyforge::PassKind>(i);
    // Stops before the suffix is compared, as a null one can't be read as text.
    ASSERT_NE(plyforge::PassSuffix(passKind), nullptr);
    EXPECT_EQ(kind.suffix, plyforge::PassSuffix(passKind));
    EXPECT_EQ(kind.radioId, plyforge::kFirstPassKindRadioId + passKind);
    const ControlTemplate* radio = ModuleControl(plyhost::kPassKindDialogId, kind.radioId);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->kind, ControlKind::kAutoRadioButton);
  }
  // Compares addresses: the lookup must return the table's own entry, not an equal copy.
  EXPECT_EQ(plyhost::FindPassKind(plyhost::kUserKindWord),
            &plyhost::kPassKinds[plyforge::kUserDefinedShadingPass]);
}

}  // namespace

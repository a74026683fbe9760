/*
 * Compares the dialog templates and the string delivered by ModuleResources with tables of
 * expected values. No dialog is opened: the templates are read as plain data. The checks go from
 * the list of dialogs to their frames, the order of their controls, and the details of selected
 * controls, and end with two rules for dialog 2003 as a whole. Styles are compared as complete bit
 * masks, so an added flag fails as surely as a missing one. A deliberate change of the layout
 * therefore needs the matching table entry changed too.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "ui/resource_set.h"
#include "tests/support/module_templates.h"

namespace {

using test_support::ModuleControl;
using test_support::ModuleResources;

// Keeps template order and repeated ids, so comparing the result checks number and order at once.
std::vector<int> Ids(const DialogTemplate& dialog) {
  std::vector<int> ids;
  for (const ControlTemplate& control : dialog.controls) ids.push_back(control.id);
  return ids;
}

constexpr uint32_t kModalDialog = kDialogModalFrame | kDialogCaption | kDialogSystemMenu;
// Includes the disabled flag, so the edit fields tabled with it start out disabled, and digits are
// the only input they take.
constexpr uint32_t kEditStyle = kStyleDisabled | kStyleTabStop | kStyleBorder |
                                kStyleRightAligned | kStyleAutoHScroll | kStyleDigitsOnly;

TEST(ModuleResources, HoldTheThreeDialogsInOrderAndTheMenuText) {
  // The count has to hold before the entries are indexed, hence the assertion that stops the test.
  ASSERT_EQ(ModuleResources().Dialogs().size(), 3u);
  EXPECT_EQ(ModuleResources().Dialogs()[0].id, 2002);
  EXPECT_EQ(ModuleResources().Dialogs()[1].id, 2003);
  EXPECT_EQ(ModuleResources().Dialogs()[2].id, 2023);
  ASSERT_NE(ModuleResources().FindString(1), nullptr);
  EXPECT_EQ(*ModuleResources().FindString(1), "Plyforge");
}

struct DialogFrame {
  int id;
  const char* caption;
  int width, height;
};

// Serves both as test name and as printed value. GoogleTest allows just letters, digits and
// underscores in such names, so the parts are joined without blanks.
std::string FrameName(const DialogFrame& frame) { return "Dialog" + std::to_string(frame.id); }
void PrintTo(const DialogFrame& frame, std::ostream* out) { *out << FrameName(frame); }

class ModuleDialogFrames : public testing::TestWithParam<DialogFrame> {};

// Font, point size and style are the same for the three dialogs and so stand here instead of in
// the rows.
TEST_P(ModuleDialogFrames, HaveCaptionSizeFontAndModalFrame) {
  const DialogTemplate* dialog = ModuleResources().FindDialog(GetParam().id);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, GetParam().caption);
  EXPECT_EQ(dialog->width, GetParam().width);
  EXPECT_EQ(dialog->height, GetParam().height);
  EXPECT_EQ(dialog->fontName, "MS Sans Serif");
  EXPECT_EQ(dialog->fontPointSize, 8);
  EXPECT_EQ(dialog->style, kModalDialog);
}

INSTANTIATE_TEST_SUITE_P(Table, ModuleDialogFrames,
                         testing::Values(DialogFrame{2002, "Plyforge", 138, 131},
                                         DialogFrame{2003, "User defined shading", 323, 277},
                                         DialogFrame{2023, "About the plugin", 162, 82}),
                         [](const testing::TestParamInfo<DialogFrame>& param) {
                           return FrameName(param.param);
                         });

// The id -1 occurs several times, so those controls cannot be told apart by id; the comparison
// pins them by position alone. Inserting or moving a control shifts the entries after it and fails
// here.
TEST(ModuleResources, TemplateOrderIsAsTabled) {
  EXPECT_EQ(Ids(*ModuleResources().FindDialog(2002)),
            (std::vector<int>{2000, 2001, 2002, 2003, 2004, 1, 2, 2006}));
  EXPECT_EQ(Ids(*ModuleResources().FindDialog(2003)),
            (std::vector<int>{1, 2, 2005, 2006, 2007, 2012, 2008, 2013, 2009, 2014, 2010, 2015,
                              2021, 2022, 2011, 2016, 2018, 2019, 2020, 2000, 2001, 2002, 2003,
                              2004, 2017, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Ids(*ModuleResources().FindDialog(2023)),
            (std::vector<int>{-1, 3013, -1, 3015, -1, 3014, 3018, 3019, 1}));
}

struct ControlRow {
  int dialog;
  int id;
  ControlKind kind;
  const char* caption;
  std::array<int, 4> rect;
  uint32_t style;
};

// Dialog and control id together name a row: control ids repeat across dialogs.
std::string RowName(const ControlRow& row) {
  return "Dialog" + std::to_string(row.dialog) + "Control" + std::to_string(row.id);
}
void PrintTo(const ControlRow& row, std::ostream* out) { *out << RowName(row); }

class ModuleControls : public testing::TestWithParam<ControlRow> {};

TEST_P(ModuleControls, AreAsTabled) {
  const ControlRow& row = GetParam();
  // The lookup goes by dialog and id, which is why the table has no row with the repeated id -1.
  const ControlTemplate* control = ModuleControl(row.dialog, row.id);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->kind, row.kind);
  EXPECT_EQ(control->caption, row.caption);
  // The additional parentheses keep the commas in the braces from being read as macro argument
  // separators.
  EXPECT_EQ((std::array<int, 4>{control->x, control->y, control->width, control->height}),
            row.rect);
  EXPECT_EQ(control->style, row.style);
}

using K = ControlKind;
// The rows are a selection, not the full set of controls. They include both ends of a radio group:
// 2000 carries the group and tab stop flags, while 2004, later in the same group, has style 0.
// Dialog and id must be unique in the table, because GoogleTest rejects duplicate test names.
INSTANTIATE_TEST_SUITE_P(
    Table, ModuleControls,
    testing::Values(
        ControlRow{2002, 2000, K::kAutoRadioButton, "Diffuse shading", {14, 13, 62, 10}, kStyleGroup | kStyleTabStop},
        ControlRow{2002, 2004, K::kAutoRadioButton, "user defined shading", {14, 85, 79, 10}, 0},
        ControlRow{2002, 1, K::kDefPushButton, "OK", {7, 110, 36, 14}, kStyleGroup | kStyleTabStop},
        ControlRow{2002, 2, K::kPushButton, "Cancel", {51, 110, 36, 14}, kStyleTabStop},
        ControlRow{2002, 2006, K::kPushButton, "About", {95, 110, 36, 14}, kStyleTabStop},
        ControlRow{2003, 1, K::kDefPushButton, "OK", {166, 256, 58, 14}, kStyleTabStop},
        ControlRow{2003, 2005, K::kAutoCheckBox, "color", {13, 18, 37, 10}, kStyleTabStop},
        ControlRow{2003, 2006, K::kPushButton, "Color", {52, 16, 34, 14}, kStyleDisabled | kStyleTabStop},
        ControlRow{2003, 2013, K::kEdit, "", {52, 72, 34, 14}, kEditStyle},
        ControlRow{2003, 2022, K::kEdit, "", {52, 144, 34, 14}, kEditStyle},
        ControlRow{2003, 2020, K::kAutoCheckBox, "all types", {13, 231, 41, 10}, kStyleDisabled | kStyleTabStop},
        ControlRow{2003, 2000, K::kAutoRadioButton, "all", {99, 17, 23, 10}, kStyleGroup | kStyleTabStop},
        ControlRow{2003, 2003, K::kAutoRadioButton, "models/groups/ decals", {99, 30, 84, 10}, 0},
        ControlRow{2003, 2004, K::kAutoRadioButton, "models/groups/decals/materials", {192, 30, 115, 10}, 0},
        ControlRow{2003, 2017, K::kListBox, "", {98, 47, 213, 199},
                   kStyleTabStop | kStyleBorder | kStyleVScroll | kStyleHScroll | kStyleNotify |
                       kStyleNoSort | kStyleNoIntegralHeight | kStyleExtendedSelect},
        ControlRow{2023, 3013, K::kLabel, "xxx", {37, 7, 50, 8}, 0},
        ControlRow{2023, 3015, K::kLabel, "Plyforge developers", {37, 26, 50, 8}, 0},
        ControlRow{2023, 3014, K::kLabel, "xxx", {37, 45, 50, 8}, 0},
        ControlRow{2023, 3019, K::kPushButton, "Check for update", {91, 42, 64, 14}, kStyleTabStop},
        ControlRow{2023, 1, K::kDefPushButton, "OK", {105, 61, 50, 14}, kStyleTabStop}),
    [](const testing::TestParamInfo<ControlRow>& param) { return RowName(param.param); });

// A radio group is entered with Tab through its first button, here 2000, and the arrow keys move
// on from there. So 2000 must have a tab stop and 2001 to 2004 must not. The check runs both ways:
// a control outside the exceptions that lacks the flag fails as well.
TEST(ModuleResources, UserShadingTabStopsSkipOnlyLaterRadiosAndGroupBoxes) {
  for (const ControlTemplate& control : ModuleResources().FindDialog(2003)->controls) {
    bool skipped = control.kind == ControlKind::kGroupBox ||
                   (control.id >= 2001 && control.id <= 2004 &&
                    control.kind == ControlKind::kAutoRadioButton);
    EXPECT_EQ((control.style & kStyleTabStop) != 0, !skipped) << control.caption << control.id;
  }
}

TEST(ModuleResources, UserShadingGroupBoxesAreAsTabled) {
  std::vector<std::pair<std::string, std::array<int, 4>>> boxes;
  for (const ControlTemplate& control : ModuleResources().FindDialog(2003)->controls) {
    // Boxes are picked by kind and kept in template order, so a missing, additional or moved box
    // fails the comparison.
    if (control.kind != ControlKind::kGroupBox) continue;
    boxes.push_back({control.caption, {control.x, control.y, control.width, control.height}});
  }
  using Box = std::pair<std::string, std::array<int, 4>>;
  // The left column is stacked with gaps of 5 units: Diffuse ends at 7 + 28 = 35 and Ambience
  // starts at 40. Decal ends at 202 + 49 = 251, level with Affected at 7 + 244. Changing one
  // height means moving the boxes below it to keep this.
  EXPECT_EQ(boxes, (std::vector<Box>{{"Diffuse", {7, 7, 83, 28}},
                                     {"Ambience", {7, 40, 83, 49}},
                                     {"Specular", {7, 94, 83, 70}},
                                     {"Reflection", {7, 169, 83, 28}},
                                     {"Affected", {94, 7, 222, 244}},
                                     {"Decal", {7, 202, 83, 49}}}));
}

}  // namespace

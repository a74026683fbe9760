// The affected-object list: which lines each scope shows, in which order and text, the
// rows the records keep, and the horizontal extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inventory_flags.h"
#include "ui/controls.h"
#include "ui/ui_faults.h"
#include "shading_fixture.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace usershading_test {
namespace {

using plyforge::ShadingInventory;

// Notes the list as it stands when OK is pressed, then lets the dialog do its OK.
class ListProbe final : public plyforge::UserShadingDialog {
 public:
  using UserShadingDialog::UserShadingDialog;
  // Copies the lines before the base class handles OK, while the list still exists. A script must
  // therefore end with OK (here `key enter`); otherwise `lines` stays empty.
  void OnOK() override {
    const auto* list = GetDlgItemAs<CListBox>(2017);
    for (int i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetText(i));
    extent = list->GetHorizontalExtent();
    UserShadingDialog::OnOK();
  }
  std::vector<std::string> lines;
  // -1 means that OK was never handled, since 0 is a real result for an empty list.
  int extent = -1;
};

// Gives eleven records: Robot, its material Skin with two clips, group Arm with material Paint and
// one clip, group Leg, two decal clips, and Box. The lines show Skin and Paint, not the Coat and
// ArmCoat inside them, and the decals' clip names, not Front or Back.
constexpr const char* kRobotAndBox = R"([
  {"type": "model", "name": "Robot",
   "decals": [{"name": "Front", "clips": [{"name": "Logo"}]},
              {"name": "Back", "clips": [{"name": "Stripe"}]}],
   "groups": [{"name": "Arm", "children": [{"type": "material", "name": "Paint", "children": [
                {"type": "material", "name": "ArmCoat", "properties": [
                  {"name": "ArmGloss", "type": "attributes"}, {"name": "M", "type": "marker"},
                  {"name": "ArmClip", "type": "percent"}]}]}]},
              {"name": "Leg"}],
   "children": [{"type": "material", "name": "Skin", "children": [
     {"type": "material", "name": "Coat", "properties": [
       {"name": "Gloss", "type": "attributes"}, {"name": "M", "type": "marker"},
       {"name": "Clip1", "type": "percent"}, {"name": "Clip2", "type": "percent"}]}]}]},
  {"type": "model", "name": "Box"}])";

// Each test lists one scene: loaded, collected into `inventory`, and a probe dialog made
// on that inventory.
class AffectedList : public ::testing::Test {
 protected:
  // The inventory is filled before the probe is built on it. The scene is kept in a member so that
  // it outlasts the dialog run, and the returned reference is good until the next call.
  ListProbe& Listed(std::string_view children = kRobotAndBox) {
    scene_ = LoadChor(children);
    plyforge::CollectSceneInventory(inventory, scene_->Chor());
    probe_ = std::make_unique<ListProbe>(inventory);
    return *probe_;
  }

  ShadingInventory inventory;

 private:
  std::unique_ptr<minihost::Scene> scene_;
  std::unique_ptr<ListProbe> probe_;
};

struct ScopeCase {
  // The control id of the radio button that the script clicks; it also names the test.
  int radio;
  std::vector<std::string> lines;
};

void PrintTo(const ScopeCase& c, std::ostream* out) { *out << c.radio; }

class ScopeLines : public AffectedList, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(ScopeLines, ListTheseLinesWithTheWidestAsExtent) {
  const ScopeCase& c = GetParam();
  ListProbe& probe = Listed();
  // Choosing the radio button fills the list, and Enter presses OK, which is when the probe takes
  // its copy.
  const DialogRun run = RunDialog(probe, "click " + std::to_string(c.radio) + "\nkey enter\n");
  EXPECT_EQ(FailureText(run), "");
  EXPECT_EQ(probe.lines, c.lines);
  size_t widest = 0;
  for (const std::string& line : c.lines) widest = std::max(widest, line.size());
  // An empty list has extent 0, without the three borders. For radio 2001 the widest line is
  // "Robot", so the extent is 5 character widths plus 3 border widths.
  const int expectedExtent =
      c.lines.empty() ? 0
                      : static_cast<int>(widest) * HeadlessBackend::kCharWidth +
                            3 * HeadlessBackend::kBorderWidth;
  EXPECT_EQ(probe.extent, expectedExtent);
}

// Radio 2001 lists models, 2002 adds groups and 2003 decal clips. 2004 adds materials and their
// clips, placing a model's own materials before its groups, and also widens the gap before group
// and decal names from four spaces to eight.
INSTANTIATE_TEST_SUITE_P(
    AffectedList, ScopeLines,
    ::testing::Values(
        ScopeCase{2000, {}},
        ScopeCase{2001, {"Robot", "Box"}},
        ScopeCase{2002, {"Robot", "      Group    Arm", "      Group    Leg", "Box"}},
        ScopeCase{2003,
                  {"Robot", "      Group    Arm", "      Group    Leg", "      Decal    Logo",
                   "      Decal    Stripe", "Box"}},
        ScopeCase{2004,
                  {"Robot", "      Material        Skin", "      Material        Skin    Clip",
                   "      Material        Skin    Clip", "      Group        Arm",
                   "          Material    Paint", "          Material    Paint    Clip",
                   "      Group        Leg", "      Decal        Logo", "      Decal        Stripe",
                   "Box"}}),
    [](const auto& caseInfo) { return "Radio" + std::to_string(caseInfo.param.radio); });

// Walks the records in the order in which radio 2004 lists them: the model, its materials, each
// group followed by its materials, then the decal clips. The tests rely on this to compare rows
// with line numbers.
std::vector<int32_t> RowsOf(const ShadingInventory& inventory) {
  std::vector<int32_t> rows;
  for (const auto& model : inventory.models) {
    rows.push_back(model.row);
    for (const auto& entry : model.materials) rows.push_back(entry.row);
    for (const auto& group : model.groups) {
      rows.push_back(group.row);
      for (const auto& entry : group.materials) rows.push_back(entry.row);
    }
    for (const auto& clip : model.decalClips) rows.push_back(clip.row);
  }
  return rows;
}

TEST_F(AffectedList, EveryLinesIndexIsTheRowOfItsRecord) {
  ListProbe& probe = Listed();
  EXPECT_EQ(FailureText(RunDialog(probe, "click 2004\nkey enter\n")), "");
  // Records in the order scope 4 lists them.
  EXPECT_EQ(RowsOf(inventory), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(AffectedList, SwitchingScopeEmptiesTheListAndUnlistsTheOtherRecords) {
  ListProbe& probe = Listed();
  // Selects everything in the long list, then switches. The click on 2005 afterwards would set
  // applyDiffuseColor on whatever is still selected, as the last test shows, so it reveals a
  // selection that was carried over.
  const DialogRun run = RunDialog(probe,
                                  "click 2004\nselect-all\nclick 2001\nexpect-lines 2\n"
                                  "click 2005\nkey enter\n");
  EXPECT_EQ(FailureText(run), "");
  EXPECT_EQ(probe.lines, (std::vector<std::string>{"Robot", "Box"}));
  // Only Robot and Box are listed now, at rows 0 and 1. The other nine are back at -1, so no row
  // number from the longer list remains.
  EXPECT_EQ(RowsOf(inventory),
            (std::vector<int32_t>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1}));
  // The selection went with the old lines: nothing is marked.
  EXPECT_FALSE(AnyFlag(inventory));
}

TEST_F(AffectedList, ClickingTheChosenScopeAgainRefillsTheList) {
  ListProbe& probe = Listed();
  // The lines are the same after the second click on 2001, so only the lost selection shows that
  // the list was really refilled.
  const DialogRun run = RunDialog(probe, "click 2001\nselect-all\nclick 2001\nclick 2005\nkey enter\n");
  EXPECT_EQ(FailureText(run), "");
  EXPECT_EQ(probe.lines, (std::vector<std::string>{"Robot", "Box"}));
  EXPECT_FALSE(AnyFlag(inventory));
}

TEST_F(AffectedList, BackToAllEmptiesTheListAndZeroesTheExtent) {
  ListProbe& probe = Listed();
  // Goes through 2004 first, so that there are lines, rows and a wide extent to be cleared.
  EXPECT_EQ(FailureText(RunDialog(probe, "click 2004\nclick 2000\nkey enter\n")), "");
  EXPECT_TRUE(probe.lines.empty());
  EXPECT_EQ(probe.extent, 0);
  // One entry for each of the eleven records, none of them listed.
  EXPECT_EQ(RowsOf(inventory), std::vector<int32_t>(11, -1));
}

TEST_F(AffectedList, NullNamesAreFormattedAsEmptyText) {
  // The model, group, clip and one material have a null name, and the last material has no name
  // field at all; both read as empty. That last material also has no percent property and so gets
  // no clip line.
  ListProbe& probe = Listed(R"([{"type": "model", "name": null,
    "decals": [{"name": "Front", "clips": [{"name": null}]}],
    "groups": [{"name": null, "children": [{"type": "material", "name": null, "children": [
      {"type": "material", "name": "C", "properties": [{"name": "A", "type": "attributes"},
        {"name": "M", "type": "marker"}, {"name": "P", "type": "percent"}]}]}]}],
    "children": [{"type": "material", "children": [
      {"type": "material", "name": "D", "properties": [{"name": "A", "type": "attributes"}]}]}]}])");
  EXPECT_EQ(FailureText(RunDialog(probe, "click 2004\nkey enter\n")), "");
  // Indents and separators stay when a name is empty: "Material", four spaces, the empty name,
  // four spaces, then "Clip".
  EXPECT_EQ(probe.lines, (std::vector<std::string>{
                             "", "      Material        ", "      Group        ",
                             "          Material    ", "          Material        Clip",
                             "      Decal        "}));
}

class AffectedListWithUiFaults : public AffectedList {
 protected:
  // The armed fault is global, so it is cleared here, where it happens even after a failed
  // assertion; otherwise it could reach the next test.
  void TearDown() override { ResetUiFaults(); }
};

TEST_F(AffectedListWithUiFaults, ALineThatCannotBeAddedLeavesItsRecordUnmarkable) {
  ListProbe& probe = Listed();
  // Robot's own line is the first to be added, so the second is the one refused.
  FailNthAddString(2);  // Robot's first material line
  const DialogRun run = RunDialog(probe, "click 2004\nselect-all\nclick 2005\nkey enter\n");
  EXPECT_EQ(FailureText(run), "");
  const auto& robot = inventory.models.at(0);
  EXPECT_LT(robot.materials.at(0).row, 0);
  // The next line moves up into the free place: this record gets row 1, not 2, so rows still match
  // the list's indices.
  EXPECT_EQ(robot.materials.at(1).row, 1);
  // Without a line the record cannot be selected, so select-all passes it by while the records
  // around it are marked.
  EXPECT_FALSE(robot.materials.at(0).surface.applyDiffuseColor);
  EXPECT_TRUE(robot.surface.applyDiffuseColor);
  EXPECT_TRUE(robot.groups.at(0).materials.at(0).surface.applyDiffuseColor);
  // Ten of the eleven lines: one failed line does not stop the filling.
  EXPECT_EQ(probe.lines.size(), 10u);
}

}  // namespace
}  // namespace usershading_test

// Dialog 2002 on its own: what each way of ending it leaves in the inventory's pass kind.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "command/pass_kind_dialog.h"
#include "command_fixture.h"

namespace plyforge::testing {
namespace {

// Runs a table of scripted sessions, each against a fresh inventory, and compares what DoModal
// returned and which kind was stored. The script has to be installed before DoModal runs, and
// Finish must then return an empty string, so a script that went wrong fails its case as well. A
// last test opens the dialog without resources.
struct EndingCase {
  const char* name;
  std::string script;
  int result;
  PassKind passKind;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class PassKindDialogTest : public CommandTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PassKindDialogTest, LeavesTheOutcomeInTheInventory) {
  ShadingInventory inventory;
  PassKindDialog dialog(inventory);
  ScriptedDialogs dialogs(GetParam().script);
  EXPECT_EQ(dialog.DoModal(), GetParam().result);
  EXPECT_EQ(dialogs.Finish(), "");
  EXPECT_EQ(inventory.passKind, GetParam().passKind);
  EXPECT_EQ(inventory.modelCount, 0);
}

// After 2006 the first click 1 closes the box that opened and the second accepts this dialog, so
// 2003 still yields kind 3. Cancelling stores -1 even when 2004 had been clicked before.
INSTANTIATE_TEST_SUITE_P(
    Table, PassKindDialogTest,
    ::testing::Values(EndingCase{"OkKeepsDiffuseShading", "click 1\n", IDOK, 0},
                      EndingCase{"Specularity", "click 2001\nclick 1\n", IDOK, 1},
                      EndingCase{"ShadowWithEnter", "click 2002\nkey enter\n", IDOK, 2},
                      EndingCase{"DepthOfFieldAfterAbout",
                                 "click 2003\nclick 2006\nclick 1\nclick 1\n", IDOK, 3},
                      EndingCase{"UserShadingChosenAgain",
                                 "click 2004\nclick 2001\nclick 2004\nclick 1\n", IDOK, 4},
                      EndingCase{"CancelButton", "click 2004\nclick 2\n", IDCANCEL, -1},
                      EndingCase{"Escape", "key escape\n", IDCANCEL, -1},
                      EndingCase{"Close", "close\n", IDCANCEL, -1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PassKindDialogTest, TemplateMissingLeavesTheInventoryAsMade) {
  // An empty module state has no template to offer, so DoModal returns -1 and the kind keeps its
  // initial 0, unlike the -1 stored by a cancel.
  ModuleState empty;
  ModuleStateScope noResources(empty);
  ShadingInventory inventory;
  PassKindDialog dialog(inventory);
  ScriptedDialogs dialogs("");
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(inventory.passKind, 0);
}

}  // namespace
}  // namespace plyforge::testing

// Dialog 2003 as the user meets it: the opening state, the switches enabling their value
// controls, the colour chooser and the validation of the numbers on OK.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "inventory_flags.h"
#include "minihost/host_faults.h"
#include "ui/color_dialog.h"
#include "ui/controls.h"
#include "ui/ui_backend.h"
#include "shading_fixture.h"
#include "usershading/scene_inventory.h"
#include "usershading/user_shading_dialog.h"

namespace usershading_test {
namespace {

using plyforge::ShadingInventory;
using plyforge::UserShadingDialog;

constexpr const char* kOneModel = R"([{"type": "model", "name": "Robot"}])";

// Every control a switch can enable.
const std::vector<int> kValueControls{2006, 2012, 2013, 2014, 2015, 2022, 2016, 2019, 2020};
// The tests for the opening state walk this list; a new switch also needs a row in the
// SwitchEnabling suite.
const std::vector<int> kSwitches{2005, 2007, 2008, 2009, 2010, 2021, 2011, 2018};
// The text fields among kValueControls. The others are the colour buttons 2006, 2012 and 2014 and
// the check box 2020, which have no number to compare.
const std::vector<int> kEditFields{2013, 2015, 2022, 2016, 2019};

class UserShadingDialogTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so marks set by one test never reach the next.
  // With a single model in the scene, tests can read the result at models.at(0).
  void SetUp() override {
    scene_ = LoadChor(kOneModel);
    plyforge::CollectSceneInventory(inventory_, scene_->Chor());
  }
  // Builds a new dialog on the shared inventory_ and does not apply the result to the scene, so
  // tests judge a run by the inventory's marks and the returned DialogRun.
  DialogRun Run(const std::string& script) {
    UserShadingDialog dialog(inventory_);
    return RunDialog(dialog, script);
  }

  // Declared before inventory_, so it is destroyed after it and the scene outlives what was
  // collected from it.
  std::unique_ptr<minihost::Scene> scene_;
  ShadingInventory inventory_;
};

// 2020 is checked apart from the loop because it is a value control that happens to be a check
// box, not a switch. Number fields must show 0 even while disabled.
TEST_F(UserShadingDialogTest, OpensWithEverySwitchOffAndScopeAll) {
  std::string script = "expect-dialog 2003\n";
  for (int id : kSwitches) script += "expect-checked " + std::to_string(id) + " 0\n";
  script += "expect-checked 2020 0\n";
  for (int id : kValueControls) script += "expect-enabled " + std::to_string(id) + " 0\n";
  for (int id : kEditFields) script += "expect-text " + std::to_string(id) + " 0\n";
  script += "expect-checked 2000 1\nexpect-checked 2001 0\nexpect-checked 2002 0\n"
            "expect-checked 2003 0\nexpect-checked 2004 0\nexpect-lines 0\n"
            "expect-enabled 1 1\nexpect-enabled 2 1\nkey escape\n";
  const DialogRun run = Run(script);
  EXPECT_EQ(FailureText(run), "");
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_FALSE(AnyFlag(inventory_));
}

TEST_F(UserShadingDialogTest, IsOwnedByTheHostsMainWindow) {
  // No modal run happens here, so the test registers the main window itself, before the
  // constructor, which is given no owner.
  minihost::SetMainApplicationWnd(&MainWindow());
  UserShadingDialog dialog(inventory_);
  EXPECT_EQ(dialog.GetParent(), &MainWindow());
  EXPECT_EQ(dialog.TemplateId(), 2003);
}

// List in enables only ids from kValueControls: ExpectEnabledState walks that list, so any other
// id would go unchecked.
struct EnablingRow {
  int switchId;
  std::vector<int> enables;
};

void PrintTo(const EnablingRow& row, std::ostream* out) { *out << row.switchId; }

class SwitchEnabling : public UserShadingDialogTest,
                       public ::testing::WithParamInterface<EnablingRow> {};

// Writes a line for each value control, not just the enabled ones, so a switch that enables too
// much fails as well. For {2019, 2020} that gives two lines ending in 1 and seven ending in 0; an
// empty list expects all nine disabled.
std::string ExpectEnabledState(const std::vector<int>& enabled) {
  std::string script;
  for (int id : kValueControls) {
    const bool on = std::find(enabled.begin(), enabled.end(), id) != enabled.end();
    script += "expect-enabled " + std::to_string(id) + (on ? " 1\n" : " 0\n");
  }
  return script;
}

// The same click line is used twice, since a second click on a check box turns it off again. Each
// switch is tried alone from the opening state.
TEST_P(SwitchEnabling, CheckingEnablesExactlyItsRowAndUncheckingDisablesIt) {
  const EnablingRow& row = GetParam();
  const std::string click = "click " + std::to_string(row.switchId) + "\n";
  const std::string script =
      click + ExpectEnabledState(row.enables) + click + ExpectEnabledState({}) + "key escape\n";
  EXPECT_EQ(FailureText(Run(script)), "");
}

// The switch id becomes the test name, so each id may appear in one row only.
INSTANTIATE_TEST_SUITE_P(UserShadingDialog, SwitchEnabling,
                         ::testing::Values(EnablingRow{2005, {2006}}, EnablingRow{2007, {2012}},
                                           EnablingRow{2008, {2013}}, EnablingRow{2009, {2014}},
                                           EnablingRow{2010, {2015}}, EnablingRow{2021, {2022}},
                                           EnablingRow{2011, {2016}},
                                           EnablingRow{2018, {2019, 2020}}),
                         [](const auto& caseInfo) { return std::to_string(caseInfo.param.switchId); });

// 2020 is checked while 2018 is on; turning 2018 off then disables 2020 but leaves its mark at 1.
// Disabling must not be implemented as clearing.
TEST_F(UserShadingDialogTest, AllTypesChangesOnlyWhileTheDecalSwitchIsOnAndKeepsItsMark) {
  const DialogRun run = Run(
      "expect-enabled 2020 0\n"
      "click 2018\nclick 2020\nexpect-checked 2020 1\n"
      "click 2018\nexpect-enabled 2020 0\nexpect-checked 2020 1\nexpect-enabled 2019 0\n"
      "key escape\n");
  EXPECT_EQ(FailureText(run), "");
}

TEST_F(UserShadingDialogTest, AllTypesCannotBeClickedWhileDisabled) {
  const DialogRun run = Run("click 2020\n");
  // Stops the test before the optional is dereferenced, which would be undefined if the script had
  // run through.
  ASSERT_TRUE(run.failure.has_value());
  EXPECT_EQ(run.failure->kind, ScriptFailureKind::kActionFailed);
  EXPECT_EQ(run.failure->line, 1);
}

// 42 differs from the opening 0, so a field reset on disabling would be noticed.
TEST_F(UserShadingDialogTest, DisabledEditFieldKeepsItsNumber) {
  const DialogRun run = Run(
      "click 2010\ntype 2015 42\nclick 2010\nexpect-enabled 2015 0\nexpect-text 2015 42\n"
      "key escape\n");
  EXPECT_EQ(FailureText(run), "");
}

// Forwards everything to the headless script, noting the state of OK and Cancel and the
// diffuse Color button's swatch each time a colour chooser runs.
class ChooserSpy final : public UiBackend {
 public:
  // Holds a reference, so the script must outlive the spy; the tests declare it first.
  explicit ChooserSpy(HeadlessBackend& script) : script_(script) {}
  void RunModalLoop(CDialog& dialog) override { script_.RunModalLoop(dialog); }
  int RunColorDialog(CColorDialog& chooser) override {
    // The state is sampled before forwarding, while the dialog is still waiting for the chooser's
    // answer.
    const CDialog* open = script_.OpenDialog();
    okEnabledInChooser.push_back(open->GetDlgItem(IDOK)->IsWindowEnabled());
    cancelEnabledInChooser.push_back(open->GetDlgItem(IDCANCEL)->IsWindowEnabled());
    diffuseSwatchInChooser.push_back(open->GetDlgItemAs<CButton>(2006)->Swatch());
    return script_.RunColorDialog(chooser);
  }
  int ShowMessageBox(std::string_view text) override { return script_.ShowMessageBox(text); }
  CSize MeasureText(const CFont* font, std::string_view text) override {
    return script_.MeasureText(font, text);
  }
  int SystemMetric(int index) override { return script_.SystemMetric(index); }

  // Each chooser run adds one entry to all three vectors, so equal indexes describe the same run.
  std::vector<bool> okEnabledInChooser;
  std::vector<bool> cancelEnabledInChooser;
  std::vector<std::optional<COLORREF>> diffuseSwatchInChooser;

 private:
  HeadlessBackend& script_;
};

TEST_F(UserShadingDialogTest, ChooserRunsWithOkAndCancelDisabledAndCancelKeepsTheColour) {
  // Each color line stands before the click that opens the chooser, so the answer is ready when
  // the chooser asks for it. The expect-enabled lines after each click check that OK and Cancel
  // come back after both answers.
  HeadlessBackend script(ParseDialogScript(
      "click 2005\n"
      "color ok #FF8000\nclick 2006\nexpect-enabled 1 1\nexpect-enabled 2 1\n"
      "color cancel\nclick 2006\nexpect-enabled 1 1\nexpect-enabled 2 1\n"
      "key enter\n"));
  ChooserSpy spy(script);
  UserShadingDialog dialog(inventory_);
  // Calls RunModal directly because the spy is the installed backend while the failure and the
  // choosers are recorded in script.
  EXPECT_EQ(RunModal(dialog, spy, script), IDOK);
  EXPECT_EQ(script.Failure() ? FormatScriptFailure("script", *script.Failure()) : "", "");

  EXPECT_EQ(spy.okEnabledInChooser, (std::vector<bool>{false, false}));
  EXPECT_EQ(spy.cancelEnabledInChooser, (std::vector<bool>{false, false}));
  const auto& choosers = script.ColorChoosers();
  ASSERT_EQ(choosers.size(), 2u);
  EXPECT_EQ(choosers[0].initial, RGB(0, 0, 0));
  EXPECT_EQ(choosers[0].flags, 278u);
  EXPECT_EQ(choosers[0].owner, &MainWindow());
  // #FF8000 is 255, 128, 0: the second chooser starts from the colour accepted in the first.
  EXPECT_EQ(choosers[1].initial, RGB(255, 128, 0));

  const plyforge::SurfaceSettings& surface = inventory_.models.at(0).surface;
  EXPECT_TRUE(surface.applyDiffuseColor);
  // Still the first answer, so the cancelled second chooser changed nothing before OK stored the
  // colour.
  EXPECT_EQ(surface.diffuseColor, (ColorBuf{255, 128, 0, 0}));
}

// The swatch is read as each chooser opens, so an answer shows up one entry later: black before
// any answer, orange after OK, and orange again after the first cancel. The third chooser exists
// to expose what that cancel did.
TEST_F(UserShadingDialogTest, ColorButtonSwatchIsBlackAtOpeningFollowsOkAndKeepsItsColourOnCancel) {
  HeadlessBackend script(ParseDialogScript(
      "click 2005\n"
      "color ok #FF8000\nclick 2006\n"
      "color cancel\nclick 2006\n"
      "color cancel\nclick 2006\n"
      "key escape\n"));
  ChooserSpy spy(script);
  UserShadingDialog dialog(inventory_);
  RunModal(dialog, spy, script);
  EXPECT_EQ(script.Failure() ? FormatScriptFailure("script", *script.Failure()) : "", "");
  EXPECT_EQ(spy.diffuseSwatchInChooser,
            (std::vector<std::optional<COLORREF>>{RGB(0, 0, 0), RGB(255, 128, 0), RGB(255, 128, 0)}));
}

// The three switches go on first because their buttons start disabled. Choosers 0 to 2 store three
// different colours and 3 to 5 are cancelled, so their initial colours reveal a button that reads
// or writes another's value.
TEST_F(UserShadingDialogTest, EachColorButtonOpensTheChooserOnItsOwnColour) {
  const DialogRun run = Run(
      "click 2005\nclick 2007\nclick 2009\n"
      "color ok #010203\nclick 2006\ncolor ok #040506\nclick 2012\ncolor ok #070809\nclick 2014\n"
      "color cancel\nclick 2006\ncolor cancel\nclick 2012\ncolor cancel\nclick 2014\n"
      "key escape\n");
  EXPECT_EQ(FailureText(run), "");
  ASSERT_EQ(run.choosers.size(), 6u);
  EXPECT_EQ(run.choosers[3].initial, RGB(1, 2, 3));
  EXPECT_EQ(run.choosers[4].initial, RGB(4, 5, 6));
  EXPECT_EQ(run.choosers[5].initial, RGB(7, 8, 9));
}

// The test appends its own lines to actions, so the text must end with a newline. The name becomes
// part of the test name and must be unique, using letters and digits.
struct ValidationCase {
  const char* name;
  const char* actions;
  const char* message;  // empty: accepted
};

void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.name; }

class Validation : public UserShadingDialogTest,
                   public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, OkTakesTheNumbersOrStaysOpenWithTheMessage) {
  const ValidationCase& c = GetParam();
  const bool accepted = std::string(c.message).empty();
  std::string script = std::string(c.actions) + "key enter\n";
  // After a refusal the script expects the message, then dialog 2003 still open, and leaves with
  // Escape. That is why a refused case ends with IDCANCEL.
  if (!accepted) script += "expect-message\nexpect-dialog 2003\nkey escape\n";
  const DialogRun run = Run(script);
  EXPECT_EQ(FailureText(run), "");
  if (accepted) {
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(run.messages.empty());
  } else {
    EXPECT_EQ(run.result, IDCANCEL);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, c.message);
    EXPECT_EQ(run.messages[0].dialogId, 2003);
    // A refused OK must not have marked anything before the validation failed.
    EXPECT_FALSE(AnyFlag(inventory_));
  }
}

// Both limits are inclusive: 0 and 1000 pass, 1001 is refused. An empty field gets kNumber
// instead. The texts are compared exactly.
constexpr const char* kRange = "Please enter a number between 0 and 1000.";
constexpr const char* kNumber = "Please enter a number.";

// Turning a switch off does not exempt its field: 1001 in 2013 is refused with 2008 off again. In
// the last case 2022 is empty and 2016 holds 2000, and the range message is expected, so 2016 is
// validated before 2022, whatever the order of the clicks.
INSTANTIATE_TEST_SUITE_P(
    UserShadingDialog, Validation,
    ::testing::Values(
        ValidationCase{"ThousandAccepted", "click 2008\ntype 2013 1000\n", ""},
        ValidationCase{"ZeroAccepted", "click 2011\ntype 2016 0\n", ""},
        ValidationCase{"OverThousandRefused", "click 2008\ntype 2013 1001\n", kRange},
        ValidationCase{"EmptyRefused", "click 2010\ntype 2015 \"\"\n", kNumber},
        ValidationCase{"SpecularSizeRefused", "click 2021\ntype 2022 5000\n", kRange},
        ValidationCase{"DecalRefused", "click 2018\ntype 2019 1001\n", kRange},
        ValidationCase{"SwitchedOffFieldStillValidated",
                       "click 2008\ntype 2013 1001\nclick 2008\n", kRange},
        ValidationCase{"FirstFailureInExchangeOrderWins",
                       "click 2021\ntype 2022 \"\"\nclick 2011\ntype 2016 2000\n", kRange}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Switches, a number within range, a scope and a list selection are all set first, so there is
// valid input that OK could have stored and Escape has to discard.
TEST_F(UserShadingDialogTest, CancelLeavesTheInventoryUnmarked) {
  const DialogRun run = Run("click 2005\nclick 2008\ntype 2013 50\nclick 2004\nselect-all\nkey escape\n");
  EXPECT_EQ(FailureText(run), "");
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_FALSE(AnyFlag(inventory_));
}

}  // namespace
}  // namespace usershading_test

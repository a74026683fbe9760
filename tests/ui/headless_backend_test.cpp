/*
 * Checks how a script played against the probe dialog ends: what kind of failure is recorded,
 * where, and for which dialog. Two results have to be read together: the dialog result, which is
 * -1 when the run is aborted, and Failure, which can be set even though the dialog closed with
 * IDOK. Scripts come as text, where a failure is located by line, or as ScriptAction lists built
 * in code, where it is located by label and origin tag. The first failure ends the script, so
 * actions after it have no effect.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "probe_dialog.h"

namespace {

using HeadlessScript = ProbeFixture;

// A color line queues an answer and needs no open chooser. The three clicks on 13 take the orange,
// the cancel and the blue in that order, and each chooser starts from the colour the dialog holds
// at that moment. #FF8000 reads as red 255, green 128, blue 0.
TEST_F(HeadlessScript, ColourAnswersQueueOldestFirst) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("color ok #FF8000\ncolor cancel\nclick 13\nclick 13\ncolor ok #0000ff\n"
                 "click 13\nclick 1",
                 dialog),
            IDOK)
      << Failure().message;
  EXPECT_EQ(dialog.color, RGB(0, 0, 255));
  const auto& choosers = backend_->ColorChoosers();
  ASSERT_EQ(choosers.size(), 3u);
  EXPECT_EQ(choosers[0].initial, RGB(0, 0, 0));
  EXPECT_EQ(choosers[1].initial, RGB(255, 128, 0));
  EXPECT_EQ(choosers[2].initial, RGB(255, 128, 0));  // the cancelled chooser kept it
  EXPECT_EQ(choosers[0].flags, 278u);
  // The chooser belongs to the main window although dialog 100 was the one open.
  EXPECT_EQ(choosers[0].owner, &mainWindow_);
  EXPECT_EQ(choosers[0].dialogId, 100);
}

TEST_F(HeadlessScript, ChooserWithNoAnswerLeftFailsAtTheOpeningAction) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("color ok #FF8000\nclick 13\nclick 13\nclick 1", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kActionFailed);
  EXPECT_EQ(Failure().line, 3);
  EXPECT_EQ(Failure().message, "a colour chooser opened with no colour answer left");
  EXPECT_EQ(dialog.color, RGB(255, 128, 0));
}

struct RefusedAction {
  const char* name;
  const char* line;
  const char* message;
};

void PrintTo(const RefusedAction& c, std::ostream* out) { *out << c.name; }

class RefusedActions : public ProbeFixture, public testing::WithParamInterface<RefusedAction> {};

TEST_P(RefusedActions, FailTheScriptAtTheirLine) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play(std::string("click 10\n") + GetParam().line + "\nclick 1", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kActionFailed);
  EXPECT_EQ(Failure().line, 2);
  EXPECT_EQ(Failure().message, GetParam().message);
  EXPECT_EQ(Failure().dialogId, 100);
  EXPECT_EQ(dialog.counted, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedActions,
    testing::Values(
        RefusedAction{"ClickMissing", "click 99", "dialog 100 has no control 99"},
        RefusedAction{"ClickLabel", "click 50", "control 50 is a label and cannot be clicked"},
        RefusedAction{"ClickEdit", "click 20", "control 20 is an edit field and cannot be clicked"},
        RefusedAction{"ClickList", "click 40", "control 40 is a list box and cannot be clicked"},
        RefusedAction{"TypeIntoButton", "type 10 x", "control 10 is a button, not an edit field"},
        RefusedAction{"TypeMissing", "type 98 x", "dialog 100 has no control 98"},
        RefusedAction{"TypeIntoDisabledField", "type 23 5", "control 23 is disabled"},
        RefusedAction{"WrongDialog", "expect-dialog 2002",
                      "expected dialog 2002, but dialog 100 is open"},
        RefusedAction{"NoMessageBox", "expect-message", "no message box is open"},
        RefusedAction{"TextDiffers", "expect-text 10 Counted",
                      "control 10 shows \"Count\", expected \"Counted\""},
        RefusedAction{"ListShowsNoText", "expect-text 40 x",
                      "control 40 is a list box and shows no text (use expect-line)"},
        RefusedAction{"PushButtonHasNoCheck", "expect-checked 10 1",
                      "control 10 has no check state"},
        RefusedAction{"CheckDiffers", "expect-checked 11 1",
                      "control 11 is unchecked, expected checked"},
        RefusedAction{"EnabledDiffers", "expect-enabled 12 1",
                      "control 12 is disabled, expected enabled"},
        RefusedAction{"NoLineMatches", "select Hand", "no list line is \"Hand\""},
        RefusedAction{"LineOutOfRange", "select-index 4",
                      "list line 4 does not exist (the list has 4 lines)"},
        RefusedAction{"LineDiffers", "expect-line 0 Leg",
                      "list line 0 is \"Arm\", expected \"Leg\""},
        RefusedAction{"LineCountDiffers", "expect-lines 3", "the list has 4 lines, expected 3"},
        RefusedAction{"EscapeSequenceInTextIsQuoted", "select \x1b[2J",
                      "no list line is \"\\u001b[2J\""}),
    [](const testing::TestParamInfo<RefusedAction>& param) { return std::string(param.param.name); });

// Clicking 14 opens dialog 101, and list actions go to the topmost dialog. The failure therefore
// names 101, although dialog 100 underneath does have a list box.
TEST_F(HeadlessScript, DialogWithoutListBoxRefusesListActions) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 14\nselect-all", dialog), -1);
  EXPECT_EQ(Failure().message, "dialog 101 has no list box");
  EXPECT_EQ(Failure().dialogId, 101);
}

TEST_F(HeadlessScript, FailureInANestedDialogAbortsEveryOpenDialog) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  dialog.endAfterNested = true;  // ending the opener with OK after the failure changes nothing
  EXPECT_EQ(Play("click 14\nclick 99\nclick 1\nclick 1", dialog), -1);
  EXPECT_EQ(dialog.nestedResult, -1);
  EXPECT_EQ(Failure().line, 2);
  EXPECT_EQ(Failure().dialogId, 101);
}

// The failed backend stays installed. A later dialog is still recorded, which makes two, but it
// returns -1 at once and does not overwrite the first failure.
TEST_F(HeadlessScript, DialogOpenedAfterAFailureIsAbortedAtOnce) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 99", dialog), -1);
  ProbeDialog later(&mainWindow_, &mainWindow_);
  EXPECT_EQ(later.DoModal(), -1);
  EXPECT_EQ(backend_->Dialogs().size(), 2u);
  EXPECT_EQ(Failure().line, 1);
}

struct EndedEarly {
  const char* name;
  const char* script;
  int line;
};

void PrintTo(const EndedEarly& c, std::ostream* out) { *out << c.name; }

class EndedWithDialogOpen : public ProbeFixture, public testing::WithParamInterface<EndedEarly> {};

TEST_P(EndedWithDialogOpen, IsNamedAtTheLastActionOrLineOne) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play(GetParam().script, dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kEndedWithDialogOpen);
  EXPECT_EQ(Failure().line, GetParam().line);
  EXPECT_EQ(Failure().message, "the script ended with dialog 100 still open");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndedWithDialogOpen,
    testing::Values(EndedEarly{"NoAction", "", 1}, EndedEarly{"OnlyComments", "# nothing\n\n", 1},
                    EndedEarly{"LastAction", "\n\nclick 10\n# done\n", 3},
                    EndedEarly{"InsideNested", "click 10\nclick 14\nclick 1", 3}),
    [](const testing::TestParamInfo<EndedEarly>& param) { return std::string(param.param.name); });

// The dialog ended properly, so Play returns IDOK and the leftover action shows up in Failure
// alone. A caller that looks just at the dialog result would miss it.
TEST_F(HeadlessScript, ActionLeftAfterTheLastDialogClosed) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 1\n\nclick 10", dialog), IDOK);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kActionLeft);
  EXPECT_EQ(Failure().line, 3);
  EXPECT_EQ(Failure().message, "\"click 10\" is left after the last dialog closed");
  EXPECT_EQ(FormatScriptFailure("ui.txt", Failure()),
            "ui.txt:3: \"click 10\" is left after the last dialog closed");
}

// Text given in code may hold line breaks and control characters. Both the text that matches no
// line and the leftover action are quoted with escapes, so a message stays on one line.
TEST_F(HeadlessScript, TextsOfActionsBuiltInCodeAreQuotedInFailures) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  std::vector<ScriptAction> actions;
  actions.push_back(ScriptAction::Select("Arm\nLeg", "--select"));
  EXPECT_EQ(Play(std::move(actions), dialog), -1);
  EXPECT_EQ(Failure().message, "no list line is \"Arm\\nLeg\"");

  ProbeDialog second(&mainWindow_, &mainWindow_);
  // The vector was moved from, which leaves its contents unspecified; clearing it gives a known
  // empty list to fill again.
  actions.clear();
  actions.push_back(ScriptAction::Click(1, "OK"));
  actions.push_back(ScriptAction::Type(20, "1\n\x1b[2J", "--field"));
  EXPECT_EQ(Play(std::move(actions), second), IDOK);
  EXPECT_EQ(Failure().message,
            "\"type 20 1\\n\\u001b[2J\" is left after the last dialog closed");
}

// The failure names the action it is told at by the tag its builder gave it: the failed
// action's, or the last action's when the actions ran out.
TEST_F(HeadlessScript, FailureCarriesTheOriginTagOfItsAction) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  std::vector<ScriptAction> actions;
  actions.push_back(ScriptAction::Click(10, "first"));
  // The builder call takes no tag, so it is set on the action just added. The differing values 7
  // and 3 show that the failed action's tag is reported, not the first one's.
  actions.back().origin = 7;
  actions.push_back(ScriptAction::Select("Nothing", "second"));
  actions.back().origin = 3;
  EXPECT_EQ(Play(std::move(actions), dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kActionFailed);
  EXPECT_EQ(Failure().label, "second");
  EXPECT_EQ(Failure().origin, 3);

  ProbeDialog second(&mainWindow_, &mainWindow_);
  actions.clear();
  actions.push_back(ScriptAction::Click(10, "only"));
  actions.back().origin = 5;
  EXPECT_EQ(Play(std::move(actions), second), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kEndedWithDialogOpen);
  EXPECT_EQ(Failure().origin, 5);
}

TEST_F(HeadlessScript, ColourAnswerLeftUnused) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("color ok #FF8000\ncolor cancel\nclick 13\nclick 1", dialog), IDOK);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kColorAnswerUnused);
  EXPECT_EQ(Failure().line, 2);
}

// While a message box is open, expect-message is the action that must come next. The click on 10
// is refused before it reaches the dialog, so its counter stays 0.
TEST_F(HeadlessScript, MessageBoxMustBeExpected) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 20 x\nclick 1\nclick 10", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kMessageBoxOpen);
  EXPECT_EQ(Failure().line, 3);
  EXPECT_EQ(Failure().messageBoxText, "Please enter a number.");
  EXPECT_EQ(Failure().message,
            "a message box is open (\"Please enter a number.\"), expected expect-message");
  EXPECT_EQ(dialog.counted, 0);
}

// Both the dialog and the box are open when the script runs out. The box decides the kind of
// failure, and the place is the last action, the click that brought it up.
TEST_F(HeadlessScript, ScriptEndingOnAMessageBox) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 20 x\nclick 1", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kEndedWithMessageBoxOpen);
  EXPECT_EQ(Failure().line, 2);
  EXPECT_EQ(Failure().dialogId, 100);
  EXPECT_EQ(Failure().messageBoxText, "Please enter a number.");
}

// A translated set in front of the probe's lacks field 21, which the probe exchanges.
TEST_F(HeadlessScript, TemplateLackingAnExchangedControlIsAFaultOfThatDialog) {
  const ResourceSet translated = ResourceSet::Parse(R"({"format": "plyforge-resources",
    "version": 1, "dialogs": [{"id": 100, "caption": "Sonde", "width": 100, "height": 50,
      "font": {"name": "MS Sans Serif", "size": 8},
      "controls": [{"id": 1, "kind": "defPushButton", "caption": "OK", "rect": [0, 0, 10, 10]},
                   {"id": 20, "kind": "edit", "rect": [0, 0, 10, 10]}]}]})");
  // The set in front wins for dialog 100. It is handed over by address, so it has to outlive the
  // dialog's run.
  state_.resources.PushFront(&translated);
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  // The fault is shown in a message box, which the script answers. The dialog still ends with -1,
  // and the failure is the template fault rather than anything about the remaining click.
  EXPECT_EQ(Play("expect-message\nclick 1", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kTemplateFault);
  EXPECT_EQ(Failure().dialogId, 100);
  EXPECT_EQ(Failure().message, "Dialog 100 has no control 21.");
  ASSERT_EQ(backend_->Messages().size(), 1u);
  EXPECT_EQ(backend_->Messages()[0].dialogId, 100);
}

// Actions built in code have no script line, so the line is 0 and the label identifies them. The
// label is that of the last action, the OK click, not of the field that received the 5000.
TEST_F(HeadlessScript, ActionsBuiltInCodeCarryTheirLabel) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  std::vector<ScriptAction> actions;
  actions.push_back(ScriptAction::Type(21, "5000", "--specular-intensity"));
  actions.push_back(ScriptAction::Click(1, "OK"));
  EXPECT_EQ(Play(std::move(actions), dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kEndedWithMessageBoxOpen);
  EXPECT_EQ(Failure().line, 0);
  EXPECT_EQ(Failure().label, "OK");
  EXPECT_EQ(Failure().dialogId, 100);
  EXPECT_EQ(Failure().messageBoxText, "Please enter a number between 0 and 1000.");
}

// The backend is built and installed by hand so that actions can be appended after the parsed
// ones. Two clicks on 10 and then Enter give a count of 2 and IDOK, and Finish finds nothing left
// over.
TEST_F(HeadlessScript, AppendedActionsRunAfterTheGivenOnes) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  backend_ = std::make_unique<HeadlessBackend>(ParseDialogScript("click 10"));
  backend_->Append(ScriptAction::Click(10, "again"));
  backend_->Append(ScriptAction::Of(ScriptActionKind::kKeyEnter, "enter"));
  SetUiBackend(backend_.get());
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(backend_->Finish());
  EXPECT_EQ(dialog.counted, 2);
}

}  // namespace

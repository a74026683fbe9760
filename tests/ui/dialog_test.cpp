/*
 * Runs a probe dialog against scripted input and checks the results, values, focus and messages it
 * leaves behind. A typical test sets members on a ProbeDialog, hands a script to Play, and
 * compares the returned dialog result and the recorded Failure. Checks written in the script see
 * the open dialog, while checks after Play see what remains once it has closed. The parameterised
 * suites build their script from a table row. The list box tests call CListBox directly on a bare
 * parent window. The installed backend and the injected list faults are shared state, so tests
 * that set them by hand also clear them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "ui/dc.h"
#include "ui/system_metrics.h"
#include "ui/ui_faults.h"
#include "probe_dialog.h"

namespace {

using DialogLayer = ProbeFixture;

// The value set before Play has to show in field 20, and the untouched second value shows as 0 in
// field 21. Clicking 15 makes the dialog record which control has the focus; the answer is 1 and
// not 15, so that click does not move the focus itself.
TEST_F(DialogLayer, OpeningPutsMembersIntoControlsAndFocusOnFirstTabStop) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  dialog.first = 2.5f;
  EXPECT_EQ(Play("expect-text 20 2.5\nexpect-text 21 0\nexpect-checked 11 0\n"
                 "expect-checked 30 1\nclick 15\nclick 2",
                 dialog),
            IDCANCEL)
      << Failure().message;
  EXPECT_EQ(dialog.focusedId, 1);
}

struct ShownFloat {
  const char* name;
  float value;
  const char* text;  // what the field shows: six significant digits, as %g prints
};

// GoogleTest finds this overload through the argument's type. Without it a failing row would be
// printed as raw bytes, pointers included, instead of by its name.
void PrintTo(const ShownFloat& c, std::ostream* out) { *out << c.name; }

class FloatField : public ProbeFixture, public testing::WithParamInterface<ShownFloat> {};

// Cancelling with control 2 ends the run without reading the field back, so just the formatting is
// tested. For example 1234567 has seven digits and is shown rounded to six, as 1.23457e+06. The
// expected text goes into the script unquoted, which works because no row's text contains a blank.
TEST_P(FloatField, ShowsSixSignificantDigits) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  dialog.first = GetParam().value;
  EXPECT_EQ(Play(std::string("expect-text 20 ") + GetParam().text + "\nclick 2", dialog), IDCANCEL)
      << Failure().message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FloatField,
    testing::Values(ShownFloat{"Whole", 100.0f, "100"}, ShownFloat{"Half", 2.5f, "2.5"},
                    ShownFloat{"Third", 1.0f / 3.0f, "0.333333"},
                    ShownFloat{"SevenDigitsRounded", 1234567.0f, "1.23457e+06"}),
    [](const testing::TestParamInfo<ShownFloat>& param) { return std::string(param.param.name); });

// GetDlgItem gives null both before the dialog opens and after it closes, so a control pointer
// must not be kept beyond the modal run.
TEST_F(DialogLayer, ControlsExistOnlyWhileTheDialogIsOpen) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(dialog.GetDlgItem(1), nullptr);
  Play("click 2", dialog);
  EXPECT_EQ(dialog.GetDlgItem(1), nullptr);
  EXPECT_FALSE(dialog.IsOpen());
}

struct Exchange {
  const char* name;
  const char* firstText;
  const char* secondText;
  const char* message;  // empty: the values are valid
  // Compared in failing rows; the valid rows leave it 0.
  int focusedId;
  // Expected members after the run, for failing rows too. A number is stored before its range is
  // checked, so 1001 stays in the member although it is refused, while text that is no number
  // leaves the member at 0.
  float first;
  float second;
};

void PrintTo(const Exchange& c, std::ostream* out) { *out << c.name; }

class Validation : public ProbeFixture, public testing::WithParamInterface<Exchange> {};

// Check box 11 is checked before OK and comes after both fields in the exchange: it is
// taken only when both fields pass.
TEST_P(Validation, StopsAtTheFirstFailingFieldWithTheFocusThere) {
  const Exchange& exchange = GetParam();
  // The quotes let an empty text and the blanks around " 7 " reach the field unchanged.
  std::string script = std::string("type 20 \"") + exchange.firstText + "\"\ntype 21 \"" +
                       exchange.secondText + "\"\nclick 11\nclick 1\n";
  bool fails = *exchange.message != '\0';
  // A refused OK leaves the dialog open behind a message box. The script has to answer the box
  // first, then record the focus through control 15, and then cancel to end the run.
  if (fails) script += "expect-message\nclick 15\nclick 2\n";
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play(script, dialog), fails ? IDCANCEL : IDOK) << Failure().message;
  // Checked apart from the dialog result, because a script can still fail after the dialog has
  // closed with IDOK, for instance when an action is left over.
  EXPECT_FALSE(backend_->Failure()) << Failure().message;
  if (fails) {
    // Stops the test here if the count is wrong, so that indexing the first message cannot run
    // past the end.
    ASSERT_EQ(backend_->Messages().size(), 1u);
    EXPECT_EQ(backend_->Messages()[0].text, exchange.message);
    EXPECT_EQ(backend_->Messages()[0].dialogId, 100);
    EXPECT_EQ(dialog.focusedId, exchange.focusedId);
  } else {
    EXPECT_TRUE(backend_->Messages().empty());
  }
  EXPECT_EQ(dialog.first, exchange.first);
  EXPECT_EQ(dialog.second, exchange.second);
  EXPECT_EQ(dialog.switched, fails ? 0 : 1);
}

// Where the first field fails, its message is the one expected even if the second text is bad too,
// as with "1001" and "abc". 1e40 is larger than a float can hold, so it is stored as infinity and
// reported as out of range, whereas the word "inf" is refused as no number at all. Both ends of
// the range count as valid, as 1000 in the second field shows.
INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    testing::Values(
        Exchange{"EmptyIsNotANumber", "", "5", "Please enter a number.", 20, 0, 0},
        Exchange{"TextIsNotANumber", "abc", "5", "Please enter a number.", 20, 0, 0},
        Exchange{"TrailingTextIsNotANumber", "5x", "5", "Please enter a number.", 20, 0, 0},
        Exchange{"InfinityIsNotANumber", "inf", "5", "Please enter a number.", 20, 0, 0},
        Exchange{"OverTheRangeKeepsTheValueTaken", "1001", "abc",
                 "Please enter a number between 0 and 1000.", 20, 1001, 0},
        Exchange{"SecondFieldFails", "5", "abc", "Please enter a number.", 21, 5, 0},
        Exchange{"BelowTheRange", "5", "-1", "Please enter a number between 0 and 1000.", 21, 5,
                 -1},
        Exchange{"BeyondTheFloats", "1e40", "0", "Please enter a number between 0 and 1000.", 20,
                 std::numeric_limits<float>::infinity(), 0},
        Exchange{"BlanksAroundAreAllowed", " 7 ", "1000", "", 0, 7, 1000},
        Exchange{"FractionsAndExponents", "0.5", "1e3", "", 0, 0.5f, 1000}),
    [](const testing::TestParamInfo<Exchange>& param) { return std::string(param.param.name); });

// The refused OK keeps the dialog open for another try. Typing replaces the old text: appending
// 1000 to 1001 would give a number far out of range. 1000 itself is accepted as the upper bound.
TEST_F(DialogLayer, CorrectedValueIsTakenOnTheNextOk) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 20 1001\nclick 1\nexpect-message\ntype 20 1000\nkey enter", dialog), IDOK)
      << Failure().message;
  EXPECT_EQ(dialog.first, 1000.0f);
}

class CancelWays : public ProbeFixture, public testing::WithParamInterface<const char*> {};

// The 7 is typed but not transferred, so the member keeps its initial 0 whichever way the dialog
// is cancelled.
TEST_P(CancelWays, EndWithCancelAndTakeNoValue) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play(std::string("type 20 7\n") + GetParam(), dialog), IDCANCEL);
  EXPECT_FALSE(backend_->Failure()) << Failure().message;
  EXPECT_EQ(dialog.first, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, CancelWays, testing::Values("key escape", "close", "click 2"));

TEST_F(DialogLayer, EnterPressesTheDefaultButton) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 20 9\nkey enter", dialog), IDOK);
  EXPECT_EQ(dialog.first, 9.0f);
}

// Clicking a disabled control fails the script, which aborts the dialog with -1. The handler's
// counter stays 0, so the refusal comes before any notification.
TEST_F(DialogLayer, DisabledControlCannotBeClicked) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 12", dialog), -1);
  EXPECT_EQ(Failure().kind, ScriptFailureKind::kActionFailed);
  EXPECT_EQ(Failure().line, 1);
  EXPECT_EQ(Failure().message, "control 12 is disabled");
  EXPECT_EQ(dialog.switchedClicks, 0);
}

// Control 12 follows the state of box 11. If the handler ran before the toggle it would read the
// old state, and 12 would still be disabled after the first click. The second click on 11 turns
// both off again, so OK stores 0.
TEST_F(DialogLayer, AutomaticCheckBoxTogglesBeforeItsHandlerRuns) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 11\nexpect-checked 11 1\nexpect-enabled 12 1\nclick 12\n"
                 "click 11\nexpect-checked 11 0\nexpect-enabled 12 0\nclick 1",
                 dialog),
            IDOK)
      << Failure().message;
  EXPECT_EQ(dialog.switchedClicks, 1);
  EXPECT_EQ(dialog.switched, 0);
}

// Buttons 30 to 32 exclude one another, while 33 belongs to another group: clicking 33 leaves 31
// checked, and clicking 32 clears 31 but leaves 33. A second click on 32 does not uncheck it.
TEST_F(DialogLayer, AutomaticRadioButtonChecksOnlyItselfInItsGroup) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 31\nexpect-checked 30 0\nexpect-checked 31 1\n"
                 "click 33\nexpect-checked 31 1\nexpect-checked 33 1\n"
                 "click 32\nexpect-checked 31 0\nexpect-checked 32 1\nexpect-checked 33 1\n"
                 "click 32\nexpect-checked 32 1\nclick 1",
                 dialog),
            IDOK)
      << Failure().message;
}

// Field 22 drops the letter, the sign and the point, so 1a-2.5 becomes 125. Field 20 has no such
// filter and keeps its text, blank included.
TEST_F(DialogLayer, DigitsOnlyFieldKeepsTypedDigitsOnly) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 22 1a-2.5\nexpect-text 22 125\ntype 20 \"1 a\"\nexpect-text 20 \"1 a\"\n"
                 "click 2",
                 dialog),
            IDCANCEL)
      << Failure().message;
}

// Dialog 101 is opened from 100 and then once more from itself. Escape closes just the innermost
// one, which is why 101 is still expected afterwards; OK then returns to 100. The backend lists
// dialogs in the order they opened, and an owner that is no dialog gives owner template 0.
TEST_F(DialogLayer, NestedDialogIsModalOnTopAndOwnedByItsOpener) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("click 14\nexpect-dialog 101\nclick 14\nexpect-dialog 101\nkey escape\n"
                 "expect-dialog 101\nclick 1\nexpect-dialog 100\nclick 1",
                 dialog),
            IDOK)
      << Failure().message;
  EXPECT_EQ(dialog.nestedResult, IDOK);
  const auto& shown = backend_->Dialogs();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].templateId, 100);
  EXPECT_EQ(shown[0].owner, &mainWindow_);
  EXPECT_EQ(shown[0].ownerTemplateId, 0);
  EXPECT_EQ(shown[1].templateId, 101);
  EXPECT_EQ(shown[1].owner, &dialog);
  EXPECT_EQ(shown[1].ownerTemplateId, 100);
  EXPECT_EQ(shown[2].ownerTemplateId, 101);
}

// The refused OK puts the focus on field 20. Opening and cancelling the nested dialog must leave
// it there, which the click on 15 then reads.
TEST_F(DialogLayer, FocusReturnsToTheOpenerWhenANestedDialogCloses) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("type 20 x\nclick 1\nexpect-message\nclick 14\nclick 2\nclick 15\nclick 2",
                 dialog),
            IDCANCEL)
      << Failure().message;
  EXPECT_EQ(dialog.focusedId, 20);
}

// An unknown template gives -1 and records no dialog. The second half shows that an existing
// template gives -1 as well when no backend is installed.
TEST_F(DialogLayer, MissingTemplateOrBackendGivesMinusOne) {
  CDialog missing(999, &mainWindow_);
  EXPECT_EQ(Play("", missing), -1);
  EXPECT_TRUE(backend_->Dialogs().empty());
  SetUiBackend(nullptr);
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogLayer, ListSelectionIsReadOnOk) {
  ProbeDialog dialog(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("expect-lines 4\nexpect-line 1 \"      Group    Arm\"\nselect Arm\n"
                 "select-index 2\nclick 1",
                 dialog),
            IDOK)
      << Failure().message;
  EXPECT_EQ(dialog.selected, (std::vector<int>{0, 2, 3}));

  ProbeDialog again(&mainWindow_, &mainWindow_);
  EXPECT_EQ(Play("select-all\ndeselect-all\nselect \"Group    Arm\"\nclick 1", again), IDOK)
      << Failure().message;
  EXPECT_EQ(again.selected, (std::vector<int>{1}));
}

ControlTemplate ListTemplate(uint32_t style) {
  ControlTemplate control;
  control.id = 7;
  control.kind = ControlKind::kListBox;
  control.style = style;
  return control;
}

// The sorted list grows from pear to Apple, pear and then Apple, banana, pear, so the returned
// index is the place of insertion and earlier indexes shift. Reading past the end gives an empty
// text.
TEST(ListBox, SortsUnlessToldNotToAndGivesTheIndexOfTheAddedLine) {
  CWnd parent;
  CListBox sorted(&parent, ListTemplate(0));
  EXPECT_EQ(sorted.AddString("pear"), 0);
  EXPECT_EQ(sorted.AddString("Apple"), 0);
  EXPECT_EQ(sorted.AddString("banana"), 1);
  EXPECT_EQ(sorted.GetText(2), "pear");
  // Case does not count: "Cherry" goes after "banana", not before it as in byte order.
  EXPECT_EQ(sorted.AddString("Cherry"), 2);
  CListBox unsorted(&parent, ListTemplate(kStyleNoSort));
  EXPECT_EQ(unsorted.AddString("pear"), 0);
  EXPECT_EQ(unsorted.AddString("Apple"), 1);
  EXPECT_EQ(unsorted.GetText(5), "");
}

// The second call fails once and takes no slot, so "c" gets index 1.
TEST(ListBox, FailedAddStringLeavesTheListAsItWas) {
  CWnd parent;
  CListBox list(&parent, ListTemplate(kStyleNoSort));
  FailNthAddString(2);
  EXPECT_EQ(list.AddString("a"), 0);
  EXPECT_EQ(list.AddString("b"), LB_ERRSPACE);
  EXPECT_EQ(list.AddString("c"), 1);
  EXPECT_EQ(list.GetCount(), 2);
  // The fault setting is not tied to this list, so it is cleared before other tests add lines.
  ResetUiFaults();
}

TEST(ListBox, SelectionOfSingleAndExtendedLists) {
  CWnd parent;
  CListBox single(&parent, ListTemplate(kStyleNoSort));
  for (const char* line : {"a", "b", "c"}) single.AddString(line);
  single.SetSel(0);
  single.SetSel(2);
  EXPECT_EQ(single.GetSelCount(), 1);
  EXPECT_EQ(single.SetSel(-1), LB_ERR);
  EXPECT_EQ(single.SetSel(3), LB_ERR);

  CListBox extended(&parent, ListTemplate(kStyleNoSort | kStyleExtendedSelect));
  for (const char* line : {"a", "b", "c"}) extended.AddString(line);
  extended.SetSel(-1);
  extended.SetSel(1, false);
  int out[3] = {-1, -1, -1};
  // With room for one index just one is written, though two lines are selected; the untouched -1
  // in the next slot proves it.
  EXPECT_EQ(extended.GetSelItems(1, out), 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], -1);
  EXPECT_EQ(extended.GetSelItems(3, out), 2);
  EXPECT_EQ(out[1], 2);
  extended.ResetContent();
  EXPECT_EQ(extended.GetSelCount(), 0);
  EXPECT_EQ(extended.GetSel(0), LB_ERR);
}

TEST(TextMeasure, HeadlessFontHasFixedWidthsAndBorder) {
  HeadlessBackend backend;
  SetUiBackend(&backend);
  CWnd window;
  CFont font("MS Sans Serif", 8);
  window.SetFont(&font);
  CClientDC dc(&window);
  CFont other("Courier", 10);
  EXPECT_EQ(dc.SelectObject(&other), &font);
  EXPECT_EQ(dc.GetTextExtent("      Group    Arm").cx, 18 * 6);
  // The UTF-8 text has seven bytes but five characters, and characters are what count: 5 * 6 = 30.
  // The literal is split because the hex escape would otherwise take the following "e" as another
  // digit.
  EXPECT_EQ(dc.GetTextExtent("Gr\xC3\xB6\xC3\x9F" "e").cx, 5 * 6);
  EXPECT_EQ(dc.GetTextExtent("").cx, 0);
  EXPECT_EQ(dc.GetTextExtent("x").cy, 13);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  // The backend is a local object, so it has to be uninstalled before it goes out of scope.
  SetUiBackend(nullptr);
}

}  // namespace

// The Qt backend's boundary with the layer on a probe dialog: how a dialog ends, what
// typing keeps, layer changes shown, the colour chooser, message boxes, nesting, focus.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>

#include "ui/system_metrics.h"
#include "ui/win_types.h"
#include "qt_fixture.h"

namespace {

// `act` runs while the dialog is open and has to end it, or DoModal would not return; `result` is
// what DoModal then gives.
struct EndingCase {
  const char* name;
  std::function<void(QWidget&)> act;
  int result;
};

void PrintTo(const EndingCase& tested, std::ostream* out) { *out << tested.name; }

class DialogEnding : public QtDialogTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(DialogEnding, EndsTheLayersDialogWithItsResult) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown(GetParam().act);
  EXPECT_EQ(dialog.DoModal(), GetParam().result);
  // The return value alone would not show that the layer's dialog object also knows it has ended.
  EXPECT_TRUE(dialog.HasEnded());
}

// Qt has two keys here: Key_Return is the main one and Key_Enter the keypad's. One is sent to the
// window and the other to an edit field, which must not swallow it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DialogEnding,
    testing::Values(
        EndingCase{"EscapeKey", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }, IDCANCEL},
        EndingCase{"EnterKey", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); }, IDOK},
        EndingCase{"EnterInAnEditField",
                   [](QWidget& w) { QTest::keyClick(QtDialogTest::ControlWidget(w, 20), Qt::Key_Enter); },
                   IDOK},
        EndingCase{"CloseButton", [](QWidget& w) { w.close(); }, IDCANCEL},
        EndingCase{"CancelButton", [](QWidget& w) { QtDialogTest::Click(w, IDCANCEL); }, IDCANCEL},
        EndingCase{"OkButton", [](QWidget& w) { QtDialogTest::Click(w, IDOK); }, IDOK}),
    CaseName<EndingCase>);

// `kept` is expected twice, in the widget and in the layer, so a filter applied on one side only
// would fail.
struct TypingCase {
  const char* name;
  int id;
  const char* typed;
  const char* kept;
};

void PrintTo(const TypingCase& tested, std::ostream* out) { *out << tested.name; }

class Typing : public QtDialogTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, ReachesTheLayerAsTheFieldKeepsIt) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    auto* field = qobject_cast<QLineEdit*>(ControlWidget(window, GetParam().id));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, GetParam().typed);
    EXPECT_EQ(field->text(), GetParam().kept);
    // Read before the dialog closes: typing has to reach the layer as it happens, not when the
    // dialog is confirmed. Digits-only field 22 turns "a1 b.2-3" into "123" on both sides.
    EXPECT_EQ(dialog.GetDlgItem(GetParam().id)->GetWindowText(), GetParam().kept);
    Click(window, IDCANCEL);
  });
  dialog.DoModal();
}

INSTANTIATE_TEST_SUITE_P(Fields, Typing,
                         testing::Values(TypingCase{"Ordinary", 20, "a1 b.2", "a1 b.2"},
                                         TypingCase{"DigitsOnly", 22, "a1 b.2-3", "123"}),
                         CaseName<TypingCase>);

using ProbeDialog = QtDialogTest;

TEST_F(ProbeDialog, ChangesTheLayerMakesInAHandlerShowAtOnce) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    auto* label = qobject_cast<QLabel*>(ControlWidget(window, 50));
    EXPECT_EQ(label->text(), "not clicked");
    Click(window, 10);
    Click(window, 10);
    // No event loop runs between the clicks and this check, so the label must have been updated
    // before Click returned. The number also shows that each click is counted once.
    EXPECT_EQ(label->text(), "clicked 2");
    // The float field shows what the dialog exchanged into it on opening.
    EXPECT_EQ(qobject_cast<QLineEdit*>(ControlWidget(window, 21))->text(), "0");
    Click(window, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.counted, 2);
}

TEST_F(ProbeDialog, ChangesMadeOutsideAnInputShowOnceTheLoopRuns) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    // This call comes from the test and not from a handler for some input, so nothing has passed
    // the change on to the widget yet and the label still has its old text.
    dialog.GetDlgItem(50)->SetWindowText("from the layer");
    EXPECT_EQ(qobject_cast<QLabel*>(ControlWidget(window, 50))->text(), "not clicked");
    // This callback runs only after the outer one has returned to the dialog's loop. It must
    // therefore not use the outer one's locals, and works on its own argument alone.
    WhenShown([&](QWidget& shown) {
      EXPECT_EQ(qobject_cast<QLabel*>(ControlWidget(shown, 50))->text(), "from the layer");
      Click(shown, IDCANCEL);
    });
  });
  dialog.DoModal();
}

// `color` is what the dialog holds afterwards: the picked colour on OK, the initial one on Cancel.
struct ChooserCase {
  const char* name;
  bool accept;
  int result;
  COLORREF color;
};

void PrintTo(const ChooserCase& tested, std::ostream* out) { *out << tested.name; }

class ColourChooser : public QtDialogTest, public testing::WithParamInterface<ChooserCase> {};

TEST_P(ColourChooser, OpensWithTheInitialColourAndAnswersTheLayer) {
  QtProbeDialog dialog(&mainWindow_);
  dialog.initialColor = RGB(10, 20, 30);
  WhenShown([&](QWidget& window) {
    // Set before the click on 13, because that click does not return until the chooser is closed.
    // The outer callback is still on the stack meanwhile, so the inner one can refer to `window`.
    WhenShown([&](QWidget& shown) {
      auto* chooser = qobject_cast<QColorDialog*>(&shown);
      ASSERT_NE(chooser, nullptr);
      EXPECT_EQ(chooser->currentColor(), QColor(10, 20, 30));
      EXPECT_EQ(chooser->parentWidget(), &window);
      // The new colour is set in both cases. On Cancel the dialog must still hold RGB(10, 20, 30),
      // which shows that the pick was thrown away.
      chooser->setCurrentColor(QColor(255, 128, 0));
      if (GetParam().accept) {
        chooser->accept();
      } else {
        chooser->reject();
      }
    });
    Click(window, 13);
    // Reached once the chooser has closed; the dialog under it is still open and ends with its own
    // result.
    Click(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chooserResult, GetParam().result);
  EXPECT_EQ(dialog.color, GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Answers, ColourChooser,
                         testing::Values(ChooserCase{"Ok", true, IDOK, RGB(255, 128, 0)},
                                         ChooserCase{"Cancel", false, IDCANCEL, RGB(10, 20, 30)}),
                         CaseName<ChooserCase>);

TEST_F(ProbeDialog, MessageBoxShowsTheTextOverTheDialogAndAnswersOk) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    // As with the chooser, the answer has to be arranged before the click that opens the box,
    // since the click waits for it.
    WhenShown([&](QWidget& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), "Hello");
      EXPECT_EQ(box->parentWidget(), &window);
      box->accept();
    });
    Click(window, 15);
    Click(window, IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.messageResult, IDOK);
}

TEST_F(ProbeDialog, ValueRefusedOnOkShowsTheMessageAndKeepsTheDialogOpen) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    auto* field = qobject_cast<QLineEdit*>(ControlWidget(window, 21));
    field->clear();
    // 2000 lies above the upper limit of 1000, so OK has to refuse it.
    QTest::keyClicks(field, "2000");
    // Filled by the inner callback while the key press below is still being handled, and read once
    // that has returned.
    QString message;
    WhenShown([&](QWidget& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      ASSERT_NE(box, nullptr);
      message = box->text();
      box->accept();
    });
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(message, "Please enter a number between 0 and 1000.");
    // The refusal has to hold on both sides: the layer's dialog goes on and its window stays on
    // screen.
    EXPECT_FALSE(dialog.HasEnded());
    EXPECT_TRUE(window.isVisible());
    field->clear();
    QTest::keyClicks(field, "12.5");
    // The same key now ends the dialog, so the earlier refusal has left nothing behind that blocks
    // a valid value.
    QTest::keyClick(&window, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FLOAT_EQ(dialog.number, 12.5f);
}

TEST_F(ProbeDialog, NestedDialogIsModalOnItsOwnerAndReturnsToIt) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    WhenShown([&](QWidget& nested) {
      EXPECT_EQ(nested.windowTitle(), "Nested");
      EXPECT_EQ(nested.parentWidget(), &window);
      // WindowModal blocks the owner and the windows above it, not the whole application.
      EXPECT_EQ(nested.windowModality(), Qt::WindowModal);
      QTest::keyClick(&nested, Qt::Key_Escape);
    });
    Click(window, 14);
    // Click returns only after the nested dialog has ended, so its result is already there, while
    // the owner is still open and needs its own OK.
    EXPECT_EQ(dialog.nestedResult, IDCANCEL);
    EXPECT_TRUE(window.isVisible());
    Click(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(ProbeDialog, FocusStartsOnTheFirstTabStopAndFollowsTheLayer) {
  QtProbeDialog dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    EXPECT_EQ(window.focusWidget(), ControlWidget(window, IDOK));
    dialog.GetDlgItem(22)->SetFocus();
    // Unlike a text set from outside an input, a focus change made through the layer shows without
    // a turn of the loop.
    EXPECT_EQ(window.focusWidget(), ControlWidget(window, 22));
    Click(window, IDCANCEL);
  });
  dialog.DoModal();
}

// Asked with no dialog open, so the value cannot depend on a window being shown.
TEST_F(ProbeDialog, BorderMetricIsOnePixel) { EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1); }

}  // namespace

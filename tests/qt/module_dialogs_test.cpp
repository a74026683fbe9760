// The module's own dialogs (pass kind 2002, user shading 2003) shown through Qt: built
// from their templates, and the person's input reaching the layer.
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "ui/qt/dialog_units.h"
#include "ui/win_types.h"
#include "qt_fixture.h"

namespace {

constexpr int kFirstKind = 2000;
constexpr int kLastKind = 2004;

// Dialog 2002 as the command shows it: the first kind checked on opening; OK notes the
// radio button the layer has checked.
class KindProbe : public CDialog {
 public:
  explicit KindProbe(CWnd* owner) : CDialog(2002, owner) {}
  bool OnInitDialog() override {
    // The base class runs first, then the first kind is checked, so each test starts from a known
    // selection of 2000.
    CDialog::OnInitDialog();
    CheckRadioButton(kFirstKind, kLastKind, kFirstKind);
    return true;
  }
  // The check states are read before the base handler runs, so `chosen` is filled by the time
  // DoModal returns to the test.
  void OnOK() override {
    for (int id = kFirstKind; id <= kLastKind; ++id) {
      if (GetDlgItemAs<CButton>(id)->GetCheck() == BST_CHECKED) chosen.push_back(id);
    }
    CDialog::OnOK();
  }
  // A list rather than one id: if two radio buttons were checked at once, both would be noted and
  // the comparison with a single-element vector would fail.
  std::vector<int> chosen;
};

// Dialog 2003 with the enabling of the colour button and the intensity field, and lines
// added to the list box the way the module fills it.
class ShadingProbe : public CDialog {
 public:
  explicit ShadingProbe(CWnd* owner) : CDialog(2003, owner) {
    // Each check box drives one target: 2005 the colour button 2006, and 2008 the intensity field
    // 2013. The handlers read the check state afresh on each click instead of toggling a flag of
    // their own.
    OnClicked(2005, [this] { Enable(2005, 2006); });
    OnClicked(2008, [this] { Enable(2008, 2013); });
    OnClicked(2006, [this] { ++colourClicks; });
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = GetDlgItemAs<CListBox>(2017);
    // The leading spaces differ from line to line on purpose: the list box test compares the lines
    // exactly, so trimming on the way to the widget would show.
    for (const char* line : {"robot", "      Arm group", "  robot", "a very long line name"}) {
      list->AddString(line);
    }
    // Indices start at 0, so this selects "      Arm group". The list box test relies on it being
    // selected on opening.
    list->SetSel(1, true);
    return true;
  }
  void OnOK() override {
    auto* list = GetDlgItemAs<CListBox>(2017);
    // The buffer first gets room for every line, then shrinks to the number GetSelItems wrote.
    // With four lines of which 0 and 2 are selected, it goes from four zeros to {0, 2}.
    selected.assign(static_cast<size_t>(list->GetCount()), 0);
    selected.resize(static_cast<size_t>(list->GetSelItems(list->GetCount(), selected.data())));
    intensityText = GetDlgItem(2013)->GetWindowText();
    CDialog::OnOK();
  }
  // Enabling follows the box's state in both directions: BST_CHECKED enables the target, anything
  // else disables it.
  void Enable(int box, int target) {
    GetDlgItem(target)->EnableWindow(GetDlgItemAs<CButton>(box)->GetCheck() == BST_CHECKED);
  }
  int colourClicks = 0;
  std::vector<int> selected;
  std::string intensityText;
};

// There is no default label, so a compiler that checks enum switches can point out a kind without
// a case. A value outside the cases gets the empty string, which matches no widget class.
const char* WidgetClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
      return "QPushButton";
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox:
      return "QCheckBox";
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      return "QRadioButton";
    case ControlKind::kEdit:
      return "QLineEdit";
    case ControlKind::kLabel:
      return "QLabel";
    case ControlKind::kGroupBox:
      return "QGroupBox";
    case ControlKind::kListBox:
      return "QListWidget";
  }
  return "";
}

// QAbstractButton covers push buttons, check boxes and radio buttons together. Other widgets, such
// as a list, give a null QString, which compares equal to an empty caption.
QString ShownText(const QWidget& widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* box = qobject_cast<const QGroupBox*>(&widget)) return box->title();
  if (auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->text();
  return {};
}

using ModuleDialogs = QtDialogTest;

TEST_F(ModuleDialogs, PassKindDialogIsBuiltFromItsTemplateInTemplateOrder) {
  const DialogTemplate& shape = *moduleResources_.FindDialog(2002);
  KindProbe dialog(&mainWindow_);
  // The callback has to be set before DoModal, which does not return until the dialog ends. It
  // therefore has to end the dialog itself, here with Cancel, and may capture locals by reference
  // because they outlive DoModal.
  WhenShown([&](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Plyforge");
    EXPECT_TRUE(window.isModal());
    // The base units come from the font the window really has, so the expected pixels follow that
    // font instead of fixed numbers.
    DialogBaseUnits base = BaseUnitsOf(window.font());
    ASSERT_GT(base.x, 0);
    // The height has to match exactly, while the width is only a lower bound, since the layout may
    // widen a dialog to fit its captions.
    EXPECT_EQ(window.height(), DialogPixelSize(shape, base).height());
    EXPECT_GE(window.width(), DialogPixelSize(shape, base).width());
    // Only direct children count, and they come in the order of the parent's child list. Comparing
    // by index below thus checks the order as well as the widgets.
    QList<QWidget*> widgets = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Fatal on purpose: the loop indexes `widgets` by template position and would run past the end
    // if there were fewer.
    ASSERT_EQ(widgets.size(), static_cast<qsizetype>(shape.controls.size()));
    for (size_t index = 0; index < shape.controls.size(); ++index) {
      const ControlTemplate& control = shape.controls[index];
      const QWidget& widget = *widgets[static_cast<qsizetype>(index)];
      SCOPED_TRACE("control " + std::to_string(control.id));
      EXPECT_EQ(widget.objectName(), QStringLiteral("control%1").arg(control.id));
      // This compares the name in the meta-object, which is stricter than qobject_cast: a subclass
      // with its own Q_OBJECT would not match.
      EXPECT_STREQ(widget.metaObject()->className(), WidgetClassFor(control.kind));
      EXPECT_EQ(ShownText(widget), QString::fromStdString(control.caption));
      // Tops and heights are the template's; places move only right and only grow
      // (the layout tests check what they grow to).
      const QRect place = ControlPixelRect(control, base);
      EXPECT_EQ(widget.y(), place.y());
      EXPECT_EQ(widget.height(), place.height());
      EXPECT_GE(widget.x(), place.x());
      EXPECT_GE(widget.width(), place.width());
    }
    EXPECT_TRUE(qobject_cast<QRadioButton*>(ControlWidget(window, kFirstKind))->isChecked());
    EXPECT_TRUE(qobject_cast<QPushButton*>(ControlWidget(window, IDOK))->isDefault());
    // Tab goes through the tab stops in template order.
    QWidget* next = ControlWidget(window, kFirstKind)->nextInFocusChain();
    EXPECT_EQ(next, ControlWidget(window, 2001));
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

class PassKindChoice : public ModuleDialogs, public testing::WithParamInterface<int> {};

TEST_P(PassKindChoice, ClickedRadioButtonAndOkEndWithTheLayersSelection) {
  KindProbe dialog(&mainWindow_);
  int id = GetParam();
  WhenShown([&](QWidget& window) {
    Click(window, id);
    // Every button of the group is looked at, not just the clicked one, so a previous choice left
    // checked is caught too.
    for (int other = kFirstKind; other <= kLastKind; ++other) {
      EXPECT_EQ(qobject_cast<QRadioButton*>(ControlWidget(window, other))->isChecked(), other == id)
          << "radio button " << other;
    }
    Click(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chosen, std::vector<int>{id});
}

// testing::Range leaves out its end, hence the + 1: the ids run from 2000 to 2004, five cases.
INSTANTIATE_TEST_SUITE_P(EveryKind, PassKindChoice, testing::Range(kFirstKind, kLastKind + 1));

TEST_F(ModuleDialogs, ClickingAnAlreadyCheckedRadioButtonKeepsItChecked) {
  KindProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    Click(window, kFirstKind);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(ControlWidget(window, kFirstKind))->isChecked());
    // The key goes to the window, not to a button, so this case also covers OK being reached as
    // the default button.
    QTest::keyClick(&window, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chosen, std::vector<int>{kFirstKind});
}

TEST_F(ModuleDialogs, DisabledControlsAreDisabledWidgetsUntilTheLayerEnablesThem) {
  ShadingProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    QWidget* colour = ControlWidget(window, 2006);
    ASSERT_NE(colour, nullptr);
    EXPECT_FALSE(colour->isEnabled());
    EXPECT_FALSE(ControlWidget(window, 2013)->isEnabled());
    // Qt drops mouse input to a disabled widget, so the layer's handler must not run and the count
    // stays 0.
    Click(window, 2006);
    EXPECT_EQ(dialog.colourClicks, 0);

    Click(window, 2005);
    // One click has to arrive in three places: the layer's check state, the widget's own, and the
    // button that the layer's handler enables.
    EXPECT_EQ(dialog.GetDlgItemAs<CButton>(2005)->GetCheck(), BST_CHECKED);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(ControlWidget(window, 2005))->isChecked());
    EXPECT_TRUE(colour->isEnabled());
    Click(window, 2006);
    EXPECT_EQ(dialog.colourClicks, 1);

    // The second click unchecks the box, which takes the same path back and disables the button
    // again.
    Click(window, 2005);
    EXPECT_FALSE(colour->isEnabled());
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ModuleDialogs, TypingInTheDigitsOnlyIntensityFieldKeepsDigits) {
  ShadingProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    // The field starts disabled, and checking 2008 is what enables it. Without this step the keys
    // typed below would not arrive.
    Click(window, 2008);
    auto* field = qobject_cast<QLineEdit*>(ControlWidget(window, 2013));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());
    // The mask leaves out the vertical flags, which alignment() returns in the same value.
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Text already in the field would mix with the typed digits, so it goes first. Of "4x2.5 " the
    // x, the point and the space are refused, which leaves "425".
    field->clear();
    QTest::keyClicks(field, "4x2.5 ");
    EXPECT_EQ(field->text(), "425");
    EXPECT_EQ(dialog.GetDlgItem(2013)->GetWindowText(), "425");
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ModuleDialogs, ListBoxShowsTheLayersLinesAndReportsTheSelectionBack) {
  ShadingProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    auto* list = qobject_cast<QListWidget*>(ControlWidget(window, 2017));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QStringList lines;
    for (int index = 0; index < list->count(); ++index) lines << list->item(index)->text();
    EXPECT_EQ(lines, (QStringList{"robot", "      Arm group", "  robot", "a very long line name"}));
    EXPECT_TRUE(list->item(1)->isSelected());

    // A click selects one line, a control-click adds another.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    // The layer's list is asked while the dialog is still open, so the selection has to be
    // reported as it changes and not just on OK.
    const auto& layerList = *dialog.GetDlgItemAs<CListBox>(2017);
    EXPECT_EQ(layerList.GetSelCount(), 2);
    EXPECT_GT(layerList.GetSel(0), 0);
    EXPECT_GT(layerList.GetSel(2), 0);
    Click(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.selected, (std::vector<int>{0, 2}));
}

TEST_F(ModuleDialogs, GroupBoxesLetClicksThroughToTheControlsTheyFrame) {
  ShadingProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    QWidget* box = ControlWidget(window, 2005);
    QPoint inside = box->mapTo(&window, QPoint(6, box->height() / 2));
    // childAt gives the topmost child that takes the mouse at that point, so a group box covering
    // the check box would be returned in its place. The point lies 6 pixels in from the left edge,
    // at half the height.
    EXPECT_EQ(window.childAt(inside), box);
    Click(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace

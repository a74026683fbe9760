// The Windows dialog manager's keyboard rules in the Qt dialogs: the arrow keys walk a
// group as GetNextDlgGroupItem does and check the automatic radio button they land on;
// Tab goes between tab stops and enters a radio group at its checked button; Enter is
// the default button and Escape cancels. On the module's templates and the German ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <QApplication>
#include <QRadioButton>
#include <QtTest/QTest>

#include "ui/win_types.h"
#include "qt_fixture.h"

namespace {

constexpr int kFirstKind = 2000;
constexpr int kLastKind = 2004;
constexpr int kScopeList = 2017;

// A dialog of the module's with its radio group `first..last` checked at `checked` on
// opening; OK notes the radio buttons the layer has checked.
class RadioProbe : public CDialog {
 public:
  RadioProbe(int templateId, CWnd* owner, int checked) : CDialog(templateId, owner), checked_(checked) {}
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    CheckRadioButton(kFirstKind, kLastKind, checked_);
    return true;
  }
  void OnOK() override {
    for (int id = kFirstKind; id <= kLastKind; ++id) {
      if (GetDlgItemAs<CButton>(id)->GetCheck() == BST_CHECKED) chosen.push_back(id);
    }
    CDialog::OnOK();
  }
  std::vector<int> chosen;

 private:
  int checked_;
};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The widget with the focus in the dialog shown.
QWidget* Focus() {
  QWidget* window = QApplication::activeModalWidget();
  return window != nullptr ? window->focusWidget() : nullptr;
}

// A key as the window system delivers it: to the widget with the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = Focus();
  ASSERT_NE(focus, nullptr) << "no widget has the focus";
  QTest::keyClick(focus, key, modifiers);
}

std::vector<int> Checked(const QWidget& window) {
  std::vector<int> checked;
  for (int id = kFirstKind; id <= kLastKind; ++id) {
    if (qobject_cast<QRadioButton*>(QtDialogTest::ControlWidget(window, id))->isChecked()) checked.push_back(id);
  }
  return checked;
}

struct TemplateCase {
  const char* name;
  bool german;
};

class DialogKeys : public QtDialogTest, public testing::WithParamInterface<TemplateCase> {
 protected:
  DialogKeys() : german_(ResourceSet::Parse(ReadFile(PLYFORGE_EXAMPLE_LANGUAGE_MODULE))) {
    if (GetParam().german) state_.resources.PushFront(&german_);
  }
  ResourceSet german_;
};

TEST_P(DialogKeys, ArrowsWalkThePassKindsCheckingEachAndWrapInsideTheGroup) {
  RadioProbe dialog(2002, &mainWindow_, kFirstKind);
  WhenShown([&](QWidget& window) {
    EXPECT_EQ(Focus(), ControlWidget(window, kFirstKind));
    for (int id = kFirstKind + 1; id <= kLastKind; ++id) {
      Press(Qt::Key_Down);
      EXPECT_EQ(Focus(), ControlWidget(window, id));
      EXPECT_EQ(Checked(window), std::vector<int>{id});
    }
    Press(Qt::Key_Right);  // past the last radio button: the group's first, not OK
    EXPECT_EQ(Checked(window), std::vector<int>{kFirstKind});
    Press(Qt::Key_Up);
    EXPECT_EQ(Checked(window), std::vector<int>{kLastKind});
    Press(Qt::Key_Left);
    EXPECT_EQ(Checked(window), std::vector<int>{kLastKind - 1});
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chosen, std::vector<int>{kLastKind - 1});
}

TEST_P(DialogKeys, TabGoesThroughTheButtonsAndEntersTheRadioGroupAtItsCheckedButton) {
  RadioProbe dialog(2002, &mainWindow_, 2002);
  WhenShown([&](QWidget& window) {
    // The layer's first tab stop is the group's first button; Tab leaves the whole group.
    const std::vector<int> ahead = {IDOK, IDCANCEL, 2006, 2002, IDOK};
    for (int id : ahead) {
      Press(Qt::Key_Tab);
      EXPECT_EQ(Focus(), ControlWidget(window, id)) << "Tab to " << id;
    }
    const std::vector<int> back = {2002, 2006, IDCANCEL};
    for (int id : back) {
      Press(Qt::Key_Backtab, Qt::ShiftModifier);
      EXPECT_EQ(Focus(), ControlWidget(window, id)) << "Shift+Tab to " << id;
    }
    EXPECT_EQ(Checked(window), std::vector<int>{2002}) << "Tab checks nothing";
    // Enter is the default button wherever the focus is; arrows between the buttons
    // move the focus only.
    Press(Qt::Key_Right);
    EXPECT_EQ(Focus(), ControlWidget(window, 2006));
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.chosen, std::vector<int>{2002});
}

TEST_P(DialogKeys, EscapeCancelsWhateverTheArrowsChecked) {
  RadioProbe dialog(2002, &mainWindow_, kFirstKind);
  WhenShown([&](QWidget&) {
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(dialog.chosen.empty());
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogKeys,
                         testing::Values(TemplateCase{"Module", false}, TemplateCase{"German", true}),
                         CaseName<TemplateCase>);

using UserShadingKeys = QtDialogTest;

TEST_F(UserShadingKeys, TheScopeGroupRunsOnToTheListAndTheListKeepsItsArrows) {
  RadioProbe dialog(2003, &mainWindow_, kFirstKind);
  WhenShown([&](QWidget& window) {
    ASSERT_EQ(Focus(), ControlWidget(window, IDOK));
    // Backwards from the first control: the list (the last tab stop), then the scope
    // group at its checked button.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), ControlWidget(window, kScopeList));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), ControlWidget(window, kFirstKind));
    Press(Qt::Key_Up);  // the group has no group start after it: it wraps to the list
    EXPECT_EQ(Focus(), ControlWidget(window, kScopeList));
    EXPECT_EQ(Checked(window), std::vector<int>{kFirstKind}) << "a list is no radio button";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    Press(Qt::Key_Down);
    EXPECT_EQ(Checked(window), std::vector<int>{kFirstKind + 1});
    // Tab leaves the radio buttons, not the group: the list is next.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), ControlWidget(window, kScopeList));
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A disabled button is skipped by Tab and by the arrows, as Windows skips it.
TEST_F(UserShadingKeys, DisabledControlsAreSkipped) {
  RadioProbe dialog(2003, &mainWindow_, kFirstKind);
  WhenShown([&](QWidget& window) {
    // OK, Cancel, Diffuse "color" (2005); its Color button 2006 is disabled.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), ControlWidget(window, 2005));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), ControlWidget(window, 2007));
    Press(Qt::Key_Up);
    EXPECT_EQ(Focus(), ControlWidget(window, 2005));
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace

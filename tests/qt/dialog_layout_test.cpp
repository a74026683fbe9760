// Every dialog of the module and of the example language module, laid out in the dialogs'
// font: each caption whole inside its widget, no two controls on top of each other, every
// control inside its group box and the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest/QTest>

#include "ui/qt/dialog_font.h"
#include "qt_fixture.h"

namespace {

struct LayoutCase {
  std::string name;
  int dialogId;
  bool fromLanguageModule;
  std::vector<int> swatchButtons;  // push buttons showing a colour, as the module's dialog has them
};

class SwatchedDialog : public CDialog {
 public:
  SwatchedDialog(const LayoutCase& shown, CWnd* owner) : CDialog(shown.dialogId, owner), shown_(shown) {}
  bool OnInitDialog() override {
    bool focusFirst = CDialog::OnInitDialog();
    for (int id : shown_.swatchButtons) GetDlgItemAs<CButton>(id)->SetSwatch(0);
    return focusFirst;
  }

 private:
  const LayoutCase& shown_;
};

std::string ReadLanguageModule() {
  std::ifstream in(PLYFORGE_EXAMPLE_LANGUAGE_MODULE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The room the style leaves for a button's caption (beside its check mark, inside its frame).
int CaptionRoom(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  QStyle::SubElement room = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) room = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(&button) != nullptr) room = QStyle::SE_RadioButtonContents;
  return button.style()->subElementRect(room, &option, &button).width();
}

// The width a caption takes in the widget's font, with a push button's swatch beside it.
int CaptionWidth(const QWidget& widget, const QString& text) {
  int width = QFontMetrics(widget.font()).horizontalAdvance(text);
  auto* push = qobject_cast<const QPushButton*>(&widget);
  if (push != nullptr && !push->icon().isNull()) width += push->iconSize().width();
  return width;
}

QString ShownCaption(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  if (auto* box = qobject_cast<const QGroupBox*>(&widget)) return box->title();
  return {};
}

// The window's widgets in template order (by id, or by caption for a control without
// one); null for one not found.
std::vector<QWidget*> InTemplateOrder(const QWidget& window, const DialogTemplate& shape) {
  std::vector<QWidget*> widgets;
  for (const ControlTemplate& control : shape.controls) {
    QWidget* found = QtDialogTest::ControlWidget(window, control.id);
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (control.id < 0 && ShownCaption(*child) == QString::fromStdString(control.caption)) found = child;
    }
    widgets.push_back(found);
  }
  return widgets;
}

void PrintTo(const LayoutCase& tested, std::ostream* out) { *out << tested.name; }

class DialogLayout : public QtDialogTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  DialogLayout() : languageResources_(ResourceSet::Parse(ReadLanguageModule())) {
    if (GetParam().fromLanguageModule) state_.resources.PushFront(&languageResources_);
  }
  ResourceSet languageResources_;
};

TEST_P(DialogLayout, ShowsEveryCaptionWholeAndNoControlOverAnother) {
  const DialogTemplate& shape = *state_.resources.FindDialog(GetParam().dialogId);
  SwatchedDialog dialog(GetParam(), &mainWindow_);
  WhenShown([&](QWidget& window) {
    EXPECT_EQ(QFontInfo(window.font()).family(), "DejaVu Sans");
    EXPECT_EQ(QFontInfo(window.font()).pixelSize(), kDialogFontPixels);
    const std::vector<QWidget*> widgets = InTemplateOrder(window, shape);
    if (std::find(widgets.begin(), widgets.end(), nullptr) != widgets.end()) {
      ADD_FAILURE() << "a control of the template has no widget";
      QTest::keyClick(&window, Qt::Key_Escape);
      return;
    }
    for (size_t index = 0; index < widgets.size(); ++index) {
      const QWidget& widget = *widgets[index];
      const ControlTemplate& control = shape.controls[index];
      SCOPED_TRACE("control " + std::to_string(control.id) + " \"" + control.caption + "\"");
      EXPECT_TRUE(window.rect().contains(widget.geometry())) << "past the dialog's edge";
      if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        EXPECT_LE(CaptionWidth(widget, button->text()), CaptionRoom(*button));
      } else if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        EXPECT_LE(CaptionWidth(widget, label->text()), label->contentsRect().width());
      } else if (auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        // The title and the corner's indent on both sides.
        int indent = QFontMetrics(box->font()).averageCharWidth();
        EXPECT_LE(CaptionWidth(widget, box->title()) + 2 * indent, box->width());
      }
    }
    // Template pairs: controls apart stay apart, a control inside a group box stays inside.
    for (size_t first = 0; first < shape.controls.size(); ++first) {
      for (size_t second = first + 1; second < shape.controls.size(); ++second) {
        const ControlTemplate& a = shape.controls[first];
        const ControlTemplate& b = shape.controls[second];
        const QRect placeA = widgets[first]->geometry();
        const QRect placeB = widgets[second]->geometry();
        SCOPED_TRACE("controls " + std::to_string(a.id) + " \"" + a.caption + "\" and " +
                     std::to_string(b.id) + " \"" + b.caption + "\"");
        bool aFrame = a.kind == ControlKind::kGroupBox;
        bool bFrame = b.kind == ControlKind::kGroupBox;
        QRect templateA(a.x, a.y, a.width, a.height);
        QRect templateB(b.x, b.y, b.width, b.height);
        if (aFrame && templateA.contains(templateB)) {
          EXPECT_TRUE(placeA.contains(placeB)) << "out of its group box";
        } else if (bFrame && templateB.contains(templateA)) {
          EXPECT_TRUE(placeB.contains(placeA)) << "out of its group box";
        } else if (!aFrame && !bFrame) {
          EXPECT_FALSE(placeA.intersects(placeB)) << "one over the other";
        }
      }
    }
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  dialog.DoModal();
}

INSTANTIATE_TEST_SUITE_P(ModuleAndLanguageModule, DialogLayout,
                         testing::Values(LayoutCase{"PassKind", 2002, false, {}},
                                         LayoutCase{"UserShading", 2003, false, {2006, 2012, 2014}},
                                         LayoutCase{"About", 2023, false, {}},
                                         LayoutCase{"GermanPassKind", 2002, true, {}}),
                         CaseName<LayoutCase>);

}  // namespace

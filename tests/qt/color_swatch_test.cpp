// A colour-picking push button shows the layer's swatch as a square of the colour: black
// as the dialog opens, the chosen colour once Qt's chooser closes with OK, the same
// colour still when it closes with Cancel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QImage>
#include <QtTest/QTest>

#include "ui/color_dialog.h"
#include "qt_fixture.h"

namespace {

constexpr int kColorButton = 2006;

// Dialog 2003 with its diffuse Color button enabled, picking and showing one colour the way
// the module's dialog does.
class SwatchProbe : public CDialog {
 public:
  explicit SwatchProbe(CWnd* owner) : CDialog(2003, owner) {
    OnClicked(kColorButton, [this] {
      CColorDialog chooser(color, 0, this);
      if (chooser.DoModal() == IDOK) {
        color = chooser.GetColor();
        GetDlgItemAs<CButton>(kColorButton)->SetSwatch(color);
      }
    });
  }
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    GetDlgItem(kColorButton)->EnableWindow(true);
    GetDlgItemAs<CButton>(kColorButton)->SetSwatch(color);
    return true;
  }
  COLORREF color = 0;
};

// The colour in the middle of the button's swatch, invalid when it shows none.
QColor SwatchColor(const QWidget& widget) {
  auto* button = qobject_cast<const QAbstractButton*>(&widget);
  if (button == nullptr || button->icon().isNull()) return {};
  QImage square = button->icon().pixmap(button->iconSize()).toImage();
  return square.pixelColor(square.width() / 2, square.height() / 2);
}

using ColorSwatch = QtDialogTest;

TEST_F(ColorSwatch, FollowsTheChoosersOkAndStaysOnCancel) {
  SwatchProbe dialog(&mainWindow_);
  WhenShown([&](QWidget& window) {
    const QWidget& button = *ControlWidget(window, kColorButton);
    EXPECT_EQ(SwatchColor(button), QColor(0, 0, 0));
    EXPECT_FALSE(SwatchColor(*ControlWidget(window, IDOK)).isValid()) << "OK shows a swatch";

    auto answer = [](bool ok) {
      WhenShown([ok](QWidget& shown) {
        auto* chooser = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentColor(ok ? QColor(255, 128, 0) : QColor(0, 0, 255));
        if (ok) {
          chooser->accept();
        } else {
          chooser->reject();
        }
      });
    };
    answer(true);
    Click(window, kColorButton);
    EXPECT_EQ(SwatchColor(button), QColor(255, 128, 0));
    answer(false);
    Click(window, kColorButton);
    EXPECT_EQ(SwatchColor(button), QColor(255, 128, 0));
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.color, RGB(255, 128, 0));
}

}  // namespace

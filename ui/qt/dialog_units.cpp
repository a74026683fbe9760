/*
 * Converts template measures to pixels in integer arithmetic: the font gives the base units, and
 * each coordinate or length then goes through ScaleRounded on its own.
 */
#include "ui/qt/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace {

// units * numerator / denominator, rounded as the window system's MulDiv rounds.
int ScaleRounded(int units, int numerator, int denominator) {
  long long product = static_cast<long long>(units) * numerator;
  long long half = denominator / 2;
  // Integer division truncates toward zero, so the half is added or subtracted by sign: 7 units at
  // base 6 over 4 give 44 / 4 = 11, and -7 gives -11.
  long long rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // letters / 26 is twice the average width, so adding 1 and halving rounds it: a total of 340
  // gives 13, then 7.
  return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

int HorizontalPixels(int units, DialogBaseUnits base) { return ScaleRounded(units, base.x, 4); }

int VerticalPixels(int units, DialogBaseUnits base) { return ScaleRounded(units, base.y, 8); }

QRect ControlPixelRect(const ControlTemplate& control, DialogBaseUnits base) {
  return QRect(HorizontalPixels(control.x, base), VerticalPixels(control.y, base),
               HorizontalPixels(control.width, base), VerticalPixels(control.height, base));
}

QSize DialogPixelSize(const DialogTemplate& dialog, DialogBaseUnits base) {
  return QSize(HorizontalPixels(dialog.width, base), VerticalPixels(dialog.height, base));
}

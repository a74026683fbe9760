// Dialog units to pixels, as the window system converts a dialog template for its font:
// the horizontal base unit is the font's average width of the 52 Latin letters (rounded),
// the vertical one its line height; x scales by base.x / 4 and y by base.y / 8, rounded
// to the nearest pixel (halves away from zero).
#pragma once

#include <QRect>
#include <QSize>

#include "ui/resource_set.h"

class QFont;

struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

int HorizontalPixels(int units, DialogBaseUnits base);
int VerticalPixels(int units, DialogBaseUnits base);
// A control's place inside the dialog's client area.
QRect ControlPixelRect(const ControlTemplate& control, DialogBaseUnits base);
// The dialog's client area.
QSize DialogPixelSize(const DialogTemplate& dialog, DialogBaseUnits base);

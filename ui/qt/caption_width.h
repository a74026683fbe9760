// The width a control's widget needs to show its whole caption in the widget's font:
// the text plus what the style draws around it (a check mark or radio dot and its
// spacing, a button's frame and a little padding, a swatch icon, a group box's corner).
// 0 for widgets without a caption (edit fields, list boxes).
#pragma once

#include "ui/qt/dialog_units.h"

class QWidget;

int CaptionWidthNeeded(const QWidget& widget, DialogBaseUnits base);

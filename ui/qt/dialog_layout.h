// Where a dialog's controls go in its Qt window. Each control starts at its template
// place in pixels; a control whose caption needs more width is widened only into free
// space: up to the next control of its row, the inside of its group box and the dialog's
// edge, each kept as far away as in the template up to a small margin. Where that room
// is short, a column of the missing width opens at the edge that blocked it: what lies
// right of it moves right, what spans it (group boxes, the dialog) grows. Tops and
// heights stay the template's.
#pragma once

#include <vector>

#include <QRect>
#include <QSize>

#include "ui/qt/dialog_units.h"

struct LayoutControl {
  QRect place;          // the template's place in pixels
  int neededWidth = 0;  // what its caption needs; 0 or less: keeps its width
  bool frame = false;   // a group box: the controls inside it are not its row neighbours
};

struct DialogLayout {
  QSize size;                 // the dialog's client area
  std::vector<QRect> places;  // in the order of the controls given
};

DialogLayout LayOutDialog(QSize size, const std::vector<LayoutControl>& controls,
                          DialogBaseUnits base);

/*
 * Draws the application icon in code, once for each size the icon offers.
 */
#include "plyhost/window_qt/window_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plyhost {
namespace {

// Three stacked plies in a 64-unit square: the lowest dark, the top one lit.
QPixmap Drawn(int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // From here on coordinates are in the 64-unit square, whatever the side in pixels.
  painter.scale(side / 64.0, side / 64.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x26, 0x32, 0x38));
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  const QColor plies[] = {QColor(0x45, 0x5A, 0x64), QColor(0x26, 0xA6, 0x9A), QColor(0xFF, 0xB3, 0x00)};
  for (int ply = 0; ply < 3; ++ply) {
    // The centres lie at 40, 30 and 20 with a half-height of 8, so neighbours overlap by 6 units;
    // painting the lowest first lets the upper plies cover it.
    const double top = 40 - ply * 10;
    QPainterPath rhombus;
    rhombus.moveTo(32, top - 8);
    rhombus.lineTo(52, top);
    rhombus.lineTo(32, top + 8);
    rhombus.lineTo(12, top);
    rhombus.closeSubpath();
    painter.setBrush(plies[ply]);
    painter.drawPath(rhombus);
  }
  return picture;
}

}  // namespace

QIcon PlyforgeIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Drawn(side));
  return icon;
}

}  // namespace plyhost

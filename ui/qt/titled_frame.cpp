#include "ui/qt/titled_frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kTitleGap = 2;  // pixels of broken line either side of the title
constexpr int kFrameDarkness = 140;  // the frame line: the window's colour darkened so far
constexpr qreal kFrameRadius = 2;

int TitleIndent(const QFontMetrics& metrics) { return metrics.averageCharWidth(); }

}  // namespace

QRect TitledFrame::TitleRect() const {
  QFontMetrics metrics(font());
  if (title().isEmpty()) return QRect(TitleIndent(metrics), 0, 0, metrics.height());
  return QRect(TitleIndent(metrics), 0, metrics.horizontalAdvance(title()) + 2 * kTitleGap,
               metrics.height());
}

int TitledFrame::NeededWidth() const {
  QFontMetrics metrics(font());
  return TitleRect().width() + 2 * TitleIndent(metrics);
}

void TitledFrame::paintEvent(QPaintEvent*) {
  // Drawn here rather than by the style: some styles put the frame below the title.
  QPainter painter(this);
  QFontMetrics metrics(font());
  const QRectF frame = QRectF(rect()).adjusted(0.5, metrics.height() / 2 + 0.5, -0.5, -0.5);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::Window).darker(kFrameDarkness));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);
  if (title().isEmpty()) return;
  const QRect titleRect = TitleRect();
  painter.fillRect(titleRect, palette().brush(backgroundRole()));
  style()->drawItemText(&painter, titleRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), title(), QPalette::WindowText);
}

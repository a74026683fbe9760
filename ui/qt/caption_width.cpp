/*
 * Works out how wide a widget must be to show its whole caption. Push buttons are measured from
 * text, icon, style frame and padding. Check boxes, radio buttons and labels answer with their
 * size hint, and titled frames with NeededWidth.
 */
#include "ui/qt/caption_width.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "ui/qt/titled_frame.h"

namespace {

// Dialog units of space between a push button's caption and each side of its frame.
constexpr int kButtonPadding = 3;
// Pixels Qt puts between a push button's icon and its text.
constexpr int kIconSpacing = 4;

int PushButtonWidthNeeded(const QPushButton& button, DialogBaseUnits base) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  // What the style takes at the button's present width. A button 80 wide with contents of 72 has a
  // decoration of 8, so a 50-pixel text without an icon needs 58 plus the padding on both sides.
  int decoration = button.width() - contents.width();
  int shown = button.fontMetrics().horizontalAdvance(button.text());
  if (!button.icon().isNull()) shown += button.iconSize().width() + kIconSpacing;
  return shown + decoration + 2 * HorizontalPixels(kButtonPadding, base);
}

}  // namespace

int CaptionWidthNeeded(const QWidget& widget, DialogBaseUnits base) {
  if (auto* button = qobject_cast<const QPushButton*>(&widget)) return PushButtonWidthNeeded(*button, base);
  if (qobject_cast<const QCheckBox*>(&widget) != nullptr || qobject_cast<const QRadioButton*>(&widget) != nullptr ||
      qobject_cast<const QLabel*>(&widget) != nullptr) {
    return widget.sizeHint().width();
  }
  if (auto* frame = dynamic_cast<const TitledFrame*>(&widget)) return frame->NeededWidth();
  return 0;
}

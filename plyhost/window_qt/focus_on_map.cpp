#include "plyhost/window_qt/focus_on_map.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace plyhost {

FocusOnMap::FocusOnMap() { qApp->installEventFilter(this); }

FocusOnMap::~FocusOnMap() { qApp->removeEventFilter(this); }

bool FocusOnMap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow() || widget->windowType() == Qt::Popup ||
      widget->windowType() == Qt::ToolTip) {
    return false;
  }
  // A closed dialog hands the focus back to the window it stood over.
  if (event->type() == QEvent::Hide) {
    widget = widget->parentWidget() != nullptr ? widget->parentWidget()->window() : nullptr;
    if (widget == nullptr) return false;
  }
  QPointer<QWidget> shown(widget);
  // After the show is done and the window mapped.
  QTimer::singleShot(0, this, [shown] {
    if (!shown || !shown->isVisible()) return;
    shown->raise();
    shown->activateWindow();
  });
  return false;
}

}  // namespace plyhost

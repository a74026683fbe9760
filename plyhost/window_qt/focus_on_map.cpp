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
  if (event->type() != QEvent::Show) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !widget->isWindow() || widget->windowType() == Qt::Popup ||
      widget->windowType() == Qt::ToolTip) {
    return false;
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

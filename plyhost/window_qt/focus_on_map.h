// Gives every top-level window the keyboard focus once it is shown (the host window, the
// module's dialogs, message boxes, file choosers), and the window a dialog stood over once
// the dialog is closed, so that the program can be used with the keyboard alone also
// where no window manager hands out the focus (Xvfb, a kiosk).
// It watches the whole application while it lives. REQUIRES: a QApplication runs.
#pragma once

#include <QObject>

namespace plyhost {

class FocusOnMap : public QObject {
 public:
  FocusOnMap();
  ~FocusOnMap() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace plyhost

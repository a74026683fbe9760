// How the window tests and the screenshot program act as the person at the keyboard:
// keys go to the window that has the focus, as the window system would deliver them;
// a step queued with WhenModal runs on the next modal window that opens (the module's
// dialogs, the colour chooser, a file chooser, a message box), so the answers to a
// command's dialogs are queued before the command is chosen. A watchdog rejects any
// modal window left open for 20 s, so a failing test cannot hang.
#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

class QTimer;

namespace plyhost {

class WindowDriver {
 public:
  WindowDriver();
  ~WindowDriver();

  // Runs step on the next modal window that is not the one the last step ran on.
  void WhenModal(std::function<void(QWidget&)> step);
  // Whether every queued step has run.
  bool Done() const;
  // Processes events until done() holds or timeoutMs passed; whether it holds.
  static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

  // A key press and release delivered to the window with the focus.
  static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  static void Type(const QString& text);
  // The widget of the module dialog's control id, null when there is none.
  static QWidget* Control(const QWidget& dialog, int id);
  // The id of the checked radio button among first..last, -1 when none is.
  static int CheckedRadio(const QWidget& dialog, int first, int last);
  // A mouse click in the middle of the widget (at its indicator for a check or radio).
  static void Click(QWidget& widget);

 private:
  void Poll();

  std::unique_ptr<QTimer> poller_;
  std::vector<std::function<void(QWidget&)>> steps_;
  size_t next_ = 0;
  QPointer<QWidget> last_;  // null once that window is gone, even if another takes its address
  int waited_ = 0;
};

}  // namespace plyhost

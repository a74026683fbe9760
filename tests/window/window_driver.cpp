/*
 * Answers modal windows from a repeating timer and sends synthetic keys and clicks to widgets. A
 * test queues its steps first and then starts whatever opens the windows. Poll gives the next step
 * to a modal window it has not just served, and next_ keeps the place in the queue. The static
 * helpers hold no state and choose their target at the moment of the call, so a step can use them
 * on its own dialog.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

namespace plyhost {
namespace {

constexpr int kPollMs = 20;
constexpr int kWatchdogMs = 20000;

}  // namespace

WindowDriver::WindowDriver() : poller_(std::make_unique<QTimer>()) {
  QObject::connect(poller_.get(), &QTimer::timeout, [this] { Poll(); });
  poller_->start(kPollMs);
}

WindowDriver::~WindowDriver() = default;

void WindowDriver::WhenModal(std::function<void(QWidget&)> step) { steps_.push_back(std::move(step)); }

// next_ moves when Poll schedules a step, so this can hold a moment before the last step has run.
bool WindowDriver::Done() const { return next_ == steps_.size(); }

void WindowDriver::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) {
    // last_ is kept here, so a window that is hidden and shown again does not take a second step.
    waited_ = 0;
    return;
  }
  // When a nested window closes, the outer one differs from last_ again and takes the next step if
  // one is left.
  if (modal != last_ && next_ < steps_.size()) {
    last_ = modal;
    waited_ = 0;
    // Run from a timer of its own: a step that opens a nested modal window (a chooser)
    // needs this poller to fire meanwhile, and Qt never fires a timer inside its own slot.
    QTimer::singleShot(0, [this, step = steps_[next_++], alive = QPointer<QWidget>(modal)] {
      // The window may be destroyed before the timer fires. The step is then dropped, though next_
      // has already counted it.
      if (alive) step(*alive);
    });
    return;
  }
  // Reached for a window that has had its step, or once the queue is empty. At 20 ms a poll, the
  // limit takes 1000 polls.
  waited_ += kPollMs;
  if (waited_ >= kWatchdogMs) {
    waited_ = 0;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }
}

bool WindowDriver::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so one that already holds gives true even with a
  // timeout of 0.
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(5);
  }
  return true;
}

void WindowDriver::Key(int key, Qt::KeyboardModifiers modifiers) {
  // An open popup comes first because it takes the keyboard from the windows below: after Alt+P
  // opens a menu, Return must reach that menu and not the main window.
  QWidget* target = QApplication::activePopupWidget();
  QWidget* modal = QApplication::activeModalWidget();
  if (target == nullptr && modal != nullptr) target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
  if (target == nullptr) target = QApplication::focusWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  // Offscreen, a window closed over the main window may leave no window active.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (target == nullptr && window->isVisible() && window->inherits("QMainWindow")) {
      target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    }
  }
  if (target == nullptr) return;
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void WindowDriver::Type(const QString& text) {
  QWidget* modal = QApplication::activeModalWidget();
  // A modal window without a focus widget gets no text; falling back to the application's focus
  // could type into the window behind it.
  QWidget* target = modal != nullptr ? modal->focusWidget() : QApplication::focusWidget();
  if (target != nullptr) QTest::keyClicks(target, text);
}

QWidget* WindowDriver::Control(const QWidget& dialog, int id) {
  return dialog.findChild<QWidget*>(QStringLiteral("control%1").arg(id), Qt::FindDirectChildrenOnly);
}

int WindowDriver::CheckedRadio(const QWidget& dialog, int first, int last) {
  for (int id = first; id <= last; ++id) {
    auto* radio = qobject_cast<QRadioButton*>(Control(dialog, id));
    if (radio != nullptr && radio->isChecked()) return id;
  }
  return -1;
}

void WindowDriver::Click(QWidget& widget) {
  QPoint at = widget.rect().center();
  // A check box or radio button can be much wider than its label, and a click in the empty part
  // may not toggle it, so the style is asked where the indicator is.
  if (auto* button = qobject_cast<QAbstractButton*>(&widget); button != nullptr && button->isCheckable()) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    at = button->style()
             ->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                              &option, button)
             .center();
  }
  QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace plyhost

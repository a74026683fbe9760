/*
 * Runs dialogs, colour choosers and message boxes as nested Qt modal loops and keeps the CWnd side
 * and the Qt side in step. A DialogWindow stays in open_ while its loop runs, so open_ is the
 * stack of nested dialogs, which the other methods search for the window showing a CWnd. Focus
 * travels both ways: FocusChanged hands CWnd focus to the Qt window, TakeQtFocus hands Qt focus
 * back. A changed CWnd just marks its window stale, and one zero-delay timer later refreshes the
 * stale windows.
 */
#include "ui/qt/qt_backend.h"

#include <utility>

#include <QApplication>
#include <QColorDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "ui/color_dialog.h"
#include "ui/dialog.h"
#include "ui/qt/dialog_window.h"
#include "ui/win_types.h"

QtBackend::QtBackend(QFont dialogFont, std::unique_ptr<QApplication> ownedApplication)
    : dialogFont_(std::move(dialogFont)),
      ownedApplication_(std::move(ownedApplication)), connections_(std::make_unique<QObject>()) {
  QObject::connect(qApp, &QApplication::focusChanged, connections_.get(),
                   [this](QWidget*, QWidget* now) { TakeQtFocus(now); });
}

QtBackend::~QtBackend() {
  // The focus and timer lambdas use this backend, so their receiver goes first: closing the
  // windows moves focus, which must not call back in here. The windows go next, before the member
  // holding an owned QApplication is destroyed.
  connections_.reset();
  open_.clear();
}

void QtBackend::RunModalLoop(CDialog& dialog) {
  QWidget* owner = nullptr;
  // Without the null test, a dialog with no parent would match a host window that was never named.
  if (hostWindow_ != nullptr && dialog.GetParent() == hostWindow_) owner = hostWidget_;
  for (const auto& window : open_) {
    if (&window->Dialog() == dialog.GetParent()) owner = window.get();
  }
  open_.push_back(std::make_unique<DialogWindow>(dialog, owner, dialogFont_));
  // Stays valid when a nested dialog grows open_: the vector then moves its pointers, not the
  // windows.
  DialogWindow& window = *open_.back();
  window.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  // FocusChanged reaches just the windows in open_, so focus set before the push is shown here.
  window.ShowFocus(CWnd::GetFocus());
  window.exec();
  // Out of the list before it dies, so that focus moves while it is torn down find
  // only live windows.
  std::unique_ptr<DialogWindow> closed = std::move(open_.back());
  open_.pop_back();
  closed.reset();
}

int QtBackend::RunColorDialog(CColorDialog& chooser) {
  COLORREF initial = chooser.InitialColor();
  QColorDialog dialog(QColor(GetRValue(initial), GetGValue(initial), GetBValue(initial)),
                      OwnerWindow(chooser.Owner()));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setFont(dialogFont_);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
  QColor chosen = dialog.selectedColor();
  chooser.SetColor(RGB(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                       static_cast<uint8_t>(chosen.blue())));
  return IDOK;
}

int QtBackend::ShowMessageBox(std::string_view text) {
  // A null owner matches no open dialog, so this gives the innermost one, or the host's widget
  // when none is open.
  QWidget* owner = OwnerWindow(nullptr);
  QString title = owner != nullptr ? owner->windowTitle() : QApplication::applicationDisplayName();
  QMessageBox box(QMessageBox::NoIcon, title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, owner);
  box.setFont(dialogFont_);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return IDOK;
}

CSize QtBackend::MeasureText(const CFont*, std::string_view text) {
  // Every dialog's font is shown as the dialogs' font, so that is what text measures in.
  QFontMetrics metrics(dialogFont_);
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return CSize{metrics.horizontalAdvance(shown), metrics.height()};
}

int QtBackend::SystemMetric(int) { return 1; }

void QtBackend::FocusChanged(CWnd* window) {
  if (window == nullptr) return;
  if (DialogWindow* shown = WindowShowing(*window)) shown->ShowFocus(window);
}

void QtBackend::WindowChanged(CWnd& window) {
  DialogWindow* shown = WindowShowing(window);
  if (shown == nullptr) return;
  // Shown once the current input is over (or the event loop next runs): a list filled
  // line by line is copied once, not once per line.
  shown->MarkStale();
  ShowStaleWindowsLater();
}

DialogWindow* QtBackend::WindowShowing(const CWnd& window) const {
  for (const auto& open : open_) {
    if (open->Holds(window)) return open.get();
  }
  return nullptr;
}

QWidget* QtBackend::OwnerWindow(const CWnd* owner) const {
  for (const auto& open : open_) {
    if (&open->Dialog() == owner) return open.get();
  }
  return open_.empty() ? hostWidget_ : open_.back().get();
}

void QtBackend::ShowHostWindowAs(const CWnd* hostWindow, QWidget* widget) {
  hostWindow_ = hostWindow;
  hostWidget_ = widget;
}

void QtBackend::TakeQtFocus(QWidget* now) {
  for (const auto& open : open_) {
    CWnd* control = open->ControlOf(now);
    // Setting focus the control already has would let the two sides keep answering each other.
    if (control != nullptr && CWnd::GetFocus() != control) control->SetFocus();
  }
}

void QtBackend::ShowStaleWindowsLater() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, connections_.get(), [this] {
    // Cleared before the refresh, so that a change made during it can queue another pass.
    refreshPending_ = false;
    for (const auto& open : open_) open->ShowLayerStateIfStale();
  });
}

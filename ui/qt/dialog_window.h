// The Qt window of one open dialog: a QDialog in the dialogs' font built from the
// dialog's template, its controls as widgets in template order (so the tab order follows
// the template), placed by dialog_layout.h from the font's dialog base units, each wide
// enough for the caption it shows at opening. The layer keeps every state: each
// click, edit, Enter, Escape and Close goes to the dialog's Input* calls (list selections
// to its list box), then the window shows the layer's state again, and it finishes its
// modal loop once the dialog has ended. Tab and the arrow keys move as the Windows
// dialog manager moves them (dialog_keys.h); an arrow landing on an automatic radio
// button clicks it. The window asks for the keyboard focus once shown, so that it has it
// also where no window manager gives it. The widgets die with the window, before the
// dialog's controls do.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QDialog>

class CDialog;
class CListBox;
class CWnd;
class QCloseEvent;
class QFont;
class QKeyEvent;
class QShowEvent;
class QListWidget;

class DialogWindow : public QDialog {
 public:
  // REQUIRES: dialog is open (its controls made). owner: the window of the dialog's
  // owner, null when the owner is not shown by Qt.
  DialogWindow(CDialog& dialog, QWidget* owner, const QFont& font);
  ~DialogWindow() override;

  CDialog& Dialog() const { return dialog_; }
  // Whether window is this dialog or one of its controls.
  bool Holds(const CWnd& window) const;
  QWidget* WidgetOf(const CWnd* control) const;   // null when not one of its controls
  CWnd* ControlOf(const QWidget* widget) const;   // null when not one of its widgets

  // Copies the caption and every control's state into the widgets.
  void ShowLayerState();
  // A control changed in the layer: MarkStale now, ShowLayerStateIfStale later.
  void MarkStale() { stale_ = true; }
  void ShowLayerStateIfStale();
  // Gives the keyboard focus to control's widget (nothing for a window not in here).
  void ShowFocus(const CWnd* control);

  // Escape, however Qt delivers it, is the layer's Escape.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  // Moves the focus as the keyboard asked: to control (null: nowhere to go).
  void MoveFocusTo(CWnd* control);
  void Connect(CWnd& control, QWidget& widget);
  template <class Input>
  void Deliver(Input input);
  void TakeListSelection(CListBox& list, const QListWidget& widget);

  CDialog& dialog_;
  std::vector<std::pair<CWnd*, std::unique_ptr<QWidget>>> controls_;  // template order
  bool showing_ = false;  // while set, widget signals are the layer's changes, not input
  bool stale_ = false;
};

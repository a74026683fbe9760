/*
 * Runs a dialog as a loop between Qt and the layer. Qt's signals and key events reach Deliver,
 * which passes the input to the dialog, copies the resulting state back into the widgets and
 * closes the window if the input ended the dialog. controls_ pairs each layer control with its
 * widget and is the lookup for both directions. The constructor's order matters: widgets are made,
 * filled with state, laid out by their captions, and only then connected.
 */
#include "ui/qt/dialog_window.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/qt/caption_width.h"
#include "ui/qt/control_widgets.h"
#include "ui/qt/dialog_keys.h"
#include "ui/qt/dialog_layout.h"
#include "ui/qt/dialog_units.h"

DialogWindow::DialogWindow(CDialog& dialog, QWidget* owner, const QFont& font)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialog_(dialog) {
  setFont(font);
  const DialogTemplate& shape = *dialog.Template();
  const auto& children = dialog.Children();
  // The shorter list sets the count, so each entry of controls_ has a template entry at the same
  // index; LayOut indexes the template on that ground.
  for (size_t index = 0; index < children.size() && index < shape.controls.size(); ++index) {
    controls_.emplace_back(children[index].get(), MakeControlWidget(shape.controls[index], *this));
  }
  // The captions are measured as the dialog shows them at opening.
  ShowLayerState();
  LayOut();
  // Group boxes come last in some templates; below the controls they frame.
  for (auto& [control, widget] : controls_) {
    if (control->Kind() == ControlKind::kGroupBox) widget->lower();
  }
  for (auto& [control, widget] : controls_) {
    Connect(*control, *widget);
    widget->installEventFilter(this);
  }
}

// controls_ is destroyed before the QDialog base, so each widget leaves its parent's child list as
// it dies and Qt does not delete it a second time.
DialogWindow::~DialogWindow() = default;

bool DialogWindow::Holds(const CWnd& window) const {
  return &window == &dialog_ || window.GetParent() == &dialog_;
}

QWidget* DialogWindow::WidgetOf(const CWnd* control) const {
  for (const auto& [layerControl, widget] : controls_) {
    if (layerControl == control) return widget.get();
  }
  return nullptr;
}

CWnd* DialogWindow::ControlOf(const QWidget* widget) const {
  for (const auto& [control, shown] : controls_) {
    if (shown.get() == widget) return control;
  }
  return nullptr;
}

void DialogWindow::ShowLayerState() {
  showing_ = true;
  // Cleared before the copying, so a MarkStale that arrives meanwhile is kept for the next
  // ShowLayerStateIfStale.
  stale_ = false;
  QString caption = QString::fromStdString(dialog_.GetWindowText());
  if (windowTitle() != caption) setWindowTitle(caption);
  for (auto& [control, widget] : controls_) ShowControlState(*control, *widget);
  showing_ = false;
}

void DialogWindow::ShowLayerStateIfStale() {
  if (stale_) ShowLayerState();
}

void DialogWindow::ShowFocus(const CWnd* control) {
  QWidget* widget = WidgetOf(control);
  if (widget != nullptr && focusWidget() != widget) widget->setFocus(Qt::OtherFocusReason);
}

// Does not call QDialog::reject, which would close the window at once; it closes through Deliver,
// and only if the layer ended the dialog.
void DialogWindow::reject() {
  Deliver([this] { dialog_.InputEscape(); });
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  // Enter on the number pad carries the keypad modifier, so that bit is masked out; with Shift,
  // Ctrl or Alt held the key goes on to QDialog.
  bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    Deliver([this] { dialog_.InputEnter(); });
  } else if (plain && event->key() == Qt::Key_Escape) {
    Deliver([this] { dialog_.InputEscape(); });
  } else {
    QDialog::keyPressEvent(event);
  }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The window closes when the layer ends the dialog, not on Qt's say.
  event->ignore();
  Deliver([this] { dialog_.InputClose(); });
}

void DialogWindow::LayOut() {
  const DialogTemplate& shape = *dialog_.Template();
  // Needs the font set by the constructor, and the widgets' captions already filled in, since the
  // widths are measured from them.
  const DialogBaseUnits base = BaseUnitsOf(font());
  std::vector<LayoutControl> controls;
  controls.reserve(controls_.size());
  for (size_t index = 0; index < controls_.size(); ++index) {
    const ControlTemplate& control = shape.controls[index];
    controls.push_back(LayoutControl{ControlPixelRect(control, base),
                                     CaptionWidthNeeded(*controls_[index].second, base),
                                     control.kind == ControlKind::kGroupBox});
  }
  const DialogLayout layout = LayOutDialog(DialogPixelSize(shape, base), controls, base);
  setFixedSize(layout.size);
  for (size_t index = 0; index < controls_.size(); ++index) {
    controls_[index].second->setGeometry(layout.places[index]);
  }
}

void DialogWindow::MoveFocusTo(CWnd* control) {
  QWidget* widget = WidgetOf(control);
  if (widget == nullptr) return;
  // The layer learns of the focus before the click below is delivered. Only the automatic kind is
  // clicked; a plain radio button just gets the focus.
  control->SetFocus();
  widget->setFocus(Qt::TabFocusReason);
  if (control->Kind() == ControlKind::kAutoRadioButton) {
    const int id = control->GetDlgCtrlID();
    Deliver([this, id] { dialog_.InputClick(id); });
  }
}

bool DialogWindow::focusNextPrevChild(bool next) {
  // When the focus is on none of the dialog's widgets ControlOf gives null, and the search starts
  // from the first or last control.
  CWnd* target = NextTabStop(dialog_, ControlOf(focusWidget()), next);
  if (target != nullptr) {
    target->SetFocus();
    if (QWidget* widget = WidgetOf(target)) widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  }
  // True even without a target: the key counts as handled, and Qt's own tab chain is not used.
  return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
  const bool ahead = key->key() == Qt::Key_Down || key->key() == Qt::Key_Right;
  if (!back && !ahead) return false;
  CWnd* control = ControlOf(qobject_cast<QWidget*>(watched));
  if (control == nullptr || !ArrowsMoveInGroup(*control)) return false;
  if (CWnd* target = NextGroupItem(dialog_, *control, ahead)) MoveFocusTo(target);
  // Consumes the arrow even when the group has no other control to go to, so the widget's own
  // arrow handling does not run.
  return true;
}

void DialogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once mapped: without a window manager nobody else gives a new window the focus.
  QTimer::singleShot(0, this, [this] {
    // The timer fires from the event loop, when the window may be hidden again; as this is its
    // context, it does not fire once the window is destroyed.
    if (!isVisible()) return;
    raise();
    activateWindow();
  });
}

// The widget's class decides which signal counts as input; a widget of another class, such as a
// label, sends none. clicked and textEdited come from the user, but itemSelectionChanged also
// fires when code changes the selection, which is why Deliver checks showing_.
void DialogWindow::Connect(CWnd& control, QWidget& widget) {
  int id = control.GetDlgCtrlID();
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    QObject::connect(button, &QAbstractButton::clicked, this,
                     [this, id] { Deliver([this, id] { dialog_.InputClick(id); }); });
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    QObject::connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
      Deliver([this, id, &text] { dialog_.InputType(id, text.toStdString()); });
    });
  } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    if (auto* layerList = dynamic_cast<CListBox*>(&control)) {
      QObject::connect(list, &QListWidget::itemSelectionChanged, this, [this, layerList, list] {
        Deliver([this, layerList, list] { TakeListSelection(*layerList, *list); });
      });
    }
  }
}

template <class Input>
void DialogWindow::Deliver(Input input) {
  if (showing_ || dialog_.HasEnded()) return;
  input();
  // Qt has already changed the widget by itself, for instance toggled a check box; copying the
  // state back makes the layer's answer win.
  ShowLayerState();
  if (dialog_.HasEnded()) done(dialog_.Result());
}

void DialogWindow::TakeListSelection(CListBox& list, const QListWidget& widget) {
  // The two lists may differ in length, so only lines present in both are compared.
  int count = std::min(list.GetCount(), widget.count());
  // Deselections first: a one-line list then never holds two selected lines.
  for (int pass = 0; pass < 2; ++pass) {
    bool selecting = pass == 1;
    for (int index = 0; index < count; ++index) {
      bool shown = widget.item(index)->isSelected();
      if (shown == selecting && (list.GetSel(index) > 0) != shown) list.SetSel(index, shown);
    }
  }
}

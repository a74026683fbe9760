#include "ui/win32/dialog_window.h"

#include <vector>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/win_types.h"

namespace {

native_ui::DialogShape ShapeOf(const DialogTemplate& shape) {
  static_assert(static_cast<int>(native_ui::Kind::kListBox) == static_cast<int>(ControlKind::kListBox));
  static_assert(static_cast<uint32_t>(native_ui::kExtendedSelect) == static_cast<uint32_t>(kStyleExtendedSelect));
  native_ui::DialogShape native;
  native.caption = shape.caption;
  native.width = shape.width;
  native.height = shape.height;
  native.fontName = shape.fontName;
  native.fontPointSize = shape.fontPointSize;
  native.modalFrame = (shape.style & kDialogModalFrame) != 0;
  native.hasCaption = (shape.style & kDialogCaption) != 0;
  native.systemMenu = (shape.style & kDialogSystemMenu) != 0;
  for (const ControlTemplate& control : shape.controls) {
    native.controls.push_back(native_ui::ControlShape{control.id, static_cast<native_ui::Kind>(control.kind),
                                                      control.caption, control.x, control.y, control.width,
                                                      control.height, control.style});
  }
  return native;
}

}  // namespace

Win32DialogWindow::Win32DialogWindow(CDialog& dialog, std::function<void(Win32DialogWindow&)> onStep)
    : dialog_(dialog), onStep_(std::move(onStep)) {}

void Win32DialogWindow::Run(native_ui::Handle owner) {
  native_ui::RunDialog(ShapeOf(*dialog_.Template()), owner, *this);
  handle_ = nullptr;
}

native_ui::Handle Win32DialogWindow::ControlHandle(int id) const {
  return handle_ == nullptr ? nullptr : native_ui::Control(handle_, id);
}

void Win32DialogWindow::Opened(native_ui::Handle dialog) {
  handle_ = dialog;
  ShowLayerState();
  if (CWnd* focus = CWnd::GetFocus(); focus != nullptr && focus->GetParent() == &dialog_) {
    if (native_ui::Handle control = ControlHandle(focus->GetDlgCtrlID())) native_ui::Focus(control);
  }
  if (onStep_) PostStep();
  EndIfEnded();
}

void Win32DialogWindow::PostStep() {
  if (handle_ != nullptr) native_ui::PostScriptStep(handle_);
}

void Win32DialogWindow::ScriptStep() {
  if (onStep_ && !closed_) onStep_(*this);
}

template <class Input>
void Win32DialogWindow::Deliver(Input input) {
  if (showing_ || closed_ || dialog_.HasEnded()) return;
  lastRefusal_ = input();
  ShowLayerState();
  EndIfEnded();
}

void Win32DialogWindow::Command(int id, bool fromControl) {
  Deliver([this, id, fromControl]() -> std::string {
    if (fromControl && dialog_.GetDlgItem(id) != nullptr) return dialog_.InputClick(id);
    if (id == IDOK) return dialog_.InputEnter();
    if (id == IDCANCEL) dialog_.InputEscape();
    return {};
  });
}

void Win32DialogWindow::EditChanged(int id) {
  Deliver([this, id] { return dialog_.InputType(id, native_ui::Text(ControlHandle(id))); });
}

void Win32DialogWindow::ListSelectionChanged(int id) {
  Deliver([this, id] {
    TakeListSelection(id);
    return std::string();
  });
}

void Win32DialogWindow::CloseAsked() {
  Deliver([this] {
    dialog_.InputClose();
    return std::string();
  });
}

void Win32DialogWindow::FocusGained(int id) {
  if (showing_) return;
  CWnd* control = dialog_.GetDlgItem(id);
  if (control != nullptr && CWnd::GetFocus() != control) control->SetFocus();
  // The arrow keys check an automatic radio button they land on, as the dialog manager
  // does with BS_AUTORADIOBUTTON (the window's buttons are never automatic).
  auto* radio = dynamic_cast<CButton*>(control);
  if (radio != nullptr && control->Kind() == ControlKind::kAutoRadioButton && radio->GetCheck() != BST_CHECKED &&
      native_ui::ArrowKeyDown()) {
    Deliver([this, id] { return dialog_.InputClick(id); });
  }
}

void Win32DialogWindow::TakeListSelection(int id) {
  auto* list = dialog_.GetDlgItemAs<CListBox>(id);
  native_ui::Handle handle = ControlHandle(id);
  if (list == nullptr || handle == nullptr) return;
  int count = list->GetCount();
  // Deselections first: a one-line list then never holds two selected lines.
  for (int pass = 0; pass < 2; ++pass) {
    bool selecting = pass == 1;
    for (int index = 0; index < count; ++index) {
      bool shown = native_ui::IsListSelected(handle, index);
      if (shown == selecting && (list->GetSel(index) > 0) != shown) list->SetSel(index, shown);
    }
  }
}

void Win32DialogWindow::EndIfEnded() {
  if (closed_ || handle_ == nullptr || !dialog_.HasEnded()) return;
  closed_ = true;
  native_ui::EndDialogWindow(handle_, dialog_.Result());
}

void Win32DialogWindow::ShowLayerState() {
  if (handle_ == nullptr) return;
  showing_ = true;
  stale_ = false;
  native_ui::SetCaption(handle_, dialog_.GetWindowText());
  for (const auto& child : dialog_.Children()) ShowControl(*child);
  showing_ = false;
}

void Win32DialogWindow::ShowControl(const CWnd& control) {
  native_ui::Handle handle = ControlHandle(control.GetDlgCtrlID());
  if (handle == nullptr) return;
  if (native_ui::IsEnabled(handle) != control.IsWindowEnabled()) native_ui::SetEnabled(handle, control.IsWindowEnabled());
  if (auto* list = dynamic_cast<const CListBox*>(&control)) {
    ShowList(*list, handle);
    return;
  }
  if (native_ui::Text(handle) != control.GetWindowText()) native_ui::SetText(handle, control.GetWindowText());
  auto* button = dynamic_cast<const CButton*>(&control);
  if (button != nullptr && button->HasCheckState()) {
    bool checked = button->GetCheck() == BST_CHECKED;
    if (native_ui::IsChecked(handle) != checked) native_ui::SetChecked(handle, checked);
  }
  if (button != nullptr && button->Swatch()) native_ui::SetSwatch(handle, *button->Swatch());
}

void Win32DialogWindow::ShowList(const CListBox& list, native_ui::Handle handle) {
  bool same = native_ui::ListCount(handle) == list.GetCount();
  for (int index = 0; same && index < list.GetCount(); ++index) {
    same = native_ui::ListLine(handle, index) == list.GetText(index);
  }
  if (!same) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(list.GetCount()));
    for (int index = 0; index < list.GetCount(); ++index) lines.push_back(list.GetText(index));
    native_ui::SetListLines(handle, lines);
  }
  for (int index = 0; index < list.GetCount(); ++index) {
    bool selected = list.GetSel(index) > 0;
    if (native_ui::IsListSelected(handle, index) != selected) {
      native_ui::SetListSelected(handle, index, selected, list.AllowsSeveralSelected());
    }
  }
  if (native_ui::HorizontalExtent(handle) != list.GetHorizontalExtent()) {
    native_ui::SetHorizontalExtent(handle, list.GetHorizontalExtent());
  }
}

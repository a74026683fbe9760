/*
 * Holds the window tree and its state in plain objects and reports changes to whichever UI backend
 * is set; with none set, the state still changes. A parent owns its children, while fonts and
 * parent pointers are borrowed. One pointer in this file records the focus for all windows.
 */
#include "ui/wnd.h"

#include "ui/controls.h"
#include "ui/ui_backend.h"
#include "ui/win_types.h"

namespace {

CWnd* focusWindow = nullptr;

}  // namespace

CFont::CFont(std::string faceName, int pointSize)
    : faceName_(std::move(faceName)), pointSize_(pointSize) {}

CWnd::CWnd() = default;

CWnd::CWnd(std::string text) : text_(std::move(text)) {}

CWnd::CWnd(CWnd* parent, const ControlTemplate& control)
    : parent_(parent),
      id_(control.id),
      kind_(control.kind),
      style_(control.style),
      enabled_((control.style & kStyleDisabled) == 0),
      text_(control.caption) {}

// Children go first, so a focused child clears the focus itself. The check below then covers this
// window, and the focus pointer never outlives what it points to.
CWnd::~CWnd() {
  DestroyChildren();
  if (focusWindow == this) {
    focusWindow = nullptr;
    if (UiBackend* backend = GetUiBackend()) backend->FocusChanged(nullptr);
  }
}

CWnd* CWnd::GetDlgItem(int id) const {
  if (id < 0) return nullptr;
  for (const auto& child : children_) {
    if (child->id_ == id) return child.get();
  }
  return nullptr;
}

bool CWnd::EnableWindow(bool enable) {
  bool wasDisabled = !enabled_;
  if (enabled_ != enable) {
    enabled_ = enable;
    NotifyChanged();
  }
  return wasDisabled;
}

void CWnd::SetWindowText(std::string_view text) {
  // Equal text returns early, so the backend is not told about a change that did not happen.
  if (text_ == text) return;
  text_ = text;
  NotifyChanged();
}

CFont* CWnd::GetFont() const {
  for (const CWnd* window = this; window != nullptr; window = window->parent_) {
    if (window->font_ != nullptr) return window->font_;
  }
  return nullptr;
}

void CWnd::SetFont(CFont* font) {
  font_ = font;
  NotifyChanged();
}

void CWnd::SetFocus() {
  focusWindow = this;
  if (UiBackend* backend = GetUiBackend()) backend->FocusChanged(this);
}

CWnd* CWnd::GetFocus() { return focusWindow; }

// With ids 10 to 12 and checkId 11, 11 is checked and 10 and 12 unchecked; a checkId outside the
// range unchecks the whole group.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (const auto& child : children_) {
    if (child->id_ < firstId || child->id_ > lastId) continue;
    if (auto* button = dynamic_cast<CButton*>(child.get()); button && button->HasCheckState()) {
      button->SetCheck(child->id_ == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void CWnd::NotifyChanged() {
  if (UiBackend* backend = GetUiBackend()) backend->WindowChanged(*this);
}

CWnd& CWnd::AddChild(std::unique_ptr<CWnd> child) {
  children_.push_back(std::move(child));
  return *children_.back();
}

void CWnd::DestroyChildren() {
  // Destroyed last to first, as a window system tears down a dialog.
  while (!children_.empty()) children_.pop_back();
}

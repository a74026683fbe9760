/*
 * Keeps the check state and swatch of buttons, calling NotifyChanged only when a stored value
 * really changes.
 */
#include "ui/controls.h"

#include "ui/win_types.h"

CButton::CButton(CWnd* parent, const ControlTemplate& control) : CWnd(parent, control) {}

bool CButton::HasCheckState() const {
  switch (Kind()) {
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      return true;
    default:
      return false;
  }
}

void CButton::SetCheck(int state) {
  // Any state but BST_UNCHECKED counts as checked, so 2 is stored as BST_CHECKED.
  int normalised = state == BST_UNCHECKED ? BST_UNCHECKED : BST_CHECKED;
  if (!HasCheckState() || check_ == normalised) return;
  check_ = normalised;
  NotifyChanged();
}

void CButton::SetSwatch(COLORREF color) {
  // An unset swatch equals no colour, so even a first black (0) is stored and notified.
  if (swatch_ == color) return;
  swatch_ = color;
  NotifyChanged();
}

CEdit::CEdit(CWnd* parent, const ControlTemplate& control) : CWnd(parent, control) {}

CStatic::CStatic(CWnd* parent, const ControlTemplate& control) : CWnd(parent, control) {}

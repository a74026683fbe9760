// User input delivered by a UI backend: the checks a window system makes before a
// control reacts (present, enabled, clickable), the automatic check marks, then the
// dialog's command handler.
#include <string>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/script/script_failure_texts.h"
#include "ui/win_types.h"

namespace {

std::string ControlName(int id) { return "control " + std::to_string(id); }

}  // namespace

// The checks come first, so a refused click changes no check mark and runs no handler. The mark
// changes before the command goes out, so a handler reads the new state.
std::string CDialog::InputClick(int id) {
  CWnd* control = GetDlgItem(id);
  if (control == nullptr) {
    return NoSuchControlText(templateId_, id);
  }
  if (!IsClickableKind(control->Kind())) {
    return ControlName(id) + " is " + ControlKindName(control->Kind()) + " and cannot be clicked";
  }
  if (!control->IsWindowEnabled()) return ControlName(id) + " is disabled";
  AutoCheck(*control);
  DispatchCommand(id);
  return {};
}

std::string CDialog::InputType(int id, std::string_view text) {
  CWnd* control = GetDlgItem(id);
  if (control == nullptr) {
    return NoSuchControlText(templateId_, id);
  }
  if (control->Kind() != ControlKind::kEdit) {
    return ControlName(id) + " is " + ControlKindName(control->Kind()) + ", not an edit field";
  }
  if (!control->IsWindowEnabled()) return ControlName(id) + " is disabled";
  // Other characters are dropped without a refusal: "12a3" in a digits-only field becomes "123"
  // and counts as taken.
  std::string kept;
  for (char c : text) {
    if (!control->HasStyle(kStyleDigitsOnly) || (c >= '0' && c <= '9')) kept += c;
  }
  control->SetWindowText(kept);
  return {};
}

std::string CDialog::InputEnter() {
  // The first default push button in template order decides.
  int id = IDOK;
  for (const auto& child : Children()) {
    if (child->Kind() == ControlKind::kDefPushButton) {
      id = child->GetDlgCtrlID();
      break;
    }
  }
  // Only a button that is present and disabled stops Enter; without a control for IDOK the command
  // still goes out.
  if (CWnd* button = GetDlgItem(id); button != nullptr && !button->IsWindowEnabled()) {
    return "the default button " + std::to_string(id) + " is disabled";
  }
  DispatchCommand(id);
  return {};
}

// Goes out without a look at the Cancel button, so a missing or disabled one does not stop it.
void CDialog::InputEscape() { DispatchCommand(IDCANCEL); }

void CDialog::InputClose() { DispatchCommand(IDCANCEL); }

void CDialog::AutoCheck(CWnd& control) {
  auto* button = dynamic_cast<CButton*>(&control);
  if (button == nullptr) return;
  if (control.Kind() == ControlKind::kAutoCheckBox) {
    // A state other than BST_CHECKED becomes checked.
    button->SetCheck(button->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    return;
  }
  if (control.Kind() != ControlKind::kAutoRadioButton) return;
  // The radio group runs, in template order, from the last group start at or before the
  // button up to the next group start.
  const auto& children = Children();
  // REQUIRES: control is one of this dialog's children, since the search has no other stop.
  size_t at = 0;
  while (children[at].get() != &control) ++at;
  size_t first = at;
  while (first > 0 && !children[first]->HasStyle(kStyleGroup)) --first;
  // With group starts at 4 and 7 and a click on 5, first is 4 and end is 7, so 4 to 6 form the
  // group. Without an earlier group start, first runs down to 0.
  size_t end = at + 1;
  while (end < children.size() && !children[end]->HasStyle(kStyleGroup)) ++end;
  for (size_t index = first; index < end; ++index) {
    // Other kinds inside the range keep their state.
    if (children[index]->Kind() != ControlKind::kAutoRadioButton) continue;
    auto* radio = static_cast<CButton*>(children[index].get());
    radio->SetCheck(index == at ? BST_CHECKED : BST_UNCHECKED);
  }
}

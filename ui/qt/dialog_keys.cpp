/*
 * Picks the next focus control by walking the dialog's child list, where a control's index is its
 * place in the order. NextTabStop and NextGroupItem both turn the current control into an index,
 * step round with modular arithmetic and return the first control that qualifies. Group borders
 * are worked out from the group style on each call, so nothing is stored between calls. The
 * returned pointer stays owned by the dialog's list.
 */
#include "ui/qt/dialog_keys.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/win_types.h"

namespace {

using Controls = std::vector<std::unique_ptr<CWnd>>;

bool TakesFocus(const CWnd& control) {
  return control.Kind() != ControlKind::kLabel && control.Kind() != ControlKind::kGroupBox &&
         control.IsWindowEnabled();
}

bool IsRadio(const CWnd& control) {
  return control.Kind() == ControlKind::kRadioButton || control.Kind() == ControlKind::kAutoRadioButton;
}

// The list's size stands for "not found", a null control included; callers test for it before they
// index.
size_t IndexOf(const Controls& controls, const CWnd* control) {
  for (size_t index = 0; index < controls.size(); ++index) {
    if (controls[index].get() == control) return index;
  }
  return controls.size();
}

// [first, end) of the group holding controls[at].
std::pair<size_t, size_t> GroupAround(const Controls& controls, size_t at) {
  // A control with the group style starts its own group: with the style at 0 and 3 of five
  // controls, at 2 gives [0, 3) and at 3 gives [3, 5).
  size_t first = at;
  while (first > 0 && !controls[first]->HasStyle(kStyleGroup)) --first;
  size_t end = at + 1;
  while (end < controls.size() && !controls[end]->HasStyle(kStyleGroup)) ++end;
  return {first, end};
}

// [first, end) of the radio buttons next to each other, inside one group, around
// controls[at]: what Tab leaves at once.
std::pair<size_t, size_t> RadioRunAround(const Controls& controls, size_t at) {
  const auto [groupFirst, groupEnd] = GroupAround(controls, at);
  size_t first = at;
  while (first > groupFirst && IsRadio(*controls[first - 1])) --first;
  size_t end = at + 1;
  while (end < groupEnd && IsRadio(*controls[end])) ++end;
  return {first, end};
}

// The checked enabled radio button of the group holding controls[at], else controls[at].
CWnd* CheckedInGroup(const Controls& controls, size_t at) {
  // The search covers the whole group, not just the adjacent radio buttons, and ignores the tab
  // stop style, so the checked button is found even when another one carries that style.
  const auto [first, end] = GroupAround(controls, at);
  for (size_t index = first; index < end; ++index) {
    CWnd& control = *controls[index];
    auto* button = dynamic_cast<CButton*>(&control);
    if (IsRadio(control) && TakesFocus(control) && button != nullptr &&
        button->GetCheck() == BST_CHECKED) {
      return &control;
    }
  }
  return controls[at].get();
}

}  // namespace

CWnd* NextTabStop(const CDialog& dialog, const CWnd* from, bool forward) {
  const Controls& controls = dialog.Children();
  const size_t count = controls.size();
  if (count == 0) return nullptr;
  const size_t at = IndexOf(controls, from);
  // Leaving a radio group leaves all its buttons: their tab stop is the group's.
  std::pair<size_t, size_t> skip{count, count};
  if (at < count && IsRadio(*controls[at])) skip = RadioRunAround(controls, at);
  for (size_t step = 1; step <= count; ++step) {
    size_t index;
    if (at == count) {
      index = forward ? step - 1 : count - step;
    } else {
      // Back from 1 of 4 visits 0, 3, 2 and at last 1 itself, so a lone tab stop that is no radio
      // button is its own successor.
      index = forward ? (at + step) % count : (at + count - step % count) % count;
    }
    const CWnd& control = *controls[index];
    if (index >= skip.first && index < skip.second) continue;
    if (!control.HasStyle(kStyleTabStop) || !TakesFocus(control)) continue;
    return IsRadio(control) ? CheckedInGroup(controls, index) : controls[index].get();
  }
  return nullptr;
}

CWnd* NextGroupItem(const CDialog& dialog, const CWnd& from, bool forward) {
  const Controls& controls = dialog.Children();
  const size_t at = IndexOf(controls, &from);
  if (at == controls.size()) return nullptr;
  const auto [first, end] = GroupAround(controls, at);
  const size_t size = end - first;
  for (size_t step = 1; step < size; ++step) {
    // Step stays below size, so from itself is not returned and a group of one gives null. Back
    // from offset 0 of 3: (0 + 3 - 1) % 3 = 2.
    const size_t offset = forward ? (at - first + step) % size : (at - first + size - step) % size;
    CWnd& control = *controls[first + offset];
    if (TakesFocus(control)) return &control;
  }
  return nullptr;
}

bool ArrowsMoveInGroup(const CWnd& control) {
  switch (control.Kind()) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      return true;
    default:
      return false;
  }
}

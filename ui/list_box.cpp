/*
 * Keeps the lines of a list box in memory, with a selected flag on each, and calls NotifyChanged
 * after a change. AddString places a line by the sort style, and SetSel keeps at most one line
 * selected unless the style allows several. A process-wide countdown can make one AddString call
 * fail on purpose.
 */
#include <algorithm>
#include <cctype>

#include "ui/controls.h"
#include "ui/ui_faults.h"
#include "ui/win_types.h"

namespace {

// Counts down over the AddString calls of all list boxes; 0 or less means that none is to fail.
int addStringFailsIn = 0;

bool AddStringShouldFail() {
  if (addStringFailsIn <= 0) return false;
  // Set to 3, the calls leave 2, 1 and 0: the third fails, and later ones succeed.
  return --addStringFailsIn == 0;
}

bool SortsBefore(std::string_view left, std::string_view right) {
  return std::lexicographical_compare(
      left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        // The casts matter for bytes above 127: tolower is undefined for negative values other
        // than EOF.
        return std::tolower(static_cast<unsigned char>(a)) <
               std::tolower(static_cast<unsigned char>(b));
      });
}

}  // namespace

void FailNthAddString(int n) { addStringFailsIn = n; }

void ResetUiFaults() { addStringFailsIn = 0; }

CListBox::CListBox(CWnd* parent, const ControlTemplate& control) : CWnd(parent, control) {}

void CListBox::ResetContent() {
  lines_.clear();
  NotifyChanged();
}

int CListBox::AddString(std::string_view text) {
  if (AddStringShouldFail()) return LB_ERRSPACE;
  auto position = lines_.end();
  if (!HasStyle(kStyleNoSort)) {
    // Equal texts keep their order of arrival, as upper_bound stops behind them: "b" added to "a",
    // "B", "c" lands at index 2.
    position = std::upper_bound(lines_.begin(), lines_.end(), text,
                                [](std::string_view value, const Line& line) {
                                  return SortsBefore(value, line.text);
                                });
  }
  position = lines_.insert(position, Line{std::string(text), false});
  NotifyChanged();
  return static_cast<int>(position - lines_.begin());
}

std::string CListBox::GetText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return lines_[static_cast<size_t>(index)].text;
}

void CListBox::SetHorizontalExtent(int pixels) {
  horizontalExtent_ = pixels;
  NotifyChanged();
}

bool CListBox::AllowsSeveralSelected() const { return HasStyle(kStyleExtendedSelect); }

int CListBox::SetSel(int index, bool select) {
  if (index == -1) {
    // Index -1 means all lines: a single-selection list refuses to select them all but may clear
    // them all.
    if (!AllowsSeveralSelected() && select) return LB_ERR;
    for (Line& line : lines_) line.selected = select;
    NotifyChanged();
    return 0;
  }
  if (index < 0 || index >= GetCount()) return LB_ERR;
  if (select && !AllowsSeveralSelected()) {
    for (Line& line : lines_) line.selected = false;
  }
  // Clearing one line leaves the others as they are.
  lines_[static_cast<size_t>(index)].selected = select;
  NotifyChanged();
  return 0;
}

int CListBox::GetSel(int index) const {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  return lines_[static_cast<size_t>(index)].selected ? 1 : 0;
}

int CListBox::GetSelCount() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const Line& line) { return line.selected; }));
}

int CListBox::GetSelItems(int maxItems, int* out) const {
  int written = 0;
  // Writes indexes in ascending order and stops at maxItems, so out needs no more room than that.
  for (int index = 0; index < GetCount() && written < maxItems; ++index) {
    if (lines_[static_cast<size_t>(index)].selected) out[written++] = index;
  }
  return written;
}

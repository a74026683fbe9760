// The typed controls a dialog makes from its template: buttons (push buttons, check
// boxes, radio buttons, group boxes), edit fields, labels and list boxes. A list box
// holds its lines, its selection and its horizontal extent; indexes count from 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"
#include "ui/win_types.h"
#include "ui/wnd.h"

class PLYUI_API CButton : public CWnd {
 public:
  CButton(CWnd* parent, const ControlTemplate& control);
  // Check boxes and radio buttons have a check state; push buttons and group boxes not.
  bool HasCheckState() const;
  int GetCheck() const { return check_; }  // BST_UNCHECKED or BST_CHECKED
  void SetCheck(int state);
  // A push button that picks a colour shows a swatch of it beside its caption, once its
  // dialog gives one (none before). Backends that draw show it; the headless one ignores it.
  void SetSwatch(COLORREF color);
  std::optional<COLORREF> Swatch() const { return swatch_; }

 private:
  int check_ = 0;
  std::optional<COLORREF> swatch_;
};

class PLYUI_API CEdit : public CWnd {
 public:
  CEdit(CWnd* parent, const ControlTemplate& control);
};

class PLYUI_API CStatic : public CWnd {
 public:
  CStatic(CWnd* parent, const ControlTemplate& control);
};

class PLYUI_API CListBox : public CWnd {
 public:
  CListBox(CWnd* parent, const ControlTemplate& control);

  // Empties the list and its selection.
  void ResetContent();
  // Appends a line (inserts it in order when the list sorts); returns its index, or
  // LB_ERR / LB_ERRSPACE when it could not be added.
  int AddString(std::string_view text);
  int GetCount() const { return static_cast<int>(lines_.size()); }
  // The line's text; empty for an index out of range.
  std::string GetText(int index) const;

  void SetHorizontalExtent(int pixels);
  int GetHorizontalExtent() const { return horizontalExtent_; }

  // Selects or deselects a line; index -1 means every line (several-line lists only).
  // A single-selection list selecting a line deselects the others. LB_ERR when out of range.
  int SetSel(int index, bool select = true);
  // Positive when selected, 0 when not, LB_ERR when out of range.
  int GetSel(int index) const;
  int GetSelCount() const;
  // Writes up to maxItems indexes of selected lines, ascending, into out; returns how many.
  int GetSelItems(int maxItems, int* out) const;
  bool AllowsSeveralSelected() const;

 private:
  struct Line {
    std::string text;
    bool selected = false;
  };
  std::vector<Line> lines_;
  int horizontalExtent_ = 0;
};

// Windows of the dialog layer. A CWnd is a window: the host's main window (a plain,
// parentless CWnd the host owns), a dialog, or a control made from a template and owned
// by its dialog while the dialog is open. A window holds its text, enabled state, control
// id and font; changes are reported to the UI backend so that it can show them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"
#include "ui/resource_set.h"

class PLYUI_API CFont {
 public:
  CFont() = default;
  CFont(std::string faceName, int pointSize);
  const std::string& FaceName() const { return faceName_; }
  int PointSize() const { return pointSize_; }

 private:
  std::string faceName_;
  int pointSize_ = 0;
};

class PLYUI_API CWnd {
 public:
  // A top-level window: no parent, control id 0, no text, enabled.
  CWnd();
  explicit CWnd(std::string text);
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  CWnd* GetParent() const { return parent_; }
  int GetDlgCtrlID() const { return id_; }
  // The child control with that id, null when there is none (and for -1, "no id").
  CWnd* GetDlgItem(int id) const;
  // The same, typed: null also when the control is not a T.
  template <class T>
  T* GetDlgItemAs(int id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }

  // Returns whether the window was disabled before the call.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const { return enabled_; }
  void SetWindowText(std::string_view text);
  std::string GetWindowText() const { return text_; }
  // This window's font, else the nearest ancestor's; null when none has one.
  CFont* GetFont() const;
  void SetFont(CFont* font);  // not owned

  void SetFocus();
  // The window that has the focus, null when none.
  static CWnd* GetFocus();

  // Checks checkId and unchecks every other radio button with an id in [firstId, lastId].
  void CheckRadioButton(int firstId, int lastId, int checkId);

  // A window made from a control template knows its kind and styles.
  ControlKind Kind() const { return kind_; }  // REQUIRES: made from a control template
  bool HasStyle(uint32_t style) const { return (style_ & style) != 0; }
  const std::vector<std::unique_ptr<CWnd>>& Children() const { return children_; }

 protected:
  // A control of parent, made from its template (the dialog makes them).
  CWnd(CWnd* parent, const ControlTemplate& control);
  // Tells the backend that what this window shows has changed.
  void NotifyChanged();
  void SetParentWindow(CWnd* parent) { parent_ = parent; }
  CWnd& AddChild(std::unique_ptr<CWnd> child);
  void DestroyChildren();

 private:
  CWnd* parent_ = nullptr;
  int id_ = 0;
  ControlKind kind_ = ControlKind::kLabel;
  uint32_t style_ = 0;
  bool enabled_ = true;
  std::string text_;
  CFont* font_ = nullptr;
  std::vector<std::unique_ptr<CWnd>> children_;
};

// The actions of a dialog script, played once for both script players: PlayScriptAction
// dispatches an action over what a backend does to and reads from the open dialog
// (ScriptedDialog), and the expect checks and list actions are written over what it reads
// from its controls, so that the headless backend (its control objects) and the Win32
// backend (live controls) play them alike and fail with the same words. Each returns the
// failure's message, empty when the action holds.
#pragma once

#include <string>
#include <string_view>

#include "ui/api.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/script/dialog_script.h"
#include "ui/resource_set.h"

// expect-text: a list box shows no text; any other control must show `expected`.
PLYUI_API std::string CheckShownText(int id, ControlKind kind, std::string_view shown, std::string_view expected);
// expect-checked: `checked` is the control's check state, read only when it has one.
PLYUI_API std::string CheckCheckState(int id, bool hasCheckState, int checked, int expected);
// expect-enabled: `expected` is 1 for enabled, 0 for disabled.
PLYUI_API std::string CheckEnabled(int id, bool enabled, int expected);

// A list box as a list action reads and changes it.
class ScriptedList {
 public:
  virtual int Count() const = 0;
  virtual std::string Line(int index) const = 0;
  virtual bool Enabled() const = 0;
  virtual bool AllowsSeveralSelected() const = 0;
  virtual void SetSelected(int index, bool selected) = 0;

 protected:
  ~ScriptedList() = default;
};

// select, select-index, select-all and deselect-all set the selection.
PLYUI_API bool ChangesSelection(ScriptActionKind kind);
// Plays select, select-index, select-all, deselect-all, expect-lines or expect-line.
PLYUI_API std::string PlayListAction(ScriptedList& list, const ScriptAction& action);

// The open dialog as a backend shows it to a script.
class ScriptedDialog {
 public:
  virtual CDialog& Dialog() = 0;
  // click and type: the user's input on the control, or why it was refused.
  virtual std::string Click(int id) = 0;
  virtual std::string Type(int id, const std::string& text) = 0;
  // color ok and color cancel: the answer the next colour chooser gets.
  virtual void AnswerColor(const ScriptAction& action) = 0;
  // key enter, key escape, close.
  virtual std::string KeyEnter() = 0;
  virtual void KeyEscape() = 0;
  virtual void Close() = 0;
  // Whether the dialog's control `id` is shown (the Win32 backend: has a live window).
  virtual bool Shows(int) { return true; }
  // What the control shows: its text, its check state (REQUIRES: it has one), enabled.
  virtual std::string ShownText(CWnd& control) = 0;
  virtual int ShownCheck(CButton& button) = 0;
  virtual bool ShownEnabled(CWnd& control) = 0;
  // The list actions, on the dialog's list box.
  virtual std::string OnList(const ScriptAction& action) = 0;

 protected:
  ~ScriptedDialog() = default;
};

// Plays one action on the open dialog; the failure's message, empty when it holds.
PLYUI_API std::string PlayScriptAction(ScriptedDialog& target, const ScriptAction& action);

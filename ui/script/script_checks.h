// The expect checks and the list actions of a dialog script, written once over what a
// backend reads from its controls, so that the headless backend (its control objects) and
// the Win32 backend (live controls) play them alike and fail with the same words. Each
// returns the failure's message, empty when the action holds.
#pragma once

#include <string>
#include <string_view>

#include "ui/api.h"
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

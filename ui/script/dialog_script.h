// Dialog scripts: one user action a line, read completely before anything runs.
// ParseDialogScript refuses the first line it cannot read with DialogScriptError (its
// line, counted from 1 with blank and comment lines). Actions can also be built in code
// (line 0, with a label that names them in failures), as plyhost does for --pass.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"
#include "ui/win_types.h"

enum class ScriptActionKind {
  kExpectDialog,   // id
  kClick,          // id
  kType,           // id, text
  kSelect,         // text
  kSelectIndex,    // number
  kSelectAll,
  kDeselectAll,
  kColorOk,        // color
  kColorCancel,
  kExpectMessage,
  kExpectText,     // id, text
  kExpectChecked,  // id, number (0 or 1)
  kExpectEnabled,  // id, number (0 or 1)
  kExpectLines,    // number
  kExpectLine,     // number, text
  kKeyEnter,
  kKeyEscape,
  kClose,
};

struct PLYUI_API ScriptAction {
  ScriptActionKind kind = ScriptActionKind::kClose;
  int id = 0;
  int number = 0;
  std::string text;
  COLORREF color = 0;
  int line = 0;       // script line; 0 for an action built in code
  std::string label;  // names an action built in code ("--select Arm")
  int origin = 0;     // what the code that built the action tags it with (0: untagged); a
                      // failure of the action carries it

  static ScriptAction Of(ScriptActionKind kind, std::string label = {});
  static ScriptAction Click(int id, std::string label = {});
  static ScriptAction Type(int id, std::string text, std::string label = {});
  static ScriptAction Select(std::string text, std::string label = {});
  static ScriptAction SelectIndex(int index, std::string label = {});
  static ScriptAction ColorOk(COLORREF color, std::string label = {});
};

// The action as a script line would spell it ("click 2005", "color ok #FF8000").
PLYUI_API std::string DescribeAction(const ScriptAction& action);

class PLYUI_API DialogScriptError : public std::runtime_error {
 public:
  DialogScriptError(int line, const std::string& message);
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  int line_;
  std::string message_;
};

// Throws DialogScriptError for the first line that cannot be read.
PLYUI_API std::vector<ScriptAction> ParseDialogScript(std::string_view text);

/*
 * Builds actions in code and turns an action back into script text for failure messages. The
 * factories go through Of, which sets the kind and label and leaves the other fields at their
 * defaults, then fill in what their kind reads. DescribeAction takes the word and argument order
 * from the grammar table, so the spelling is not repeated here.
 */
#include <cstdio>

#include "ui/script/dialog_script.h"
#include "ui/script/script_grammar.h"

namespace {

// A word ending in a carriage return is quoted too: plain at the line's end, the return
// would read as part of the line end and be dropped.
std::string Word(const std::string& text) {
  // Empty text needs quotes to remain an argument at all, and a leading quote would look like the
  // start of a quoted word. Arm stays plain, while Left Arm is quoted for its space.
  bool plain = !text.empty() && text.front() != '"' && text.back() != '\r' &&
               text.find_first_of(" \t") == std::string::npos;
  return plain ? text : "\"" + text + "\"";
}

std::string ColorWord(COLORREF color) {
  // Exactly '#', six hex digits and the terminating null. COLORREF keeps red in its low byte, so
  // 0x0080FF is written #FF8000.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", GetRValue(color), GetGValue(color),
                GetBValue(color));
  return buffer;
}

}  // namespace

ScriptAction ScriptAction::Of(ScriptActionKind kind, std::string label) {
  ScriptAction action;
  action.kind = kind;
  action.label = std::move(label);
  return action;
}

ScriptAction ScriptAction::Click(int id, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kClick, std::move(label));
  action.id = id;
  return action;
}

ScriptAction ScriptAction::Type(int id, std::string text, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kType, std::move(label));
  action.id = id;
  action.text = std::move(text);
  return action;
}

ScriptAction ScriptAction::Select(std::string text, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kSelect, std::move(label));
  action.text = std::move(text);
  return action;
}

ScriptAction ScriptAction::SelectIndex(int index, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kSelectIndex, std::move(label));
  action.number = index;
  return action;
}

ScriptAction ScriptAction::ColorOk(COLORREF color, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kColorOk, std::move(label));
  action.color = color;
  return action;
}

std::string DescribeAction(const ScriptAction& action) {
  const ScriptGrammar& grammar = GrammarOf(action.kind);
  std::string line(grammar.name);
  for (const ScriptArgument argument : grammar.arguments) {
    line += ' ';
    switch (argument) {
      case ScriptArgument::kId: line += std::to_string(action.id); break;
      case ScriptArgument::kNumber:
      // Both argument kinds are held in the same field, number.
      case ScriptArgument::kZeroOne: line += std::to_string(action.number); break;
      case ScriptArgument::kText: line += Word(action.text); break;
      case ScriptArgument::kColor: line += ColorWord(action.color); break;
    }
  }
  return line;
}

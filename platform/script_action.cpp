/*
 * Builds script actions and writes them back as script text. The specific factories go through Of,
 * which sets the kind and label, and then fill in the fields their kind uses. DescribeAction picks
 * fields by kind in the same way and leaves the label out, while two local helpers format words
 * and colours.
 */
#include <cstdio>

#include "platform/dialog_script.h"

namespace {

// A word ending in a carriage return is quoted too: plain at the line's end, the return
// would read as part of the line end and be dropped.
std::string Word(const std::string& text) {
  // An empty text is quoted so that the line still shows a word in that place. Just a leading
  // quote forces quoting: a"b stays as it is, while two words becomes "two words".
  bool plain = !text.empty() && text.front() != '"' && text.back() != '\r' &&
               text.find_first_of(" \t") == std::string::npos;
  return plain ? text : "\"" + text + "\"";
}

std::string ColorWord(COLORREF color) {
  // Room for '#', six hex digits and the terminating null. A COLORREF keeps red in its low byte,
  // so 0x000000FF is written as #FF0000.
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
  // The index goes into number, not id, because number is what DescribeAction prints and the
  // player reads for this kind.
  action.number = index;
  return action;
}

ScriptAction ScriptAction::ColorOk(COLORREF color, std::string label) {
  ScriptAction action = Of(ScriptActionKind::kColorOk, std::move(label));
  action.color = color;
  return action;
}

std::string DescribeAction(const ScriptAction& action) {
  std::string id = std::to_string(action.id);
  std::string number = std::to_string(action.number);
  switch (action.kind) {
    case ScriptActionKind::kExpectDialog:
      return "expect-dialog " + id;
    case ScriptActionKind::kClick:
      return "click " + id;
    case ScriptActionKind::kType:
      return "type " + id + " " + Word(action.text);
    case ScriptActionKind::kSelect:
      return "select " + Word(action.text);
    case ScriptActionKind::kSelectIndex:
      return "select-index " + number;
    case ScriptActionKind::kSelectAll:
      return "select-all";
    case ScriptActionKind::kDeselectAll:
      return "deselect-all";
    case ScriptActionKind::kColorOk:
      return "color ok " + ColorWord(action.color);
    case ScriptActionKind::kColorCancel:
      return "color cancel";
    case ScriptActionKind::kExpectMessage:
      return "expect-message";
    case ScriptActionKind::kExpectText:
      return "expect-text " + id + " " + Word(action.text);
    case ScriptActionKind::kExpectChecked:
      return "expect-checked " + id + " " + number;
    case ScriptActionKind::kExpectEnabled:
      return "expect-enabled " + id + " " + number;
    case ScriptActionKind::kExpectLines:
      return "expect-lines " + number;
    case ScriptActionKind::kExpectLine:
      return "expect-line " + number + " " + Word(action.text);
    case ScriptActionKind::kKeyEnter:
      return "key enter";
    case ScriptActionKind::kKeyEscape:
      return "key escape";
    case ScriptActionKind::kClose:
      return "close";
  }
  // Reached just when kind holds a value outside the cases above; the description is then empty.
  return {};
}

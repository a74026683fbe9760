/*
 * Words the failures and fills in the ScriptFailure records. Script and control texts pass through
 * QuotedText, which keeps spaces, quotes and control characters visible inside a message.
 * MakeScriptFailure decides which action a failure is pinned to, while an unused colour answer has
 * its own builder because it is known only by line and label.
 */
#include "ui/script/script_failure_texts.h"

#include "ui/controls.h"
#include "ui/dialog.h"
#include "base/text.h"

std::string QuotedText(std::string_view text) { return base::JsonQuotedText(text); }

// Strips spaces only, so tabs stay, and text made of spaces becomes empty. The result is a view
// into the caller's text and is valid no longer than that text.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

const char* ControlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
      return "an edit field";
    case ControlKind::kLabel:
      return "a label";
    case ControlKind::kGroupBox:
      return "a group box";
    case ControlKind::kListBox:
      return "a list box";
    default:
      return "a button";
  }
}

// Works by exclusion, like the default case of ControlKindName: a new control kind counts as a
// clickable button until it is listed in both.
bool IsClickableKind(ControlKind kind) {
  return kind != ControlKind::kEdit && kind != ControlKind::kLabel &&
         kind != ControlKind::kGroupBox && kind != ControlKind::kListBox;
}

// With several list boxes, the first in child order is the one that list actions use.
CListBox* FindListBox(const CDialog& dialog) {
  for (const auto& child : dialog.Children()) {
    if (auto* list = dynamic_cast<CListBox*>(child.get())) return list;
  }
  return nullptr;
}

std::string NoSuchControlText(int dialogId, int id) {
  return "dialog " + std::to_string(dialogId) + " has no control " + std::to_string(id);
}

std::string NoSuchLineText(int index, int lineCount) {
  return "list line " + std::to_string(index) + " does not exist (the list has " +
         std::to_string(lineCount) + " lines)";
}

std::string NoLineIsText(std::string_view text) { return "no list line is " + QuotedText(text); }

std::string ShowsInsteadText(int id, std::string_view shown, std::string_view expected) {
  return "control " + std::to_string(id) + " shows " + QuotedText(shown) + ", expected " +
         QuotedText(expected);
}

std::string LineIsInsteadText(int index, std::string_view line, std::string_view expected) {
  return "list line " + std::to_string(index) + " is " + QuotedText(line) + ", expected " +
         QuotedText(expected);
}

std::string EndedWithMessageBoxText(std::string_view text) {
  return "the script ended with a message box open: " + QuotedText(text);
}

std::string MessageBoxOpenText(std::string_view text) {
  return "a message box is open (" + QuotedText(text) + "), expected expect-message";
}

std::string ActionLeftText(const ScriptAction& left) {
  // The action is spelled first and then quoted as a whole, so quotes around its argument come out
  // escaped: "select \"Left Arm\"".
  return QuotedText(DescribeAction(left)) + " is left after the last dialog closed";
}

ScriptFailure MakeScriptFailure(ScriptFailureKind kind, const ScriptAction* action,
                                const std::vector<ScriptAction>& actions, std::string message,
                                int dialogId) {
  ScriptFailure failure;
  failure.kind = kind;
  if (action != nullptr) {
    failure.line = action->line;
    failure.label = action->label;
    failure.origin = action->origin;
  } else if (!actions.empty()) {
    failure.line = actions.back().line;
    failure.label = actions.back().label;
    failure.origin = actions.back().origin;
  } else {
    failure.line = 1;
  }
  failure.message = std::move(message);
  // messageBoxText stays empty here; ShowMessageBox adds it afterwards.
  failure.dialogId = dialogId;
  return failure;
}

// The dialog id and origin keep their default 0.
ScriptFailure UnusedColorAnswerFailure(int line, const std::string& label) {
  ScriptFailure failure;
  failure.kind = ScriptFailureKind::kColorAnswerUnused;
  failure.line = line;
  failure.label = label;
  failure.message = "colour answer left unused: no colour chooser took it";
  return failure;
}

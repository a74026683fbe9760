/*
 * Decides what each script action means, leaving input and reading to the backend behind
 * ScriptedDialog and ScriptedList. PlayScriptAction hands input actions to the target, reads
 * controls for the expect checks, and passes list actions to OnList, from which a backend can come
 * back to PlayListAction with its own list. Results travel as text, where empty means success, so
 * a failure must never return an empty message.
 */
#include "ui/script/script_checks.h"

#include "ui/script/script_failure_texts.h"

// The comparison is exact, including case and surrounding spaces.
std::string CheckShownText(int id, ControlKind kind, std::string_view shown, std::string_view expected) {
  if (kind == ControlKind::kListBox) {
    return "control " + std::to_string(id) + " is a list box and shows no text (use expect-line)";
  }
  if (shown == expected) return {};
  return ShowsInsteadText(id, shown, expected);
}

std::string CheckCheckState(int id, bool hasCheckState, int checked, int expected) {
  const std::string control = "control " + std::to_string(id);
  // Tested first, because the caller passes 0 for a control without a check state and that must
  // not pass as unchecked.
  if (!hasCheckState) return control + " has no check state";
  if (checked == expected) return {};
  return control + " is " + (checked ? "checked" : "unchecked") + ", expected " +
         (expected ? "checked" : "unchecked");
}

std::string CheckEnabled(int id, bool enabled, int expected) {
  const bool wanted = expected == 1;
  if (enabled == wanted) return {};
  // The states differ here, so the actual one is the opposite of the wanted one.
  return "control " + std::to_string(id) + " is " + (wanted ? "disabled" : "enabled") + ", expected " +
         (wanted ? "enabled" : "disabled");
}

bool ChangesSelection(ScriptActionKind kind) {
  return kind == ScriptActionKind::kSelect || kind == ScriptActionKind::kSelectIndex ||
         kind == ScriptActionKind::kSelectAll || kind == ScriptActionKind::kDeselectAll;
}

std::string PlayListAction(ScriptedList& list, const ScriptAction& action) {
  // A disabled list refuses changes only; expect-lines and expect-line still read it.
  if (ChangesSelection(action.kind) && !list.Enabled()) return "the list box is disabled";
  const int count = list.Count();
  switch (action.kind) {
    // Selects every matching line, not just the first, and does not clear lines selected before.
    case ScriptActionKind::kSelect: {
      bool matched = false;
      for (int index = 0; index < count; ++index) {
        // Only the list's line is trimmed: a line " Arm " matches the text "Arm", but a script
        // text with outer spaces matches nothing. The trimmed view points into the temporary
        // string, so it must not be kept beyond this expression.
        if (TrimSpaces(list.Line(index)) == action.text) {
          list.SetSelected(index, true);
          matched = true;
        }
      }
      return matched ? std::string() : NoLineIsText(action.text);
    }
    case ScriptActionKind::kSelectIndex:
      // Indexes count from 0: with 3 lines, 2 is the last one accepted.
      if (action.number < 0 || action.number >= count) return NoSuchLineText(action.number, count);
      list.SetSelected(action.number, true);
      return {};
    case ScriptActionKind::kSelectAll:
      // A single-selection list with one line passes, since selecting all of it breaks no limit.
      // An empty list passes as well, with nothing to select.
      if (!list.AllowsSeveralSelected() && count > 1) return "the list box allows one selected line only";
      for (int index = 0; index < count; ++index) list.SetSelected(index, true);
      return {};
    case ScriptActionKind::kDeselectAll:
      for (int index = 0; index < count; ++index) list.SetSelected(index, false);
      return {};
    case ScriptActionKind::kExpectLines:
      if (count == action.number) return {};
      return "the list has " + std::to_string(count) + " lines, expected " + std::to_string(action.number);
    case ScriptActionKind::kExpectLine: {
      if (action.number >= count) return NoSuchLineText(action.number, count);
      const std::string line = list.Line(action.number);
      // Compared untrimmed, unlike select, so indentation in a line counts.
      if (line == action.text) return {};
      return LineIsInsteadText(action.number, line, action.text);
    }
    default:
      return "not a list action";
  }
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// newly added kind.
std::string PlayScriptAction(ScriptedDialog& target, const ScriptAction& action) {
  CDialog& dialog = target.Dialog();
  switch (action.kind) {
    case ScriptActionKind::kExpectDialog:
      if (dialog.TemplateId() == action.id) return {};
      return "expected dialog " + std::to_string(action.id) + ", but dialog " +
             std::to_string(dialog.TemplateId()) + " is open";
    case ScriptActionKind::kClick:
      return target.Click(action.id);
    case ScriptActionKind::kType:
      return target.Type(action.id, action.text);
    case ScriptActionKind::kColorOk:
    case ScriptActionKind::kColorCancel:
      // Only hands over the answer, so the action holds even if no chooser ever opens; that shows
      // later, when the backend looks for unused answers.
      target.AnswerColor(action);
      return {};
    case ScriptActionKind::kExpectMessage:
      // An open box takes its expect-message itself in the headless backend, so one that arrives
      // here has no box to match.
      return "no message box is open";
    case ScriptActionKind::kExpectText:
    case ScriptActionKind::kExpectChecked:
    case ScriptActionKind::kExpectEnabled: {
      CWnd* control = dialog.GetDlgItem(action.id);
      // The control must exist in the dialog object and also be shown by the backend; both misses
      // read the same to the script.
      if (control == nullptr || !target.Shows(action.id)) return NoSuchControlText(dialog.TemplateId(), action.id);
      if (action.kind == ScriptActionKind::kExpectText) {
        return CheckShownText(action.id, control->Kind(), target.ShownText(*control), action.text);
      }
      if (action.kind == ScriptActionKind::kExpectEnabled) {
        return CheckEnabled(action.id, target.ShownEnabled(*control), action.number);
      }
      // Only expect-checked is left at this point. ShownCheck requires a check state, so it is
      // called only after HasCheckState agrees.
      auto* button = dynamic_cast<CButton*>(control);
      const bool hasCheckState = button != nullptr && button->HasCheckState();
      return CheckCheckState(action.id, hasCheckState, hasCheckState ? target.ShownCheck(*button) : 0,
                             action.number);
    }
    case ScriptActionKind::kKeyEnter:
      return target.KeyEnter();
    case ScriptActionKind::kKeyEscape:
      target.KeyEscape();
      return {};
    case ScriptActionKind::kClose:
      target.Close();
      return {};
    case ScriptActionKind::kSelect:
    case ScriptActionKind::kSelectIndex:
    case ScriptActionKind::kSelectAll:
    case ScriptActionKind::kDeselectAll:
    case ScriptActionKind::kExpectLines:
    case ScriptActionKind::kExpectLine:
      return target.OnList(action);
  }
  return "unknown action";
}

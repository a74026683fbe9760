/*
 * Plays a list of script actions against live Win32 dialogs, one action per step. Step takes the
 * next action, performs it on the native controls and has the window post another step while its
 * dialog goes on. Message boxes and colour choosers come in through MessageShown and
 * TakeColorAnswer, which share the action cursor and the queue of colour answers with it. The
 * first failure is kept, aborts the open dialogs and stops further play; Finish returns it, or
 * reports what the script left unused.
 */
#include "platform/win32/script_player.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/script_failure_texts.h"
#include "platform/win32/dialog_window.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, const std::vector<Win32DialogWindow*>& open)
    : actions_(std::move(actions)), open_(open) {}

void ScriptPlayer::Step(Win32DialogWindow& window) {
  // A step that arrives after a failure or after the dialog ended must not use up an action, since
  // the next one may be meant for another dialog.
  if (failure_ || window.Dialog().HasEnded()) return;
  if (next_ >= actions_.size()) {
    Fail(ScriptFailureKind::kEndedWithDialogOpen, nullptr,
         "the script ended with dialog " + std::to_string(window.Dialog().TemplateId()) + " still open");
    return;
  }
  // The cursor moves on before the action runs, because the action may open a message box that
  // takes the one after it. With next_ at 4, action 4 runs and the box is checked against action
  // 5.
  ScriptAction action = actions_[next_++];
  std::string refusal = Perform(window, action);
  if (!refusal.empty()) {
    Fail(ScriptFailureKind::kActionFailed, &action, std::move(refusal));
    return;
  }
  // Performing the action may itself have failed the script or ended this dialog, so both are
  // looked at again before another step is posted.
  if (!failure_ && !window.Dialog().HasEnded()) window.PostStep();
}

// Returns an empty string on success and otherwise the reason, which Step turns into the failure.
// Checks of a single control are passed to Expect and list actions to PerformOnList.
std::string ScriptPlayer::Perform(Win32DialogWindow& window, const ScriptAction& action) {
  CDialog& dialog = window.Dialog();
  std::string id = std::to_string(action.id);
  switch (action.kind) {
    case ScriptActionKind::kExpectDialog:
      if (dialog.TemplateId() == action.id) return {};
      return "expected dialog " + id + ", but dialog " + std::to_string(dialog.TemplateId()) + " is open";
    case ScriptActionKind::kClick: {
      CWnd* control = dialog.GetDlgItem(action.id);
      if (control == nullptr) return NoSuchControlText(dialog.TemplateId(), action.id);
      if (!IsClickableKind(control->Kind())) {
        return "control " + id + " is " + ControlKindName(control->Kind()) + " and cannot be clicked";
      }
      // The kind of control came from the dialog object, but whether it is enabled is asked of the
      // live control. A control without a live handle is reported as disabled too.
      native_ui::Handle button = window.ControlHandle(action.id);
      if (button == nullptr || !native_ui::IsEnabled(button)) return "control " + id + " is disabled";
      native_ui::Click(button);
      return window.LastRefusal();
    }
    case ScriptActionKind::kType: {
      CWnd* control = dialog.GetDlgItem(action.id);
      if (control == nullptr) return NoSuchControlText(dialog.TemplateId(), action.id);
      if (control->Kind() != ControlKind::kEdit) {
        return "control " + id + " is " + ControlKindName(control->Kind()) + ", not an edit field";
      }
      native_ui::Handle edit = window.ControlHandle(action.id);
      if (edit == nullptr || !native_ui::IsEnabled(edit)) return "control " + id + " is disabled";
      // WM_SETTEXT makes the edit field send EN_CHANGE, which the layer takes as typing.
      native_ui::SetText(edit, action.text);
      return window.LastRefusal();
    }
    case ScriptActionKind::kColorOk:
    case ScriptActionKind::kColorCancel:
      // The answer is just queued here, so it must stand in the script before the action that
      // opens the chooser. Its line and label are kept so that Finish can point to an answer that
      // was not taken.
      colorAnswers_.push_back(
          {native_ui::ColorAnswer{action.kind == ScriptActionKind::kColorOk, action.color}, action.line, action.label});
      return {};
    case ScriptActionKind::kExpectMessage:
      // An open message box takes its expect-message in MessageShown, so one that arrives here as
      // an ordinary step has no box to match.
      return "no message box is open";
    case ScriptActionKind::kKeyEnter:
      native_ui::SendDialogCommand(window.Handle(), IDOK);
      return window.LastRefusal();
    case ScriptActionKind::kKeyEscape:
      native_ui::SendDialogCommand(window.Handle(), IDCANCEL);
      return {};
    case ScriptActionKind::kClose:
      native_ui::SendClose(window.Handle());
      return {};
    case ScriptActionKind::kExpectText:
    case ScriptActionKind::kExpectChecked:
    case ScriptActionKind::kExpectEnabled:
      return Expect(window, action);
    case ScriptActionKind::kSelect:
    case ScriptActionKind::kSelectIndex:
    case ScriptActionKind::kSelectAll:
    case ScriptActionKind::kDeselectAll:
    case ScriptActionKind::kExpectLines:
    case ScriptActionKind::kExpectLine:
      return PerformOnList(window, action);
  }
  return "unknown action";
}

// Compares one live control with the action and changes nothing; an empty result means they agree.
// Both the dialog's control object and the live handle are needed, so lacking either counts as no
// such control.
std::string ScriptPlayer::Expect(Win32DialogWindow& window, const ScriptAction& action) {
  CDialog& dialog = window.Dialog();
  std::string id = std::to_string(action.id);
  CWnd* control = dialog.GetDlgItem(action.id);
  native_ui::Handle live = window.ControlHandle(action.id);
  if (control == nullptr || live == nullptr) return NoSuchControlText(dialog.TemplateId(), action.id);
  switch (action.kind) {
    case ScriptActionKind::kExpectText: {
      if (control->Kind() == ControlKind::kListBox) {
        return "control " + id + " is a list box and shows no text (use expect-line)";
      }
      std::string shown = native_ui::Text(live);
      if (shown == action.text) return {};
      return ShowsInsteadText(action.id, shown, action.text);
    }
    case ScriptActionKind::kExpectChecked: {
      // The cast rules out controls that are not buttons, and HasCheckState the buttons that
      // cannot be checked.
      auto* button = dynamic_cast<CButton*>(control);
      if (button == nullptr || !button->HasCheckState()) return "control " + id + " has no check state";
      int checked = native_ui::IsChecked(live) ? 1 : 0;
      if (checked == action.number) return {};
      return "control " + id + " is " + (checked ? "checked" : "unchecked") + ", expected " +
             (action.number ? "checked" : "unchecked");
    }
    // Perform sends three kinds here and two are handled above, so this is kExpectEnabled. A
    // number of 1 asks for enabled and other values for disabled; on a mismatch the actual state
    // is the opposite of wanted.
    default: {
      bool wanted = action.number == 1;
      if (native_ui::IsEnabled(live) == wanted) return {};
      return "control " + id + " is " + (wanted ? "disabled" : "enabled") + ", expected " +
             (wanted ? "enabled" : "disabled");
    }
  }
}

// Works on the dialog's list box through its live lines, counted from 0. The expect cases return
// from inside the switch, while the selection cases break out of it to reach the notification at
// the end.
std::string ScriptPlayer::PerformOnList(Win32DialogWindow& window, const ScriptAction& action) {
  CDialog& dialog = window.Dialog();
  CListBox* list = FindListBox(dialog);
  if (list == nullptr) return "dialog " + std::to_string(dialog.TemplateId()) + " has no list box";
  native_ui::Handle live = window.ControlHandle(list->GetDlgCtrlID());
  if (live == nullptr) return "dialog " + std::to_string(dialog.TemplateId()) + " has no list box";
  int count = native_ui::ListCount(live);
  auto noSuchLine = [count](int index) { return NoSuchLineText(index, count); };
  bool several = list->AllowsSeveralSelected();
  bool changesSelection = action.kind == ScriptActionKind::kSelect || action.kind == ScriptActionKind::kSelectIndex ||
                          action.kind == ScriptActionKind::kSelectAll ||
                          action.kind == ScriptActionKind::kDeselectAll;
  // A disabled list can still be checked with expect-lines and expect-line; just changes of its
  // selection are refused.
  if (changesSelection && !native_ui::IsEnabled(live)) return "the list box is disabled";
  switch (action.kind) {
    case ScriptActionKind::kSelect: {
      bool matched = false;
      // The loop does not stop at the first match, so duplicate lines are all selected in turn.
      // Just the list's line goes through TrimSpaces; the action's text is compared as it stands.
      for (int index = 0; index < count; ++index) {
        if (TrimSpaces(native_ui::ListLine(live, index)) == action.text) {
          native_ui::SetListSelected(live, index, true, several);
          matched = true;
        }
      }
      if (!matched) return NoLineIsText(action.text);
      break;
    }
    case ScriptActionKind::kSelectIndex:
      // With 3 lines, indexes 0 to 2 are accepted and 3 is refused.
      if (action.number < 0 || action.number >= count) return noSuchLine(action.number);
      native_ui::SetListSelected(live, action.number, true, several);
      break;
    case ScriptActionKind::kSelectAll:
      // A single-selection list with no line or one line passes, since selecting all of it selects
      // one line at most.
      if (!several && count > 1) return "the list box allows one selected line only";
      for (int index = 0; index < count; ++index) native_ui::SetListSelected(live, index, true, several);
      break;
    case ScriptActionKind::kDeselectAll:
      for (int index = 0; index < count; ++index) native_ui::SetListSelected(live, index, false, several);
      break;
    case ScriptActionKind::kExpectLines:
      if (count == action.number) return {};
      return "the list has " + std::to_string(count) + " lines, expected " + std::to_string(action.number);
    case ScriptActionKind::kExpectLine: {
      if (action.number >= count) return noSuchLine(action.number);
      std::string line = native_ui::ListLine(live, action.number);
      // The line is compared untrimmed here, unlike in kSelect, so outer spaces count.
      if (line == action.text) return {};
      return LineIsInsteadText(action.number, line, action.text);
    }
    default:
      return "not a list action";
  }
  // LB_SETSEL sends no notification: the layer takes the live selection as the user's.
  window.ListSelectionChanged(list->GetDlgCtrlID());
  return {};
}

// Hands out the queued answers in script order, each once. The pointer refers to the queued
// element itself; null means that the script has failed, either earlier or because no answer was
// left.
const native_ui::ColorAnswer* ScriptPlayer::TakeColorAnswer() {
  if (failure_) return nullptr;
  if (nextColor_ >= colorAnswers_.size()) {
    // next_ is already past the running action, so the one that opened the chooser is at next_ -
    // 1. With next_ at 0 no action has been taken and there is none to name.
    const ScriptAction* opener = next_ > 0 ? &actions_[next_ - 1] : nullptr;
    Fail(ScriptFailureKind::kActionFailed, opener, "a colour chooser opened with no colour answer left");
    return nullptr;
  }
  return &colorAnswers_[nextColor_++].answer;
}

// A message box uses up one action, which has to be expect-message. The box's text is not compared
// with the script; it just goes into the failure report.
void ScriptPlayer::MessageShown(const std::string& text) {
  if (failure_) return;
  if (next_ >= actions_.size()) {
    Fail(ScriptFailureKind::kEndedWithMessageBoxOpen, nullptr,
         EndedWithMessageBoxText(text));
  } else if (const ScriptAction& action = actions_[next_++]; action.kind != ScriptActionKind::kExpectMessage) {
    Fail(ScriptFailureKind::kMessageBoxOpen, &action,
         MessageBoxOpenText(text));
  }
  if (failure_) failure_->messageBoxText = text;
}

// While a dialog is open the script may still go on, so nothing is counted as left over yet.
// Leftover actions are reported ahead of leftover colour answers, and just the first one found.
const std::optional<ScriptFailure>& ScriptPlayer::Finish() {
  if (failure_ || !open_.empty()) return failure_;
  if (next_ < actions_.size()) {
    const ScriptAction& left = actions_[next_];
    Fail(ScriptFailureKind::kActionLeft, &left, ActionLeftText(left));
  } else if (nextColor_ < colorAnswers_.size()) {
    const QueuedAnswer& unused = colorAnswers_[nextColor_];
    // Filled in by hand and not through Fail, because the queue holds an answer's line and label
    // but not its action. No dialog is open here, so there is none to abort.
    ScriptFailure failure;
    failure.kind = ScriptFailureKind::kColorAnswerUnused;
    failure.line = unused.line;
    failure.label = unused.label;
    failure.message = "colour answer left unused: no colour chooser took it";
    failure_ = std::move(failure);
  }
  return failure_;
}

// The first failure wins: when a chooser fails the script during a click, a refusal that the click
// then returns changes nothing.
void ScriptPlayer::Fail(ScriptFailureKind kind, const ScriptAction* action, std::string message) {
  if (failure_) return;
  // failure_ is set before the dialogs are aborted, so calls that come back into the player
  // meanwhile find it and do nothing. The dialog number is also read while the last dialog in the
  // list is still there.
  failure_ = MakeScriptFailure(kind, action, actions_, std::move(message),
                               open_.empty() ? 0 : open_.back()->Dialog().TemplateId());
  AbortOpenDialogs();
}

void ScriptPlayer::AbortOpenDialogs() {
  for (Win32DialogWindow* window : open_) {
    window->Dialog().AbortModal();
    window->EndIfEnded();
  }
}

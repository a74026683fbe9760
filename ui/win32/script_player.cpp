/*
 * Plays a script one action per posted message. Step takes the next action, Perform plays it on
 * the live controls through LiveDialog, and a further step is posted if the dialog is still open.
 * Nested dialogs, choosers and message boxes can appear while an action is being performed, so
 * they share the same position in the script and the same queue of colour answers. The first
 * failure is kept and aborts the open dialogs, after which the other entry points do nothing more.
 * Finish, called once no dialog is open, reports what the script left unused.
 */
#include "ui/win32/script_player.h"

#include <functional>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/script/script_checks.h"
#include "ui/script/script_failure_texts.h"
#include "ui/win32/dialog_window.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptAction> actions, const std::vector<Win32DialogWindow*>& open)
    : actions_(std::move(actions)), open_(open) {}

// Called again for each posted step. It does nothing once the script has failed or the dialog has
// ended, so a step message that arrives late is harmless.
void ScriptPlayer::Step(Win32DialogWindow& window) {
  if (failure_ || window.Dialog().HasEnded()) return;
  if (next_ >= actions_.size()) {
    Fail(ScriptFailureKind::kEndedWithDialogOpen, nullptr,
         "the script ended with dialog " + std::to_string(window.Dialog().TemplateId()) + " still open");
    return;
  }
  // The position moves on before the action runs. A message box or nested dialog opened by the
  // action then reads the action after it, and TakeColorAnswer finds the running one at next_ - 1.
  ScriptAction action = actions_[next_++];
  std::string refusal = Perform(window, action);
  if (!refusal.empty()) {
    Fail(ScriptFailureKind::kActionFailed, &action, std::move(refusal));
    return;
  }
  // An empty refusal alone is not enough to go on: the action may have ended this dialog, or
  // something nested in it may have recorded a failure.
  if (!failure_ && !window.Dialog().HasEnded()) window.PostStep();
}

namespace {

// The live controls of a Win32 dialog, as the script player plays a script on them.
class LiveDialog final : public ScriptedDialog {
 public:
  // Colour and list actions go back to the player through the two callbacks, since it holds the
  // answer queue and the list handling. They may capture Perform's arguments by reference because
  // this object lives only as long as that call.
  LiveDialog(Win32DialogWindow& window, std::function<void(const ScriptAction&)> onColor,
             std::function<std::string(const ScriptAction&)> onList)
      : window_(window), onColor_(std::move(onColor)), onList_(std::move(onList)) {}
  CDialog& Dialog() override { return window_.Dialog(); }

  std::string Click(int id) override {
    // The layer's control supplies the existence and kind checks. The live window is then asked
    // whether it is enabled, as it is what receives the click.
    CWnd* control = Dialog().GetDlgItem(id);
    if (control == nullptr) return NoSuchControlText(Dialog().TemplateId(), id);
    if (!IsClickableKind(control->Kind())) {
      return "control " + std::to_string(id) + " is " + ControlKindName(control->Kind()) + " and cannot be clicked";
    }
    native_ui::Handle button = window_.ControlHandle(id);
    // A control the layer knows but that has no live window is reported as disabled too.
    if (button == nullptr || !native_ui::IsEnabled(button)) return "control " + std::to_string(id) + " is disabled";
    native_ui::Click(button);
    // The click is sent rather than posted, so its handling has finished by now and any refusal is
    // already recorded.
    return window_.LastRefusal();
  }

  std::string Type(int id, const std::string& text) override {
    CWnd* control = Dialog().GetDlgItem(id);
    if (control == nullptr) return NoSuchControlText(Dialog().TemplateId(), id);
    if (control->Kind() != ControlKind::kEdit) {
      return "control " + std::to_string(id) + " is " + ControlKindName(control->Kind()) + ", not an edit field";
    }
    native_ui::Handle edit = window_.ControlHandle(id);
    if (edit == nullptr || !native_ui::IsEnabled(edit)) return "control " + std::to_string(id) + " is disabled";
    // WM_SETTEXT makes the edit field send EN_CHANGE, which the layer takes as typing.
    native_ui::SetText(edit, text);
    return window_.LastRefusal();
  }

  void AnswerColor(const ScriptAction& action) override { onColor_(action); }

  std::string KeyEnter() override {
    native_ui::SendDialogCommand(window_.Handle(), IDOK);
    return window_.LastRefusal();
  }
  void KeyEscape() override { native_ui::SendDialogCommand(window_.Handle(), IDCANCEL); }
  void Close() override { native_ui::SendClose(window_.Handle()); }

  bool Shows(int id) override { return window_.ControlHandle(id) != nullptr; }
  std::string ShownText(CWnd& control) override {
    return native_ui::Text(window_.ControlHandle(control.GetDlgCtrlID()));
  }
  int ShownCheck(CButton& button) override {
    return native_ui::IsChecked(window_.ControlHandle(button.GetDlgCtrlID())) ? 1 : 0;
  }
  bool ShownEnabled(CWnd& control) override {
    return native_ui::IsEnabled(window_.ControlHandle(control.GetDlgCtrlID()));
  }
  std::string OnList(const ScriptAction& action) override { return onList_(action); }

 private:
  Win32DialogWindow& window_;
  std::function<void(const ScriptAction&)> onColor_;
  std::function<std::string(const ScriptAction&)> onList_;
};

}  // namespace

std::string ScriptPlayer::Perform(Win32DialogWindow& window, const ScriptAction& action) {
  // The target is built afresh for each action and keeps no state between them; what must last,
  // such as queued colours, is stored in the player.
  LiveDialog target(
      window,
      [this](const ScriptAction& answer) {
        // The answer is only queued here and is used when a chooser opens, so a script must give
        // it before the action that opens the chooser. Line and label are kept to name the answer
        // if it is never used.
        colorAnswers_.push_back(
            {native_ui::ColorAnswer{answer.kind == ScriptActionKind::kColorOk, answer.color}, answer.line,
             answer.label});
      },
      [this, &window](const ScriptAction& listAction) { return PerformOnList(window, listAction); });
  return PlayScriptAction(target, action);
}

namespace {

// A live list box as a list action plays on it.
class LiveList final : public ScriptedList {
 public:
  LiveList(native_ui::Handle live, bool several) : live_(live), several_(several) {}
  int Count() const override { return native_ui::ListCount(live_); }
  std::string Line(int index) const override { return native_ui::ListLine(live_, index); }
  bool Enabled() const override { return native_ui::IsEnabled(live_); }
  bool AllowsSeveralSelected() const override { return several_; }
  void SetSelected(int index, bool selected) override {
    native_ui::SetListSelected(live_, index, selected, several_);
  }

 private:
  native_ui::Handle live_;
  bool several_;
};

}  // namespace

std::string ScriptPlayer::PerformOnList(Win32DialogWindow& window, const ScriptAction& action) {
  CDialog& dialog = window.Dialog();
  CListBox* list = FindListBox(dialog);
  if (list == nullptr) return "dialog " + std::to_string(dialog.TemplateId()) + " has no list box";
  native_ui::Handle live = window.ControlHandle(list->GetDlgCtrlID());
  if (live == nullptr) return "dialog " + std::to_string(dialog.TemplateId()) + " has no list box";
  // Whether several lines may be selected comes from the layer's list, and it decides which
  // selection message SetListSelected sends.
  LiveList scripted(live, list->AllowsSeveralSelected());
  std::string failure = PlayListAction(scripted, action);
  // LB_SETSEL sends no notification: the layer takes the live selection as the user's.
  if (failure.empty() && ChangesSelection(action.kind)) window.ListSelectionChanged(list->GetDlgCtrlID());
  return failure;
}

// Answers are handed out in the order they were queued. The pointer refers into colorAnswers_, so
// it holds only until another answer is queued.
const native_ui::ColorAnswer* ScriptPlayer::TakeColorAnswer() {
  if (failure_) return nullptr;
  if (nextColor_ >= colorAnswers_.size()) {
    // With next_ at 3, the action being performed is actions_[2], and that is the one blamed for
    // opening the chooser.
    const ScriptAction* opener = next_ > 0 ? &actions_[next_ - 1] : nullptr;
    Fail(ScriptFailureKind::kActionFailed, opener, "a colour chooser opened with no colour answer left");
    return nullptr;
  }
  return &colorAnswers_[nextColor_++].answer;
}

void ScriptPlayer::MessageShown(const std::string& text) {
  if (failure_) return;
  // A message box uses up one action from the script. If none is left, or the one taken is not
  // expect-message, the script fails.
  if (next_ >= actions_.size()) {
    Fail(ScriptFailureKind::kEndedWithMessageBoxOpen, nullptr,
         EndedWithMessageBoxText(text));
  } else if (const ScriptAction& action = actions_[next_++]; action.kind != ScriptActionKind::kExpectMessage) {
    Fail(ScriptFailureKind::kMessageBoxOpen, &action,
         MessageBoxOpenText(text));
  }
  // No failure existed on entry, so one present here was recorded just above and belongs to this
  // box.
  if (failure_) failure_->messageBoxText = text;
}

// While a dialog is open this returns the current state without judging leftovers. After that, an
// action never reached is reported ahead of a colour answer never used.
const std::optional<ScriptFailure>& ScriptPlayer::Finish() {
  if (failure_ || !open_.empty()) return failure_;
  if (next_ < actions_.size()) {
    const ScriptAction& left = actions_[next_];
    Fail(ScriptFailureKind::kActionLeft, &left, ActionLeftText(left));
  } else if (nextColor_ < colorAnswers_.size()) {
    const QueuedAnswer& unused = colorAnswers_[nextColor_];
    // Set directly rather than through Fail, as no dialog is open to be aborted.
    failure_ = UnusedColorAnswerFailure(unused.line, unused.label);
  }
  return failure_;
}

void ScriptPlayer::Fail(ScriptFailureKind kind, const ScriptAction* action, std::string message) {
  // Later failures are dropped, so the first cause is the one reported. It is stored before the
  // dialogs are aborted, so steps arriving meanwhile see it and stop.
  if (failure_) return;
  failure_ = MakeScriptFailure(kind, action, actions_, std::move(message),
                               open_.empty() ? 0 : open_.back()->Dialog().TemplateId());
  AbortOpenDialogs();
}

// Runs from the outermost dialog inwards. Entries stay in open_ during the loop; each is removed
// in RunModalLoop when its own Run returns.
void ScriptPlayer::AbortOpenDialogs() {
  for (Win32DialogWindow* window : open_) {
    window->Dialog().AbortModal();
    window->EndIfEnded();
  }
}

/*
 * Dialogs and message boxes draw on one list of actions through the shared cursor next_, so a
 * handler that opens a nested dialog or a box continues the script where the outer loop stopped.
 * Colour answers wait in a second list with its own cursor, nextColor_, until a chooser opens. The
 * first failure is kept and aborts the open dialogs; whatever opens afterwards is still recorded
 * but answered at once, without taking an action. Finish comes last, because leftovers count only
 * once no dialog is open.
 */
#include "ui/script/headless_backend.h"

#include <functional>

#include "ui/color_dialog.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/script/script_checks.h"
#include "ui/script/script_failure_texts.h"

namespace {

// A null owner also gives 0, since dynamic_cast of a null pointer is null.
int OwnerTemplateId(const CWnd* owner) {
  auto* dialog = dynamic_cast<const CDialog*>(owner);
  return dialog != nullptr ? dialog->TemplateId() : 0;
}

}  // namespace

std::string FormatScriptFailure(std::string_view scriptName, const ScriptFailure& failure) {
  return std::string(scriptName) + ":" + std::to_string(failure.line) + ": " + failure.message;
}

HeadlessBackend::HeadlessBackend(std::vector<ScriptAction> actions)
    : actions_(std::move(actions)) {}

void HeadlessBackend::Append(ScriptAction action) { actions_.push_back(std::move(action)); }

// An action left over is reported ahead of an unused colour answer, as that action might have
// opened the chooser. While a dialog is open nothing is judged, because its loop can still take
// actions.
const std::optional<ScriptFailure>& HeadlessBackend::Finish() {
  if (failure_ || !open_.empty()) return failure_;
  if (next_ < actions_.size()) {
    const ScriptAction& left = actions_[next_];
    Fail(ScriptFailureKind::kActionLeft, &left,
         ActionLeftText(left));
  } else if (nextColor_ < colorAnswers_.size()) {
    const ColorAnswer& unused = colorAnswers_[nextColor_];
    // Set directly rather than through Fail: a ColorAnswer is no ScriptAction to name, and no
    // dialog is open to abort.
    failure_ = UnusedColorAnswerFailure(unused.line, unused.label);
  }
  return failure_;
}

CDialog* HeadlessBackend::OpenDialog() const { return open_.empty() ? nullptr : open_.back(); }

// Re-entered when an action's handler opens another dialog. With actions A, B, C, where A opens a
// dialog that B closes, the inner loop takes B (next_ goes from 1 to 2) and the outer loop resumes
// with C.
void HeadlessBackend::RunModalLoop(CDialog& dialog) {
  dialogs_.push_back({dialog.TemplateId(), dialog.GetParent(), OwnerTemplateId(dialog.GetParent())});
  if (failure_) {
    // This dialog is not in open_ yet, so AbortOpenDialogs could not have reached it.
    dialog.AbortModal();
    return;
  }
  open_.push_back(&dialog);
  while (!dialog.HasEnded()) {
    if (next_ >= actions_.size()) {
      Fail(ScriptFailureKind::kEndedWithDialogOpen, nullptr,
           "the script ended with dialog " + std::to_string(dialog.TemplateId()) + " still open");
      break;
    }
    // A copy: a handler may append actions while this one runs.
    ScriptAction action = actions_[next_++];
    std::string refusal = Perform(dialog, action);
    if (!refusal.empty()) {
      // If something nested in the action failed already, Fail keeps that earlier failure and
      // drops this refusal.
      Fail(ScriptFailureKind::kActionFailed, &action, std::move(refusal));
      break;
    }
  }
  // Popped only after a possible Fail, which reads the innermost dialog from open_.
  open_.pop_back();
}

// The answer must be queued before the action that opens the chooser: `color ok` followed by a
// click leaves one answer waiting, and the chooser takes it at index 0.
int HeadlessBackend::RunColorDialog(CColorDialog& chooser) {
  CDialog* innermost = OpenDialog();
  choosers_.push_back({chooser.InitialColor(), chooser.Flags(), chooser.Owner(),
                       innermost != nullptr ? innermost->TemplateId() : 0});
  if (failure_) return IDCANCEL;
  if (nextColor_ >= colorAnswers_.size()) {
    // The action being played is the one before next_, as the loop advances the cursor before
    // performing. It is null when a chooser opens before the first action.
    const ScriptAction* opener = next_ > 0 ? &actions_[next_ - 1] : nullptr;
    Fail(ScriptFailureKind::kActionFailed, opener,
         "a colour chooser opened with no colour answer left");
    return IDCANCEL;
  }
  const ColorAnswer& answer = colorAnswers_[nextColor_++];
  // A cancel answer is used up too, and leaves the chooser's colour untouched.
  if (!answer.ok) return IDCANCEL;
  chooser.SetColor(answer.color);
  return IDOK;
}

// Runs inside the handler of the action that raised the box, so next_ already points past it. For
// a click at index 0, the box takes the expect-message at index 1 and the loop goes on at 2.
int HeadlessBackend::ShowMessageBox(std::string_view text) {
  CDialog* innermost = OpenDialog();
  messages_.push_back({std::string(text), innermost != nullptr ? innermost->TemplateId() : 0});
  if (failure_) return IDOK;
  if (next_ >= actions_.size()) {
    Fail(ScriptFailureKind::kEndedWithMessageBoxOpen, nullptr,
         EndedWithMessageBoxText(text));
  } else if (const ScriptAction& action = actions_[next_++];
             action.kind != ScriptActionKind::kExpectMessage) {
    Fail(ScriptFailureKind::kMessageBoxOpen, &action,
         MessageBoxOpenText(text));
  }
  // An earlier failure returned above, so one present here was recorded by this box.
  if (failure_) failure_->messageBoxText = text;
  return IDOK;
}

void HeadlessBackend::ShowTemplateFault(CDialog& dialog, std::string_view message) {
  messages_.push_back({std::string(message), dialog.TemplateId()});
  // Read before Fail sets failure_: a later fault must not overwrite the dialog id of an earlier
  // failure.
  const bool first = !failure_;
  Fail(ScriptFailureKind::kTemplateFault, next_ > 0 ? &actions_[next_ - 1] : nullptr,
       std::string(message));
  // The faulty dialog may not be in open_ yet, in which case Fail has noted its opener or 0.
  if (first) failure_->dialogId = dialog.TemplateId();
}

CSize HeadlessBackend::MeasureText(const CFont*, std::string_view text) {
  int characters = 0;
  for (char c : text) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once and
    // measures 6 by 13. Empty text is 0 wide but still a line high.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return CSize{characters * kCharWidth, kLineHeight};
}

int HeadlessBackend::SystemMetric(int) { return kBorderWidth; }

namespace {

// The dialog's control objects, as the headless backend plays a script on them.
class HeadlessDialog final : public ScriptedDialog {
 public:
  HeadlessDialog(CDialog& dialog, std::function<void(const ScriptAction&)> onColor,
                 std::function<std::string(const ScriptAction&)> onList)
      : dialog_(dialog), onColor_(std::move(onColor)), onList_(std::move(onList)) {}
  CDialog& Dialog() override { return dialog_; }
  std::string Click(int id) override { return dialog_.InputClick(id); }
  std::string Type(int id, const std::string& text) override { return dialog_.InputType(id, text); }
  void AnswerColor(const ScriptAction& action) override { onColor_(action); }
  std::string KeyEnter() override { return dialog_.InputEnter(); }
  void KeyEscape() override { dialog_.InputEscape(); }
  void Close() override { dialog_.InputClose(); }
  std::string ShownText(CWnd& control) override { return control.GetWindowText(); }
  int ShownCheck(CButton& button) override { return button.GetCheck(); }
  bool ShownEnabled(CWnd& control) override { return control.IsWindowEnabled(); }
  std::string OnList(const ScriptAction& action) override { return onList_(action); }

 private:
  CDialog& dialog_;
  std::function<void(const ScriptAction&)> onColor_;
  std::function<std::string(const ScriptAction&)> onList_;
};

}  // namespace

// The adapter lives for this one action; its callbacks reach the backend's private answer queue
// and list handling.
std::string HeadlessBackend::Perform(CDialog& dialog, const ScriptAction& action) {
  HeadlessDialog target(
      dialog,
      [this](const ScriptAction& answer) {
        colorAnswers_.push_back(
            {answer.kind == ScriptActionKind::kColorOk, answer.color, answer.line, answer.label});
      },
      [this, &dialog](const ScriptAction& listAction) { return PerformOnList(dialog, listAction); });
  return PlayScriptAction(target, action);
}

namespace {

// A list box of the dialog layer as a list action plays on it.
class ModelList final : public ScriptedList {
 public:
  explicit ModelList(CListBox& list) : list_(list) {}
  int Count() const override { return list_.GetCount(); }
  std::string Line(int index) const override { return list_.GetText(index); }
  bool Enabled() const override { return list_.IsWindowEnabled(); }
  bool AllowsSeveralSelected() const override { return list_.AllowsSeveralSelected(); }
  void SetSelected(int index, bool selected) override { list_.SetSel(index, selected); }

 private:
  CListBox& list_;
};

}  // namespace

std::string HeadlessBackend::PerformOnList(CDialog& dialog, const ScriptAction& action) {
  CListBox* list = FindListBox(dialog);
  if (list == nullptr) return "dialog " + std::to_string(dialog.TemplateId()) + " has no list box";
  ModelList scripted(*list);
  return PlayListAction(scripted, action);
}

// The failure is built before the dialogs are aborted and only if none is recorded, so the root
// cause survives whatever the unwinding brings.
void HeadlessBackend::Fail(ScriptFailureKind kind, const ScriptAction* action,
                           std::string message) {
  if (failure_) return;
  CDialog* innermost = OpenDialog();
  failure_ = MakeScriptFailure(kind, action, actions_, std::move(message),
                               innermost != nullptr ? innermost->TemplateId() : 0);
  AbortOpenDialogs();
}

// The dialogs stay in open_; each RunModalLoop removes its own as it returns.
void HeadlessBackend::AbortOpenDialogs() {
  for (CDialog* dialog : open_) dialog->AbortModal();
}

// Plays a dialog script on live Win32 dialogs: each action is sent to the innermost open
// dialog's controls with SendMessageW (BM_CLICK, WM_SETTEXT, LB_SETSEL, WM_COMMAND for
// Enter and Escape, WM_SYSCOMMAND for Close) and checks read the live controls back, so a
// script means the same as it does to the headless backend, with the same failures: the
// first one is recorded, every open dialog is aborted (-1), and nothing throws.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/win32/native_ui.h"

class Win32DialogWindow;

class ScriptPlayer {
 public:
  // open: the backend's open windows, innermost last.
  ScriptPlayer(std::vector<ScriptAction> actions, const std::vector<Win32DialogWindow*>& open);

  // Runs the next action on window (posted once it shows and after each action).
  void Step(Win32DialogWindow& window);
  // A dialog is about to be shown; false when the script has already failed.
  bool MayShow() const { return !failure_; }
  // The chooser's answer from the script, or null (then the script has failed).
  const native_ui::ColorAnswer* TakeColorAnswer();
  // A message box is showing text: the next action must be expect-message.
  void MessageShown(const std::string& text);
  const std::optional<ScriptFailure>& Finish();
  const std::optional<ScriptFailure>& Failure() const { return failure_; }

 private:
  std::string Perform(Win32DialogWindow& window, const ScriptAction& action);
  std::string PerformOnList(Win32DialogWindow& window, const ScriptAction& action);
  void Fail(ScriptFailureKind kind, const ScriptAction* action, std::string message);
  void AbortOpenDialogs();

  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  struct QueuedAnswer {
    native_ui::ColorAnswer answer;
    int line = 0;
    std::string label;
  };
  std::vector<QueuedAnswer> colorAnswers_;
  size_t nextColor_ = 0;
  const std::vector<Win32DialogWindow*>& open_;
  std::optional<ScriptFailure> failure_;
};

// The headless UI backend: plays scripted actions, one by one, on the innermost open
// dialog through the dialogs' real handlers, and records every dialog, message box and
// colour chooser shown. Fonts have fixed metrics: every character kCharWidth pixels wide,
// a line kLineHeight high, SM_CXBORDER (and every other metric) kBorderWidth. A failing
// action never throws: it is recorded, every open dialog is aborted (-1) so the plug-in
// unwinds normally, and the host reads Failure() after calling Finish().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"
#include "ui/script/dialog_script.h"
#include "ui/ui_backend.h"

struct ShownDialog {
  int templateId = 0;
  const CWnd* owner = nullptr;
  int ownerTemplateId = 0;  // 0 when the owner is not a dialog
};

struct RaisedMessage {
  std::string text;
  int dialogId = 0;  // the innermost open dialog, 0 when none
};

struct OpenedColorChooser {
  COLORREF initial = 0;
  uint32_t flags = 0;
  const CWnd* owner = nullptr;
  int dialogId = 0;  // the innermost open dialog, 0 when none
};

enum class ScriptFailureKind {
  kActionFailed,              // an action could not be carried out (its line)
  kMessageBoxOpen,            // an action other than expect-message met an open message box
  kEndedWithDialogOpen,       // the actions ran out with a dialog open (last action's line, or 1)
  kEndedWithMessageBoxOpen,   // the actions ran out with a message box open (last action's line)
  kActionLeft,                // an action was left after the last dialog closed (its line)
  kColorAnswerUnused,         // a colour answer was never taken (the answer's line)
  kTemplateFault,             // a dialog's template lacks a control its code names (the
                              // line of the action that opened or confirmed it)
};

struct ScriptFailure {
  ScriptFailureKind kind = ScriptFailureKind::kActionFailed;
  int line = 0;               // 0 for an action built in code
  std::string label;          // the label of an action built in code
  std::string message;
  int dialogId = 0;           // innermost open dialog when it failed (for kTemplateFault the
                              // faulty dialog, even while it is being initialised), 0 when none
  std::string messageBoxText; // for the two message box kinds: the open box's text
  int origin = 0;             // the action's origin tag (ScriptAction::origin), 0 for none
};

// "SCRIPT:LINE: message"
PLYUI_API std::string FormatScriptFailure(std::string_view scriptName,
                                          const ScriptFailure& failure);

class PLYUI_API HeadlessBackend final : public UiBackend {
 public:
  static constexpr int kCharWidth = 6;
  static constexpr int kLineHeight = 13;
  static constexpr int kBorderWidth = 1;

  HeadlessBackend() = default;
  explicit HeadlessBackend(std::vector<ScriptAction> actions);

  // Appends an action after the ones given so far.
  void Append(ScriptAction action);
  // Call once the command has returned: records an action left over or a colour answer
  // never taken (when nothing failed before). Returns Failure().
  const std::optional<ScriptFailure>& Finish();
  const std::optional<ScriptFailure>& Failure() const { return failure_; }

  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
  const std::vector<RaisedMessage>& Messages() const { return messages_; }
  const std::vector<OpenedColorChooser>& ColorChoosers() const { return choosers_; }
  // The innermost open dialog, null when none.
  CDialog* OpenDialog() const;

  void RunModalLoop(CDialog& dialog) override;
  int RunColorDialog(CColorDialog& chooser) override;
  int ShowMessageBox(std::string_view text) override;
  // Recorded as a message box of that dialog and ends the script with kTemplateFault.
  void ShowTemplateFault(CDialog& dialog, std::string_view message) override;
  CSize MeasureText(const CFont* font, std::string_view text) override;
  int SystemMetric(int index) override;

 private:
  struct ColorAnswer {
    bool ok = false;
    COLORREF color = 0;
    int line = 0;
    std::string label;
  };

  // Runs one action on dialog; an empty text when it was carried out, else why not.
  std::string Perform(CDialog& dialog, const ScriptAction& action);
  std::string PerformOnList(CDialog& dialog, const ScriptAction& action);
  void Fail(ScriptFailureKind kind, const ScriptAction* action, std::string message);
  void AbortOpenDialogs();

  std::vector<ScriptAction> actions_;
  size_t next_ = 0;
  std::vector<ColorAnswer> colorAnswers_;
  size_t nextColor_ = 0;
  std::vector<CDialog*> open_;
  std::optional<ScriptFailure> failure_;
  std::vector<ShownDialog> dialogs_;
  std::vector<RaisedMessage> messages_;
  std::vector<OpenedColorChooser> choosers_;
};

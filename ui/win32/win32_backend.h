// The Win32 UI backend: each modal dialog is a real Win32 dialog (DialogBoxIndirectParamW
// of a template built in memory from the resource template), owned by its owner's window
// or the host's main window; the colour chooser is ChooseColorW with the module's flags,
// message boxes are MessageBoxW, text is measured with GetTextExtentPoint32W in the list
// box's font and metrics come from GetSystemMetrics. Without a script the person answers;
// with one, ScriptPlayer drives the live controls. Set it with SetUiBackend.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/ui_backend.h"

class ScriptPlayer;
class Win32DialogWindow;

class Win32Backend final : public UiBackend {
 public:
  Win32Backend();
  explicit Win32Backend(std::vector<ScriptAction> script);
  ~Win32Backend() override;

  // With a script: call once the command has returned (as HeadlessBackend::Finish).
  // Without one nothing can fail.
  const std::optional<ScriptFailure>& Finish();

  // The window that stands for the host's main window (an HWND; null: the stand-in made
  // once, never shown): the module's dialogs owned by the main window sit over it, and
  // launches and message boxes with no dialog open are owned by it.
  void ShowHostWindowAs(void* window) { hostWindow_ = window; }

  void RunModalLoop(CDialog& dialog) override;
  int RunColorDialog(CColorDialog& chooser) override;
  int ShowMessageBox(std::string_view text) override;
  CSize MeasureText(const CFont* font, std::string_view text) override;
  int SystemMetric(int index) override;
  void FocusChanged(CWnd* window) override;
  void WindowChanged(CWnd& window) override;
  void* WindowHandle(const CWnd* window) override;

 private:
  Win32DialogWindow* WindowShowing(const CWnd& window) const;

  std::unique_ptr<ScriptPlayer> player_;
  std::vector<Win32DialogWindow*> open_;  // innermost last
  std::optional<ScriptFailure> noFailure_;
  void* hostWindow_ = nullptr;
};

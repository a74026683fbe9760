// The boundary between the dialog layer and what shows its windows: a headless, scripted
// backend for tests and plyhost, a toolkit backend for people. One backend is set
// process-wide (not owned). The layer keeps every window's state; a backend runs the
// modal loops, turns the user's input into CDialog::Input* calls and answers the choosers.
#pragma once

#include <string_view>

#include "ui/api.h"
#include "ui/win_types.h"

class CColorDialog;
class CDialog;
class CFont;
class CWnd;

class PLYUI_API UiBackend {
 public:
  virtual ~UiBackend();

  // Runs the modal loop of dialog, open with its controls made and initialised, until
  // it has ended (EndDialog or AbortModal). Returning earlier makes DoModal abort it.
  virtual void RunModalLoop(CDialog& dialog) = 0;
  // Runs a colour chooser; answers IDOK (after chooser.SetColor) or IDCANCEL.
  virtual int RunColorDialog(CColorDialog& chooser) = 0;
  // Shows a message box and returns once it is dismissed (IDOK).
  virtual int ShowMessageBox(std::string_view text) = 0;
  // The dialog's template lacks a control its data exchange names: a fault of the
  // resources the dialog came from, not of the user's input. The default shows message
  // in a message box, as a refused value is shown.
  virtual void ShowTemplateFault(CDialog& dialog, std::string_view message);
  // Width and height in pixels of one line of text in font (null: the default font).
  virtual CSize MeasureText(const CFont* font, std::string_view text) = 0;
  virtual int SystemMetric(int index) = 0;

  // Notifications: the focus moved (window may be null), a window's shown state changed.
  virtual void FocusChanged(CWnd* window);
  virtual void WindowChanged(CWnd& window);
  // The window system's handle of the window shown for window (null: none, the base),
  // for calls that want an owner window, such as a launch by the system's shell.
  virtual void* WindowHandle(const CWnd* window);
};

PLYUI_API void SetUiBackend(UiBackend* backend);
PLYUI_API UiBackend* GetUiBackend();

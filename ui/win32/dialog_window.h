// One open dialog shown as a Win32 dialog window: its template handed to the native side,
// the window's messages turned into the layer's Input* calls (list selections into its
// list box), and the layer's state copied into the live controls after each input and
// when the window opens. The layer keeps every state; the window only shows it.
#pragma once

#include <functional>
#include <string>

#include "ui/win32/native_ui.h"

class CDialog;
class CListBox;
class CWnd;

class Win32DialogWindow : public native_ui::DialogEvents {
 public:
  // onStep: what the posted script step runs (may be empty: no script).
  Win32DialogWindow(CDialog& dialog, std::function<void(Win32DialogWindow&)> onStep);

  // Runs the window modally over owner until the layer has ended the dialog.
  void Run(native_ui::Handle owner);

  CDialog& Dialog() const { return dialog_; }
  native_ui::Handle Handle() const { return handle_; }
  native_ui::Handle ControlHandle(int id) const;
  // The refusal of the last input the window passed to the layer (empty: taken).
  const std::string& LastRefusal() const { return lastRefusal_; }
  // The layer's selection taken from the live list box (after LB_SETSEL from a script).
  void TakeListSelection(int id);
  // Copies the caption and every control's state into the live controls.
  void ShowLayerState();
  void MarkStale() { stale_ = true; }
  // Ends the window once the layer has ended the dialog.
  void EndIfEnded();
  void PostStep();

  void Opened(native_ui::Handle dialog) override;
  void Command(int id, bool fromControl) override;
  void EditChanged(int id) override;
  void ListSelectionChanged(int id) override;
  void CloseAsked() override;
  void FocusGained(int id) override;
  void ScriptStep() override;

 private:
  template <class Input>
  void Deliver(Input input);
  void ShowControl(const CWnd& control);
  void ShowList(const CListBox& list, native_ui::Handle handle);

  CDialog& dialog_;
  std::function<void(Win32DialogWindow&)> onStep_;
  native_ui::Handle handle_ = nullptr;
  std::string lastRefusal_;
  bool showing_ = false;  // while set, control notifications are the layer's changes
  bool stale_ = false;
  bool closed_ = false;
};

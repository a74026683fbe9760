/*
 * Shows the layer's dialogs, colour chooser and message boxes as native windows, by hand or driven
 * by a script. Each modal dialog is on open_ while its loop runs, innermost last, and that stack
 * serves to find owners, fonts and live controls. With a script, the player reads the same stack
 * and supplies the steps and answers; without one, player_ is null and the user acts.
 */
#include "ui/win32/win32_backend.h"

#include "ui/color_dialog.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/win32/dialog_window.h"
#include "ui/win32/native_ui.h"
#include "ui/win32/script_player.h"

Win32Backend::Win32Backend() = default;

// The player keeps a reference to open_, not a copy, so it sees each dialog as it is pushed and
// popped.
Win32Backend::Win32Backend(std::vector<ScriptAction> script)
    : player_(std::make_unique<ScriptPlayer>(std::move(script), open_)) {}

Win32Backend::~Win32Backend() = default;

const std::optional<ScriptFailure>& Win32Backend::Finish() {
  return player_ != nullptr ? player_->Finish() : noFailure_;
}

void Win32Backend::RunModalLoop(CDialog& dialog) {
  // After a failure no further window is made; the dialog is aborted at once so that its caller
  // gets control back.
  if (player_ != nullptr && !player_->MayShow()) {
    dialog.AbortModal();
    return;
  }
  std::function<void(Win32DialogWindow&)> onStep;
  if (player_ != nullptr) onStep = [this](Win32DialogWindow& window) { player_->Step(window); };
  Win32DialogWindow window(dialog, std::move(onStep));
  native_ui::Handle owner = WindowHandle(dialog.GetParent());
  // The window is a local, so its pointer may stay on the stack only while Run is active. Nested
  // dialogs push and pop inside that call, which leaves this entry last again.
  open_.push_back(&window);
  window.Run(owner);
  open_.pop_back();
}

int Win32Backend::RunColorDialog(CColorDialog& chooser) {
  const native_ui::ColorAnswer* answer = nullptr;
  if (player_ != nullptr) {
    answer = player_->TakeColorAnswer();
    if (answer == nullptr) return IDCANCEL;
  }
  uint32_t chosen = chooser.InitialColor();
  // A null answer, as without a script, leaves the chooser to the user. The chooser object is
  // given a colour only after OK, so cancelling keeps its old one.
  if (!native_ui::RunColorChooser(WindowHandle(chooser.Owner()), chooser.InitialColor(), chooser.Flags(), answer,
                              chosen)) {
    return IDCANCEL;
  }
  chooser.SetColor(chosen);
  return IDOK;
}

int Win32Backend::ShowMessageBox(std::string_view text) {
  std::string shown(text);
  Win32DialogWindow* innermost = open_.empty() ? nullptr : open_.back();
  std::string caption = innermost != nullptr ? innermost->Dialog().GetWindowText() : std::string();
  native_ui::Handle owner = innermost != nullptr ? innermost->Handle() : WindowHandle(nullptr);
  // Owner and caption are read before this, since a failure recorded here aborts the open dialogs.
  // The box is still shown and dismissed in that case.
  if (player_ != nullptr) player_->MessageShown(shown);
  std::string boxText;
  native_ui::ShowMessage(owner, shown, caption, player_ != nullptr, &boxText);
  return IDOK;
}

CSize Win32Backend::MeasureText(const CFont* font, std::string_view text) {
  // The list box of the open dialog whose font this is draws its lines in it.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    CDialog& dialog = (*it)->Dialog();
    // Fonts are matched by address, not by face and size, starting from the innermost dialog. With
    // no live list box to measure in, a font is made from the face and size below.
    if (dialog.GetFont() != font) continue;
    for (const auto& child : dialog.Children()) {
      if (child->Kind() != ControlKind::kListBox) continue;
      if (native_ui::Handle list = (*it)->ControlHandle(child->GetDlgCtrlID())) {
        native_ui::Size size = native_ui::MeasureTextIn(list, std::string(text));
        return CSize{size.cx, size.cy};
      }
    }
  }
  native_ui::Size size = font != nullptr ? native_ui::MeasureText(font->FaceName(), font->PointSize(), std::string(text))
                                         : native_ui::MeasureText({}, 0, std::string(text));
  return CSize{size.cx, size.cy};
}

int Win32Backend::SystemMetric(int index) { return native_ui::SystemMetric(index); }

void Win32Backend::FocusChanged(CWnd* window) {
  if (window == nullptr) return;
  Win32DialogWindow* shown = WindowShowing(*window);
  // Only controls are given native focus; the dialog window itself is skipped.
  if (shown == nullptr || window == &shown->Dialog()) return;
  if (native_ui::Handle control = shown->ControlHandle(window->GetDlgCtrlID())) native_ui::Focus(control);
}

void Win32Backend::WindowChanged(CWnd& window) {
  // Shown after the input that changed it, or when the window opens.
  if (Win32DialogWindow* shown = WindowShowing(window)) shown->MarkStale();
}

void* Win32Backend::WindowHandle(const CWnd* window) {
  for (Win32DialogWindow* open : open_) {
    // A dialog whose native window does not exist yet is passed over, and the main window stands
    // in for it.
    if (&open->Dialog() == window && open->Handle() != nullptr) return open->Handle();
  }
  // The host's main window, and any window not shown here.
  return hostWindow_ != nullptr ? hostWindow_ : native_ui::MainWindow();
}

Win32DialogWindow* Win32Backend::WindowShowing(const CWnd& window) const {
  for (Win32DialogWindow* open : open_) {
    const CWnd& dialog = open->Dialog();
    // Matches the dialog or its direct children; a control nested deeper is not found.
    if (&window == &dialog || window.GetParent() == &dialog) return open;
  }
  return nullptr;
}

// The Win32 side of the Win32 dialog backend, in plain C++ types: the only header shared
// by the files that include <windows.h> (native_*.cpp) and the files that use the dialog
// layer (win32_backend.cpp, script_player.cpp), so the two never meet. Handles are HWNDs;
// texts are UTF-8. A modal dialog is DialogBoxIndirectParamW of a DLGTEMPLATEEX built in
// memory; what happens in it is told to DialogEvents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace native_ui {

using Handle = void*;

// The same order as the layer's ControlKind.
enum class Kind { kPushButton, kDefPushButton, kCheckBox, kAutoCheckBox, kRadioButton,
                  kAutoRadioButton, kEdit, kLabel, kGroupBox, kListBox };

// Control style bits: the same values as the layer's ControlStyle.
enum Style : uint32_t {
  kGroup = 1u << 0, kTabStop = 1u << 1, kDisabled = 1u << 2, kDigitsOnly = 1u << 3,
  kBorder = 1u << 4, kRightAligned = 1u << 5, kAutoHScroll = 1u << 6, kVScroll = 1u << 7,
  kHScroll = 1u << 8, kNotify = 1u << 9, kNoSort = 1u << 10, kNoIntegralHeight = 1u << 11,
  kExtendedSelect = 1u << 12,
};

struct ControlShape {
  int id = -1;  // -1: no id
  Kind kind = Kind::kLabel;
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  uint32_t style = 0;
};

struct DialogShape {
  std::string caption;
  int width = 0, height = 0;  // dialog units
  std::string fontName;
  int fontPointSize = 0;
  bool modalFrame = false, hasCaption = false, systemMenu = false;
  std::vector<ControlShape> controls;  // template order
};

// The dialog template as Windows reads it (DLGTEMPLATEEX and its items), DWORD aligned.
std::vector<uint16_t> BuildDialogTemplate(const DialogShape& shape);

class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // WM_INITDIALOG: the window and its controls exist.
  virtual void Opened(Handle dialog) = 0;
  // WM_COMMAND: a button was clicked (fromControl) or the dialog manager sent IDOK or
  // IDCANCEL for Enter or Escape without a button of that id (not fromControl).
  virtual void Command(int id, bool fromControl) = 0;
  virtual void EditChanged(int id) = 0;           // EN_CHANGE
  virtual void ListSelectionChanged(int id) = 0;  // LBN_SELCHANGE
  virtual void CloseAsked() = 0;                  // WM_CLOSE (the system menu's Close)
  virtual void FocusGained(int id) = 0;           // a control took the keyboard focus
  virtual void ScriptStep() = 0;                  // the message PostScriptStep posted
};

// Runs the dialog modally over owner (may be null); returns EndDialogWindow's result, or
// -1 when the window could not be made.
int RunDialog(const DialogShape& shape, Handle owner, DialogEvents& events);
void EndDialogWindow(Handle dialog, int result);
// Widens the open dialog's captioned controls whose text does not fit (moving what lies
// right of them and growing the dialog where the room is short), as the Qt backend does.
void FitCaptions(Handle dialog);
void PostScriptStep(Handle dialog);
void SetCaption(Handle window, const std::string& text);
// The window's owner (GetWindow GW_OWNER); null when it has none.
Handle OwnerOf(Handle window);

// Controls of an open dialog; null when the dialog has no control of that id.
Handle Control(Handle dialog, int id);
std::string Text(Handle control);
void SetText(Handle control, const std::string& text);
bool IsEnabled(Handle control);
void SetEnabled(Handle control, bool enabled);
bool IsChecked(Handle control);
void SetChecked(Handle control, bool checked);
void Focus(Handle control);
// Whether an arrow key is down in the message being handled (GetKeyState): the dialog
// manager is moving the focus through a group.
bool ArrowKeyDown();
// A push button that picks a colour shows a swatch of `color` (a COLORREF) before its
// caption: from the first one on it is drawn by the dialog (BS_OWNERDRAW) as a classic
// push button with the swatch.
void SetSwatch(Handle button, uint32_t color);
// WM_DRAWITEM of a swatch button; false for any other control.
bool DrawSwatchButton(const void* drawItem);
// Sent as the user's actions are: BM_CLICK, WM_COMMAND IDOK/IDCANCEL with no control
// (Enter, Escape), WM_SYSCOMMAND SC_CLOSE.
void Click(Handle button);
void SendDialogCommand(Handle dialog, int id);
void SendClose(Handle dialog);

int ListCount(Handle list);
std::string ListLine(Handle list, int index);
void SetListLines(Handle list, const std::vector<std::string>& lines);
bool IsListSelected(Handle list, int index);
// Selects or deselects a line (LB_SETSEL; LB_SETCURSEL for a one-line list).
void SetListSelected(Handle list, int index, bool selected, bool severalAllowed);
int HorizontalExtent(Handle list);
void SetHorizontalExtent(Handle list, int pixels);

// ChooseColorW with the flags given (CC_ENABLEHOOK added). With a scripted answer the
// chooser is answered through its own controls once it shows: the colour typed into its
// red, green and blue fields, then OK; or Cancel. Returns whether OK was pressed; chosen
// receives the colour then.
struct ColorAnswer {
  bool ok = false;
  uint32_t color = 0;  // COLORREF
};
bool RunColorChooser(Handle owner, uint32_t initial, uint32_t flags, const ColorAnswer* scripted,
                 uint32_t& chosen);
// MessageBoxW with an OK button, titled caption. dismiss: pressed OK as soon as it shows;
// shownText then receives the text the box showed.
void ShowMessage(Handle owner, const std::string& text, const std::string& caption, bool dismiss,
                 std::string* shownText);

struct Size {
  int cx = 0;
  int cy = 0;
};
// GetTextExtentPoint32W in the font face at pointSize (the dialog's font, which its list
// box uses); the system font when face is empty.
Size MeasureText(const std::string& face, int pointSize, const std::string& text);
// The same in the font the live control draws with (WM_GETFONT).
Size MeasureTextIn(Handle control, const std::string& text);
int SystemMetric(int index);  // GetSystemMetrics

// A top-level window standing for the host's main window (made once, never shown).
Handle MainWindow();

}  // namespace native_ui

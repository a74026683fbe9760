// The live controls of an open dialog, read and changed with SendMessageW.
#include <windows.h>

#include "ui/win32/native_strings.h"
#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

HWND Window(Handle handle) { return static_cast<HWND>(handle); }

LRESULT Send(Handle handle, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessageW(Window(handle), message, wParam, lParam);
}

}  // namespace

Handle Control(Handle dialog, int id) { return id < 0 ? nullptr : GetDlgItem(Window(dialog), id); }

std::string Text(Handle control) {
  int length = static_cast<int>(Send(control, WM_GETTEXTLENGTH));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  int got = static_cast<int>(Send(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(got));
  return Utf8(text);
}

void SetText(Handle control, const std::string& text) {
  std::wstring wide = Wide(text);
  Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

bool IsEnabled(Handle control) { return IsWindowEnabled(Window(control)) != FALSE; }

void SetEnabled(Handle control, bool enabled) { EnableWindow(Window(control), enabled ? TRUE : FALSE); }

bool IsChecked(Handle control) { return Send(control, BM_GETCHECK) == BST_CHECKED; }

void SetChecked(Handle control, bool checked) { Send(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

bool ArrowKeyDown() {
  for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
    if (GetKeyState(key) < 0) return true;
  }
  return false;
}

void Focus(Handle control) {
  HWND window = Window(control);
  // In a dialog the focus moves through WM_NEXTDLGCTL, so the default button follows.
  Send(GetParent(window), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(window), TRUE);
}

void Click(Handle button) { Send(button, BM_CLICK); }

void SendDialogCommand(Handle dialog, int id) { Send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void SendClose(Handle dialog) { Send(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }

int ListCount(Handle list) { return static_cast<int>(Send(list, LB_GETCOUNT)); }

std::string ListLine(Handle list, int index) {
  LRESULT length = Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length == LB_ERR) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT got = Send(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == LB_ERR ? 0 : static_cast<size_t>(got));
  return Utf8(text);
}

void SetListLines(Handle list, const std::vector<std::string>& lines) {
  Send(list, WM_SETREDRAW, FALSE);
  Send(list, LB_RESETCONTENT);
  for (const std::string& line : lines) {
    std::wstring wide = Wide(line);
    Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  Send(list, WM_SETREDRAW, TRUE);
  InvalidateRect(Window(list), nullptr, TRUE);
}

bool IsListSelected(Handle list, int index) { return Send(list, LB_GETSEL, static_cast<WPARAM>(index)) > 0; }

void SetListSelected(Handle list, int index, bool selected, bool severalAllowed) {
  if (severalAllowed) {
    Send(list, LB_SETSEL, selected ? TRUE : FALSE, static_cast<LPARAM>(index));
  } else {
    Send(list, LB_SETCURSEL, selected ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1));
  }
}

int HorizontalExtent(Handle list) { return static_cast<int>(Send(list, LB_GETHORIZONTALEXTENT)); }

void SetHorizontalExtent(Handle list, int pixels) { Send(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels)); }

}  // namespace native_ui

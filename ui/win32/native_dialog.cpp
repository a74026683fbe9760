// The modal dialog window: DialogBoxIndirectParamW of the built template, its dialog
// procedure turning window messages into DialogEvents calls, and the stand-in main window.
#include <windows.h>

#include <algorithm>

#include "ui/win32/native_strings.h"
#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

constexpr UINT kScriptStepMessage = WM_APP + 1;

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

DialogEvents* EventsOf(HWND dialog) {
  return reinterpret_cast<DialogEvents*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void OnCommand(DialogEvents& events, WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control == nullptr) {
    // Enter or Escape through the dialog manager, with no button of that id.
    if (id == IDOK || id == IDCANCEL) events.Command(id, false);
    return;
  }
  wchar_t className[16] = {};
  GetClassNameW(control, className, 16);
  if (lstrcmpiW(className, L"Button") == 0) {
    if (code == BN_CLICKED) events.Command(id, true);
    if (code == BN_SETFOCUS) events.FocusGained(id);
  } else if (lstrcmpiW(className, L"Edit") == 0) {
    if (code == EN_CHANGE) events.EditChanged(id);
    if (code == EN_SETFOCUS) events.FocusGained(id);
  } else if (lstrcmpiW(className, L"ListBox") == 0) {
    if (code == LBN_SELCHANGE) events.ListSelectionChanged(id);
    if (code == LBN_SETFOCUS) events.FocusGained(id);
  }
}

// A dialog over a shown owner (the host window, an outer dialog) sits centred on it, kept
// on the owner's monitor, as the Qt backend's dialogs do; over the hidden stand-in main
// window it stays where its template puts it.
void CentreOnOwner(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (owner == nullptr || !IsWindowVisible(owner) || IsIconic(owner)) return;
  RECT over{}, own{};
  GetWindowRect(owner, &over);
  GetWindowRect(dialog, &own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  int x = over.left + ((over.right - over.left) - width) / 2;
  int y = over.top + ((over.bottom - over.top) - height) / 2;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor) != 0) {
    const RECT& work = monitor.rcWork;
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    reinterpret_cast<DialogEvents*>(lParam)->Opened(dialog);
    // The layer has set the captions it shows.
    FitCaptions(dialog);
    CentreOnOwner(dialog);
    // The layer has put the focus where it belongs.
    return FALSE;
  }
  DialogEvents* events = EventsOf(dialog);
  if (events == nullptr) return FALSE;
  switch (message) {
    case WM_COMMAND:
      OnCommand(*events, wParam, lParam);
      return TRUE;
    case WM_CLOSE:
      events->CloseAsked();
      return TRUE;
    case WM_DRAWITEM:
      return DrawSwatchButton(reinterpret_cast<const void*>(lParam)) ? TRUE : FALSE;
    case kScriptStepMessage:
      events->ScriptStep();
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunDialog(const DialogShape& shape, Handle owner, DialogEvents& events) {
  std::vector<uint16_t> words = BuildDialogTemplate(shape);
  INT_PTR result = DialogBoxIndirectParamW(ThisModule(), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                           static_cast<HWND>(owner), DialogProcedure,
                                           reinterpret_cast<LPARAM>(&events));
  return static_cast<int>(result);
}

void EndDialogWindow(Handle dialog, int result) { EndDialog(static_cast<HWND>(dialog), result); }

void PostScriptStep(Handle dialog) { PostMessageW(static_cast<HWND>(dialog), kScriptStepMessage, 0, 0); }

void SetCaption(Handle window, const std::string& text) {
  SetWindowTextW(static_cast<HWND>(window), Wide(text).c_str());
}

Handle OwnerOf(Handle window) { return GetWindow(static_cast<HWND>(window), GW_OWNER); }

Handle MainWindow() {
  static HWND window = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = L"PlyhostMainWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"PlyhostMainWindow", L"plyhost", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 640, 480, nullptr, nullptr, ThisModule(), nullptr);
  }();
  return window;
}

}  // namespace native_ui

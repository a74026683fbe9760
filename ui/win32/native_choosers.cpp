// ChooseColorW and MessageBoxW. A scripted answer is given through the chooser's own
// controls once it shows (its hook's WM_INITDIALOG posts the answer to itself); a message
// box to dismiss is found by a CBT hook as it activates and its OK button pressed.
#include <windows.h>
#include <commdlg.h>

#include "ui/win32/native_strings.h"
#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

constexpr UINT kAnswerMessage = WM_APP + 2;
// The chooser's red, green and blue fields.
constexpr int kRedField = 706;
constexpr int kGreenField = 707;
constexpr int kBlueField = 708;

UINT_PTR CALLBACK ColorHook(HWND chooser, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* choose = reinterpret_cast<CHOOSECOLORW*>(lParam);
    SetWindowLongPtrW(chooser, GWLP_USERDATA, static_cast<LONG_PTR>(choose->lCustData));
    if (choose->lCustData != 0) PostMessageW(chooser, kAnswerMessage, 0, 0);
    return TRUE;
  }
  if (message == kAnswerMessage) {
    auto* answer = reinterpret_cast<const ColorAnswer*>(GetWindowLongPtrW(chooser, GWLP_USERDATA));
    if (answer->ok) {
      SetDlgItemInt(chooser, kRedField, GetRValue(answer->color), FALSE);
      SetDlgItemInt(chooser, kGreenField, GetGValue(answer->color), FALSE);
      SetDlgItemInt(chooser, kBlueField, GetBValue(answer->color), FALSE);
    }
    int button = answer->ok ? IDOK : IDCANCEL;
    SendMessageW(chooser, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(chooser, button)));
    return TRUE;
  }
  return FALSE;
}

// The message box being dismissed: the CBT hook is per thread, and so is this.
thread_local HHOOK messageHook = nullptr;
thread_local std::string* messageShownText = nullptr;

LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    // The box's text is its static control 0xFFFF.
    HWND textControl = GetDlgItem(box, 0xFFFF);
    if (messageShownText != nullptr && textControl != nullptr) {
      int length = GetWindowTextLengthW(textControl);
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      text.resize(static_cast<size_t>(GetWindowTextW(textControl, text.data(), length + 1)));
      *messageShownText = Utf8(text);
    }
    UnhookWindowsHookEx(messageHook);
    messageHook = nullptr;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  return CallNextHookEx(messageHook, code, wParam, lParam);
}

}  // namespace

bool RunColorChooser(Handle owner, uint32_t initial, uint32_t flags, const ColorAnswer* scripted,
                 uint32_t& chosen) {
  static COLORREF customColors[16] = {};
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = static_cast<HWND>(owner);
  choose.rgbResult = initial;
  choose.lpCustColors = customColors;
  choose.Flags = flags | CC_ENABLEHOOK;
  choose.lCustData = reinterpret_cast<LPARAM>(scripted);
  choose.lpfnHook = ColorHook;
  if (!ChooseColorW(&choose)) return false;
  chosen = choose.rgbResult;
  return true;
}

void ShowMessage(Handle owner, const std::string& text, const std::string& caption, bool dismiss,
                 std::string* shownText) {
  if (dismiss) {
    messageShownText = shownText;
    messageHook = SetWindowsHookExW(WH_CBT, MessageHook, nullptr, GetCurrentThreadId());
  }
  MessageBoxW(static_cast<HWND>(owner), Wide(text).c_str(), Wide(caption).c_str(), MB_OK);
  if (messageHook != nullptr) {
    UnhookWindowsHookEx(messageHook);
    messageHook = nullptr;
  }
  messageShownText = nullptr;
}

}  // namespace native_ui

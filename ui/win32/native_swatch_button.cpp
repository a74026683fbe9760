// Colour-picking push buttons with a swatch: the colour kept on the button's window (a
// window property), the button made owner-drawn once it has one, and drawn as the classic
// push button it was (frame, pressed and disabled looks, focus rectangle) with a square of
// the colour, outlined, before its caption.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

constexpr const wchar_t* kSwatchProperty = L"PlyforgeSwatch";
// Kept with a set bit above the colour, so that black is told from none.
constexpr uintptr_t kHasSwatch = uintptr_t{1} << 24;

}  // namespace

void SetSwatch(Handle button, uint32_t color) {
  HWND window = static_cast<HWND>(button);
  const auto kept = reinterpret_cast<uintptr_t>(GetPropW(window, kSwatchProperty));
  const uintptr_t wanted = kHasSwatch | (color & 0xFFFFFFu);
  if (kept == wanted) return;
  SetPropW(window, kSwatchProperty, reinterpret_cast<HANDLE>(wanted));
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  if ((style & BS_TYPEMASK) != BS_OWNERDRAW) {
    SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>((style & ~BS_TYPEMASK) | BS_OWNERDRAW), TRUE);
  }
  InvalidateRect(window, nullptr, TRUE);
}

bool DrawSwatchButton(const void* drawItem) {
  const auto& item = *static_cast<const DRAWITEMSTRUCT*>(drawItem);
  if (item.CtlType != ODT_BUTTON) return false;
  const auto kept = reinterpret_cast<uintptr_t>(GetPropW(item.hwndItem, kSwatchProperty));
  if ((kept & kHasSwatch) == 0) return false;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  RECT frame = item.rcItem;
  DrawFrameControl(item.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
  const int shift = pressed ? 1 : 0;
  const int height = frame.bottom - frame.top;
  const int side = std::max(4, height - 6);
  RECT swatch{frame.left + 4 + shift, frame.top + (height - side) / 2 + shift, 0, 0};
  swatch.right = swatch.left + side;
  swatch.bottom = swatch.top + side;
  HBRUSH outline = GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  FillRect(item.hDC, &swatch, outline);
  RECT fill{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
  HBRUSH colour = CreateSolidBrush(static_cast<COLORREF>(kept & 0xFFFFFFu));
  FillRect(item.hDC, &fill, colour);
  DeleteObject(colour);

  const int length = GetWindowTextLengthW(item.hwndItem);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(item.hwndItem, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  RECT caption{swatch.right + 3, frame.top + shift, frame.right + shift, frame.bottom + shift};
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if ((item.itemState & ODS_NOACCEL) != 0) format |= DT_HIDEPREFIX;
  DrawTextW(item.hDC, text.c_str(), length, &caption, format);
  if ((item.itemState & ODS_FOCUS) != 0 && !disabled) {
    RECT focus{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    DrawFocusRect(item.hDC, &focus);
  }
  return true;
}

}  // namespace native_ui

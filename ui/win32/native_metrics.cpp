// Text measured as a control draws it: GetTextExtentPoint32W with the dialog's font made
// at the screen's resolution; system metrics from GetSystemMetrics.
#include <windows.h>

#include "ui/win32/native_strings.h"
#include "ui/win32/native_ui.h"

namespace native_ui {

namespace {

// The length passed to GDI is in UTF-16 units of the converted text, not UTF-8 bytes. The result
// starts zeroed, so a call that writes nothing yields 0 by 0.
Size Extent(HDC context, const std::string& text) {
  std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &size);
  return Size{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

}  // namespace

Size MeasureTextIn(Handle control, const std::string& text) {
  HWND window = static_cast<HWND>(control);
  HDC context = GetDC(window);
  auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  // The control still owns this font, so it is only selected here, never deleted. A null
  // WM_GETFONT answer means the control draws in the system font.
  HGDIOBJ previous = SelectObject(context, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  Size size = Extent(context, text);
  SelectObject(context, previous);
  ReleaseDC(window, context);
  return size;
}

Size MeasureText(const std::string& face, int pointSize, const std::string& text) {
  HDC screen = GetDC(nullptr);
  HFONT font = nullptr;
  if (!face.empty()) {
    // Points become pixels at the screen's vertical resolution: 9 points at 96 dpi give 9 * 96 /
    // 72 = 12, passed as -12. The minus sign asks for character height, without internal leading.
    int height = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(face).c_str());
  }
  HGDIOBJ previous = SelectObject(screen, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  Size size = Extent(screen, text);
  // The old font goes back first, because a font must not be deleted while a device context has it
  // selected.
  SelectObject(screen, previous);
  if (font != nullptr) DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return size;
}

int SystemMetric(int index) { return GetSystemMetrics(index); }

}  // namespace native_ui

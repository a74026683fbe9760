// The small value types and constants of the Windows user-interface library that the
// dialogs use, with their Windows values: colours (COLORREF, red in the low byte),
// dialog results, check states, list box errors, system metric and colour chooser flags.
#pragma once

#include <cstdint>

using COLORREF = uint32_t;
// An address inside a module: stands for the module's instance handle.
using HINSTANCE = const void*;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}
constexpr uint8_t GetRValue(COLORREF color) { return static_cast<uint8_t>(color & 0xFF); }
constexpr uint8_t GetGValue(COLORREF color) { return static_cast<uint8_t>((color >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF color) { return static_cast<uint8_t>((color >> 16) & 0xFF); }

// Dialog and message box results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Button check states.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;

// List box results.
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;

// Message box style.
constexpr unsigned MB_OK = 0;

// System metrics.
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;

// Colour chooser flags.
constexpr uint32_t CC_RGBINIT = 0x1;
constexpr uint32_t CC_FULLOPEN = 0x2;
constexpr uint32_t CC_PREVENTFULLOPEN = 0x4;
constexpr uint32_t CC_ENABLEHOOK = 0x10;
constexpr uint32_t CC_ANYCOLOR = 0x100;

struct CSize {
  int cx = 0;
  int cy = 0;
};

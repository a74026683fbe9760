// The Win32 host window's names as other programs see them: its window class, the
// WM_COMMAND ids of its menu items (what a script posts to choose one) and the control
// ids of its views. Plain constants, so tests that drive the live window share them.
#pragma once

namespace plyhost::win32_host {

inline constexpr const wchar_t* kWindowClass = L"PlyforgeHostWindow";

enum MenuId : int {
  kOpen = 101,
  kSave = 102,
  kSaveAs = 103,
  kRevert = 104,
  kQuit = 105,
  kRecentFirst = 110,  // kRecentFirst + i: the i-th recent file (at most 8)
  kUndo = 201,
  kRedo = 202,
  kCommandFirst = 300,  // kCommandFirst + i: the module's menu entry i
};

// How often the tree and the property list were drawn anew, as window properties of the
// host window (GetPropW), for tests of the redraw rules.
inline constexpr const wchar_t* kTreeRedrawsProperty = L"PlyforgeTreeRedraws";
inline constexpr const wchar_t* kPropertyRedrawsProperty = L"PlyforgePropertyRedraws";

enum ViewId : int {
  kSceneTree = 1001,
  kPropertyList = 1002,
  kChangesList = 1003,
  kStatusBar = 1004,
  kSceneHeading = 1011,
  kPropertiesHeading = 1012,
  kChangesHeading = 1013,
};

}  // namespace plyhost::win32_host

// The Win32 view of the host window: a top-level window over the model (window_model.h)
// with a File, Edit and Plug-ins menu (the Qt window's items, shortcuts and mnemonics),
// the scene's nodes in a TreeView, the selected node's properties and the last command's
// changes in report-view ListViews (colours with a swatch), and a status bar. The module's
// dialogs are owned by this window (command_runner.h), which is disabled while they show.
// During a command the tree is redrawn only when the module calls RefreshAllTrees and the
// property list only when it calls UpdateAllViews; Open, Revert, Undo and Redo redraw
// both. Leaving a changed scene asks whether to save it. The classic controls are used
// (no common-controls v6), and the window follows its monitor's DPI (WM_DPICHANGED).
// REQUIRES: one per thread; the model outlives the window; <windows.h> and the dialog
// layer's headers never meet here.
#pragma once

#include <string>

namespace plyhost {

class WindowModel;

// Shows the window, opens `scene` (UTF-8, may be null) once the message loop runs, and
// runs the loop (accelerators, then the dialog manager's keys for the views) until the
// window is closed; returns the exit status. Returns -1 with the reason in whyNot when
// no window can be made.
int RunWin32HostWindow(WindowModel& model, const char* scene, std::string& whyNot);

}  // namespace plyhost

// The Win32 view's one meeting with the dialog layer, kept apart from <windows.h> (whose
// macros clash with the layer's names): the module's command run on the model with the
// Win32 dialog backend, the host window's HWND standing for the application's main window
// (GetMainApplicationWnd answers a CWnd whose window is that HWND), so that the module's
// dialogs are owned by it. REQUIRES: called on the window's thread, hostWindow alive.
#pragma once

#include "plyhost/window/window_model.h"

namespace plyhost {

CommandResult RunCommandOverWindow(WindowModel& model, int entry, void* hostWindow);

}  // namespace plyhost

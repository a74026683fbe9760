// Pictures of this thread's dialog windows as Windows draws them, in plain C++ types so the
// dialog layer's headers never meet <windows.h>. ArmDialogCapture is called just before a
// modal dialog opens: once the dialog has shown and painted, within its own message loop,
// its window (caption and frame included) is saved as a PNG file and the dialog is closed
// as the system menu's Close would.
#pragma once

#include <string>

namespace window_capture {

// Starts the graphics library the PNG files are written with. REQUIRES: called once,
// before any ArmDialogCapture; the library stays started until the process ends.
// Returns false (with why filled) when it cannot start.
bool Start(std::string& why);

// The next dialog this thread shows is saved into pngPath (in the ANSI code page, as main's
// argv) and closed. Afterwards TakeCaptureError is empty, or says why no picture was
// written.
void ArmDialogCapture(const std::string& pngPath);
std::string TakeCaptureError();

// The screen's rectangle of `window` (an HWND of any process; what lies over it included,
// as a dialog over the host window) saved into pngPath; empty, or why it was not written.
std::string SaveScreenOf(void* window, const std::string& pngPath);

}  // namespace window_capture

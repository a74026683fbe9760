// Starting the program that handles a mail address or a web page, not waited for: the
// system's own way (xdg-email / xdg-open started with posix_spawnp in launch_posix.cpp,
// ShellExecuteW in launch_win32.cpp). ownerHandle is the UI backend's native handle of the
// owner window (UiBackend::WindowHandle, may be null). A failure to start is one line on
// standard error; the command goes on.
#pragma once

#include "minihost/host_faults.h"

namespace minihost {

void StartLaunch(LaunchKind kind, void* ownerHandle, const char* target);

}  // namespace minihost

// Finding and starting the window view. On POSIX it is the Qt library, loaded with
// base::Library: StartWindowLibrary throws PlyhostError with exit status 1 when the library
// is not installed (naming the package that brings it) or cannot be loaded, and returns its
// entry (window_entry.h). The Windows build's view is the Win32 window compiled into the
// program (../window_win32/window_start.cpp): its entry refuses, as kWindowCannotStart,
// where no window can be shown (no display, a window station nobody sees).
#pragma once

#include "plyhost/window/window_entry.h"

namespace plyhost {

inline constexpr const char* kWindowPackage = "plyforge-qt";

PlyhostRunWindowFn StartWindowLibrary();

}  // namespace plyhost

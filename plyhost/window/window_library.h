// Finding and starting the Qt window view library. StartWindowLibrary throws PlyhostError
// with exit status 1 when the library is not installed (naming the package that brings
// it) or cannot be loaded, and returns its entry (window_entry.h). The Windows build has
// no Qt window (window_library_not_built.cpp): exit status 1, "not built".
#pragma once

#include "plyhost/window/window_entry.h"

namespace plyhost {

inline constexpr const char* kWindowPackage = "plyforge-qt";

PlyhostRunWindowFn StartWindowLibrary();

}  // namespace plyhost

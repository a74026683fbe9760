// The C entry point a program reaches a window view library through after loading it at
// run time (libplyhost_window_qt.so for the Qt view), so that the program links no
// toolkit. The entry shows the main window over `model`, opens `scene` when it is not
// null, runs the event loop until the window is closed and returns the exit status. It
// returns kWindowCannotStart with the reason in whyNot (NUL-terminated, cut to
// whyNotSize bytes) when it cannot show a window (no display, the platform fails).
// REQUIRES: the model, argc and argv outlive the call; the library stays loaded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace plyhost {
class WindowModel;
}

inline constexpr const char* kQtWindowLibraryName = "libplyhost_window_qt.so";
inline constexpr const char* kWindowEntryName = "PlyhostRunWindow";
inline constexpr int kWindowCannotStart = -1;

extern "C" {
using PlyhostRunWindowFn = int (*)(plyhost::WindowModel* model, const char* scene, int* argc,
                                   char** argv, char* whyNot, std::size_t whyNotSize);
}

// An entry's reason for kWindowCannotStart, put into the caller's whyNot as the entry says.
inline void TellWhyNot(const std::string& reason, char* whyNot, std::size_t whyNotSize) {
  if (whyNot == nullptr || whyNotSize == 0) return;
  const std::size_t length = std::min(reason.size(), whyNotSize - 1);
  std::memcpy(whyNot, reason.data(), length);
  whyNot[length] = '\0';
}

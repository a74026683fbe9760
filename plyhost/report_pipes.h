// The pipes on which -j workers report to their parent, read and written with the
// system's calls: poll and read, write (report_pipes_posix.cpp); PeekNamedPipe and
// ReadFile, WriteFile (report_pipes_win32.cpp, where an anonymous pipe cannot be waited
// on, so the parent looks at each pipe in turn and sleeps briefly when none has bytes).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace plyhost {

struct PipeBytes {
  size_t pipe = 0;    // which of the pipes asked
  std::string bytes;  // empty: every writer of that pipe is gone
};

// Waits until one of the pipes has bytes or has ended and reads from it. Throws
// PlyhostError (exit status 1) when the system cannot wait.
PipeBytes ReadFromAnyPipe(std::span<const intptr_t> pipes);
// All of bytes onto a pipe's writing end: a descriptor, or a handle's value; false when
// that fails (the parent is gone).
bool WriteToPipe(intptr_t pipe, std::string_view bytes);

}  // namespace plyhost

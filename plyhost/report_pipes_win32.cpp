/*
 * Peeks at each worker pipe in turn, sleeping briefly when all are empty, and writes in bounded
 * parts.
 */
#include <windows.h>

#include <algorithm>

#include "plyhost/cli/commands.h"
#include "plyhost/report_pipes.h"
#include "base/console.h"

namespace plyhost {
namespace {

HANDLE HandleOf(intptr_t pipe) { return reinterpret_cast<HANDLE>(pipe); }

// How long the parent sleeps when no pipe has bytes: short beside a scene's run.
constexpr DWORD kIdleMilliseconds = 5;

}  // namespace

PipeBytes ReadFromAnyPipe(std::span<const intptr_t> pipes) {
  while (true) {
    for (size_t w = 0; w < pipes.size(); ++w) {
      DWORD available = 0;
      if (PeekNamedPipe(HandleOf(pipes[w]), nullptr, 0, nullptr, &available, nullptr) == 0) {
        const DWORD error = GetLastError();
        // A closed pipe is reported as empty bytes at its index. Passed in again, it would report
        // the same end again, ahead of the pipes after it.
        if (error == ERROR_BROKEN_PIPE) return PipeBytes{w, ""};
        throw PlyhostError(kExitFailure, "cannot wait for the workers: " + base::SystemErrorText(error));
      }
      if (available == 0) continue;
      char buffer[1 << 14];
      DWORD got = 0;
      // Asking for no more than is there keeps the read from waiting: of 20000 bytes, 16384 are
      // read now and the rest stay for the next call.
      const DWORD asked = std::min<DWORD>(available, sizeof buffer);
      if (ReadFile(HandleOf(pipes[w]), buffer, asked, &got, nullptr) == 0 || got == 0) {
        return PipeBytes{w, ""};
      }
      return PipeBytes{w, std::string(buffer, got)};
    }
    Sleep(kIdleMilliseconds);
  }
}

bool WriteToPipe(intptr_t pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    // WriteFile counts in a DWORD, so the cap of 1 MiB keeps the cast from cutting off a larger
    // size.
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    if (WriteFile(HandleOf(pipe), bytes.data(), part, &done, nullptr) == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

}  // namespace plyhost

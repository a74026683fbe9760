#include <windows.h>

#include <cwchar>

#include "plyhost/standard_error_terminal.h"

namespace plyhost {

// A console takes the line's escape sequences (erase to the end of the line) only once
// they are switched on; one that refuses them is not redrawn on. A console has no TERM
// of its own; one set to "dumb" says the same as on POSIX.
bool StandardErrorIsTerminal() {
  wchar_t term[8] = {};
  const DWORD length = GetEnvironmentVariableW(L"TERM", term, 8);
  if (length == 4 && std::wcscmp(term, L"dumb") == 0) return false;
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (error == INVALID_HANDLE_VALUE || error == nullptr || GetConsoleMode(error, &mode) == 0) {
    return false;
  }
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

size_t StandardErrorColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info) != 0) {
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    if (width > 1) return static_cast<size_t>(width - 1);
  }
  return 79;
}

}  // namespace plyhost

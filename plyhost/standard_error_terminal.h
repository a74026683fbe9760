// Whether standard error is a terminal the progress line can be redrawn on, and how many
// columns that line may fill without wrapping (standard_error_terminal_posix.cpp: isatty,
// a TERM that is set and not "dumb", and TIOCGWINSZ; standard_error_terminal_win32.cpp: a
// console, its escape sequences switched on, TERM not "dumb", and its window's width). A
// terminal whose TERM says it takes no controls is not redrawn on.
#pragma once

#include <cstddef>

namespace plyhost {

bool StandardErrorIsTerminal();
// One less than the terminal's width (79 when it cannot be told).
size_t StandardErrorColumns();

}  // namespace plyhost

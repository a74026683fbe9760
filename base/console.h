// The console a program writes to, kept by console_posix.cpp and console_win32.cpp.
#pragma once

#include <cstddef>
#include <string>

namespace base {

// Whether standard error is a terminal the progress line can be redrawn on, and how many
// columns that line may fill without wrapping (console_posix.cpp: isatty, a TERM that is
// set and not "dumb", and TIOCGWINSZ; console_win32.cpp: a console, its escape sequences
// switched on, TERM not "dumb", and its window's width). A terminal whose TERM says it
// takes no controls is not redrawn on.
bool StandardErrorIsTerminal();
// One less than the terminal's width (79 when it cannot be told).
size_t StandardErrorColumns();

// Windows only: the system's message for a GetLastError code as UTF-8, without the
// trailing line break FormatMessageW adds ("Access denied." rather than "Access denied.\r\n");
// "error N" when the system has no text for it.
std::string SystemErrorText(unsigned long code);

}  // namespace base

// The console a program writes to and its standard streams, kept by console_posix.cpp and
// console_win32.cpp; and a pseudo-terminal for a test to hand a program as its console.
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

// Called before anything is written: Windows puts standard input, output and error in
// binary mode (a line ends in "\n", never "\r\n") and a console's output code page to
// UTF-8; POSIX opens each of descriptors 0-2 that is closed on /dev/null, so that no file
// the program opens takes its place.
void PrepareStandardStreams();
// The errno value of the write to a standard stream that just failed: errno on POSIX; on
// Windows the system's error told as errno (a pipe nobody reads is EPIPE, a full disk
// ENOSPC), as the C library leaves errno unset for some; EIO when nothing says more.
int StandardStreamError();
// Writes up to size bytes to standard output as they are, past the C and C++ streams
// (POSIX: write, again after EINTR; Windows: WriteFile of at most 1 GiB at a time);
// written gets how many. 0, or the errno value of the failure.
int WriteStandardOutput(const char* data, size_t size, size_t& written);

// A pseudo-terminal `columns` wide and 24 rows high, for a test to give a program as its
// standard error (POSIX: openpty, in the C library since glibc 2.34). Windows has none:
// both ends are -1. ReadPseudoTerminalToEnd closes the side, reads the main end until no
// process holds the side any more, closes it and gives what was written (nothing on
// Windows).
struct PseudoTerminal {
  int main = -1;
  int side = -1;
};
PseudoTerminal OpenPseudoTerminal(unsigned short columns);
std::string ReadPseudoTerminalToEnd(PseudoTerminal& terminal);

}  // namespace base

// The running program's own process, kept by process_posix.cpp and process_win32.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The command line as UTF-8 words (process_posix.cpp, process_win32.cpp):
// POSIX passes main's words on as they are; Windows reads the UTF-16 command line
// (GetCommandLineW, CommandLineToArgvW), so a file name outside the ANSI code page such as
// 日本.json arrives whole. The first word is the program.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// One word of a Windows command line, quoted so that CommandLineToArgvW gives it back
// unchanged (backslashes doubled only before a quote or the closing quote). plyhost.exe
// starts its workers with it, and the tests start plyhost.exe with it.
inline std::wstring QuotedCommandLineWord(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// The running program's executable as the system names it (POSIX: /proc/self/exe's
// target; Windows: GetModuleFileNameW of the program), empty when it cannot be read.
std::filesystem::path ProgramPath();

// How many cores this process may run on: POSIX counts its affinity mask (a run pinned with
// taskset to two cores gets 2), falling back to std::thread::hardware_concurrency when the
// mask cannot be read; Windows gives hardware_concurrency. 0 when nothing is known.
unsigned UsableCores();

// Pipes between a parent and the processes it started, read and written with the system's
// calls: poll and read, write (process_posix.cpp); PeekNamedPipe and ReadFile, WriteFile
// (process_win32.cpp, where an anonymous pipe cannot be waited on, so each pipe is looked
// at in turn, sleeping briefly when none has bytes). A pipe is a descriptor or a handle's
// value.
struct PipeBytes {
  size_t pipe = 0;    // which of the pipes asked
  std::string bytes;  // empty: every writer of that pipe is gone
};
// Waits until one of the pipes has bytes or has ended and reads from it into got. False
// when the system cannot wait; why then has the system's reason (strerror; Windows: the
// message of its error code).
bool ReadFromAnyPipe(std::span<const intptr_t> pipes, PipeBytes& got, std::string& why);
// All of bytes onto a pipe's writing end; false when that fails (the reader is gone).
bool WriteToPipe(intptr_t pipe, std::string_view bytes);

// Starts, not waited for, the desktop's program for a mail address (mail) or a web page:
// POSIX runs `xdg-email ADDRESS` / `xdg-open URL` with posix_spawnp (an argument vector, no
// shell) and gives its process id, for ReapIfEnded; Windows opens `mailto:ADDRESS` or the
// URL with ShellExecuteW, owned by ownerWindow (an HWND, may be null), and gives 0. -1 when
// nothing started; why then is the line that tells it ("cannot start xdg-open: ...",
// "cannot open URL: ShellExecute error N").
intptr_t OpenWithDesktop(bool mail, void* ownerWindow, const char* target, std::string& why);
// Whether a process OpenWithDesktop started has ended, reaping it if so (POSIX: waitpid
// without waiting). The caller keeps the list of those started.
bool ReapIfEnded(intptr_t process);

// Ends the process at once, as SIGKILL does (POSIX: SIGKILL itself; Windows:
// TerminateProcess): no handler, no destructor, no cleanup runs. For the test fault switch
// that leaves a save's temporary file behind (fault_switches.h).
[[noreturn]] void EndAtOnce();

}  // namespace base

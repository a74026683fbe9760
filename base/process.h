// The running program's own process, kept by process_posix.cpp and process_win32.cpp.
#pragma once

#include <filesystem>
#include <string>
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

// Ends the process at once, as SIGKILL does (POSIX: SIGKILL itself; Windows:
// TerminateProcess): no handler, no destructor, no cleanup runs. For the test fault switch
// that leaves a save's temporary file behind (fault_switches.h).
[[noreturn]] void EndAtOnce();

}  // namespace base

// The running program's own process and the processes it starts, kept by process_posix.cpp
// and process_win32.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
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

// The running program started again as a helper of its own (a -j worker), and being one.
// The helper runs this program's own executable (not a search of PATH; POSIX:
// /proc/self/exe, Windows: GetModuleFileNameW) with one word, `name`, in the same folder,
// environment and standard streams, plus one environment entry `entry` naming the channel
// its parent hands it; no word of the command line says it. POSIX: a socket pair, the
// helper's end as descriptor 3 and the entry `PARENT-PID:3`; the helper asks for SIGTERM
// when its parent ends (PR_SET_PDEATHSIG, SIGTERM answered even when it was ignored) and
// checks that the parent is still the one that started it. Windows: two anonymous pipes
// whose inherited handles' values the entry names (`TASK:REPORTS`), each inheritable only
// while its helper is created; the helper started suspended and put in a job object that
// kills it once the parent's one handle to the job closes, i.e. when the parent ends.
// Process, pipes and job are descriptors or handles' values.
struct StartedHelper {
  intptr_t process = -1;  // the process id (a handle on Windows)
  intptr_t send = -1;     // the parent's end the task goes out on
  intptr_t receive = -1;  // the parent's end the helper's reports arrive on (POSIX: = send)
};
// Starts a helper; none when it cannot be started, why then has the system's reason
// (strerror; Windows: SystemErrorText). `job` is the caller's: 0 until the first start
// makes the job (Windows; again after a failed one); POSIX leaves it alone.
std::optional<StartedHelper> StartHelper(const char* name, const char* entry, intptr_t& job,
                                         std::string& why);
// The system's reason for a start that failed as there is no descriptor (handle) left.
std::string NoDescriptorLeftText();
// The task's bytes, then its end (POSIX: shutdown of the socket's sending side, when the
// bytes went out; Windows: the task pipe closed). A helper that ended before it read them
// is seen by its end.
void SendTaskAndEnd(const StartedHelper& helper, std::string_view task);
// Waits for the helper to end, then calls forget(helper.process) at the moment it may no
// longer be signalled or waited for (POSIX: before it is reaped, so that its number is never
// used once reused; Windows: once it has ended), reaps it and closes the receiving end. Its
// exit status, or 128 + the signal that ended it (POSIX); none when it cannot be waited for
// (POSIX then leaves the receiving end open, as before).
std::optional<int> WaitForHelper(const StartedHelper& helper, void (*forget)(intptr_t process));

// In a helper, the channel its parent handed it; in any other process, none. The entry is
// removed from the environment either way, and the channel is not handed on to what the
// helper starts. kParentGone: a helper whose parent ended before it could ask to end with
// it (POSIX); the caller ends at once.
struct ChannelFromParent {
  enum class State { kNone, kTaken, kParentGone };
  State state = State::kNone;
  intptr_t task = -1;     // where the task arrives
  intptr_t reports = -1;  // where the reports go (POSIX: the same descriptor)
};
ChannelFromParent TakeChannelFromParent(const char* entry);
// The task's bytes: all the parent sends before it ends its side; none on a fault. Windows
// closes the task's pipe afterwards; POSIX keeps the one socket open for the reports.
std::optional<std::string> ReadTaskFromParent(const ChannelFromParent& channel);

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

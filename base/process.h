// The running program's own process and the processes it starts, kept by process_posix.cpp
// and process_win32.cpp.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A process a signal ended is told as this plus the signal's number, as a shell tells it.
inline constexpr int kStatusBySignal = 128;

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

// Requests from outside to end the process: POSIX SIGINT, SIGTERM and SIGHUP; Windows
// Ctrl+C, Ctrl+Break and the console closed. CatchTerminationRequests<Answer>() installs
// the program's answer: POSIX ignores SIGPIPE and SIGXFSZ (a write to a closed pipe or past
// the file-size limit fails as a write error) and catches each of the three signals that
// whoever started the program did not leave ignored (nohup, a shell's background job),
// with all three blocked while Answer runs in the handler; afterwards the signal is raised
// again with its default action, which ends the process. Windows runs Answer in the
// console's thread and then lets the system's default handling end the process. Answer must
// be safe in a signal handler (POSIX) and in another thread (Windows). A template, as the
// system calls back a function without context and base keeps no state of its own.
#if defined(_WIN32)
#define BASE_SYSTEM_CALLBACK __stdcall
#else
#define BASE_SYSTEM_CALLBACK
#endif
using AnswerToTermination = void (*)();
// Each called by the system's entry of its own kind (the other never runs).
void AnswerSignal(int signal, AnswerToTermination answer);
int AnswerConsoleEvent(unsigned long event, AnswerToTermination answer);
void InstallTerminationEntries(void (*onSignal)(int),
                               int(BASE_SYSTEM_CALLBACK* onConsoleEvent)(unsigned long));
template <AnswerToTermination Answer>
struct TerminationEntries {
  static void OnSignal(int signal) { AnswerSignal(signal, Answer); }
  static int BASE_SYSTEM_CALLBACK OnConsoleEvent(unsigned long event) {
    return AnswerConsoleEvent(event, Answer);
  }
};
template <AnswerToTermination Answer>
void CatchTerminationRequests() {
  InstallTerminationEntries(&TerminationEntries<Answer>::OnSignal,
                            &TerminationEntries<Answer>::OnConsoleEvent);
}

// Holding the answer off, with the caller's one gate for the process: while a hold lives
// (holds nest), POSIX blocks the three signals and Windows' console thread waits on the
// gate's lock, which the answer takes around its part that holds keep off (EnterAnswer,
// LeaveAnswer; nothing on POSIX, whose handler runs with the signals blocked). A request
// that comes meanwhile is answered when the outermost hold ends; POSIX tells it waiting
// (TerminationSignalPending; Windows: never, its answer is waiting on the lock instead).
struct TerminationGate {
  std::recursive_mutex lock;  // Windows
  std::mutex endedLock;       // Windows: see EndWithThis
  int depth = 0;              // POSIX: the holds alive
  int blockedByHolds = 0;     // POSIX: which of the signals the outermost hold blocked
};
void HoldTermination(TerminationGate& gate);
void ReleaseTermination(TerminationGate& gate);
void EnterAnswer(TerminationGate& gate);
void LeaveAnswer(TerminationGate& gate);
bool TerminationSignalPending();

// The processes to end with this one, as the answer ends them: a slot holds a process id
// (a process handle's value on Windows), 0 when free; the caller owns the slots. POSIX
// sends each SIGTERM, so that they all clean up at once, waits for them up to 10 s, reaping
// those that end and freeing their slots, then kills and reaps what is left. Windows, where
// they share the console and get its event themselves, waits up to 5 s in all for them (a
// job object ends what is left once the parent is gone), under the gate's endedLock, which
// ForgetEndWithThis takes too, so that no handle is closed while it is waited on. A
// process that finds no free slot is left to end by itself.
void EndWithThis(TerminationGate& gate, std::span<std::atomic<intptr_t>> slots, intptr_t process);
void ForgetEndWithThis(TerminationGate& gate, std::span<std::atomic<intptr_t>> slots,
                       intptr_t process);
void EndWithThisProcess(TerminationGate& gate, std::span<std::atomic<intptr_t>> slots);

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

// Another program started with its words, folder, environment and standard streams, and
// waited for; the tests start plyhost so. POSIX: fork and execve, the child's umask,
// RLIMIT_FSIZE and alarm set before the exec (the alarm survives it); Windows:
// CreateProcessW with the words quoted as CommandLineToArgvW reads them, the given streams
// made inheritable, a start that wine now and then fails under load (ERROR_INTERNAL_ERROR)
// tried again up to 5 times.
inline constexpr intptr_t kOwnStream = -2;  // the stream this process has
inline constexpr intptr_t kNoStream = -1;   // none: the descriptor closed (POSIX)
struct ProgramStart {
  std::string program;                   // its path (UTF-8), also its first word
  std::vector<std::string> words;        // the words after it
  std::string folder;                    // where it runs
  std::vector<std::string> environment;  // all of its environment, NAME=value (UTF-8)
  intptr_t input = kOwnStream;           // descriptors (handles) it gets as its streams
  intptr_t output = kOwnStream;
  intptr_t error = kOwnStream;
  int umask = -1;                        // POSIX: its umask; -1: this process's
  long fileSizeLimit = -1;               // POSIX: its RLIMIT_FSIZE in bytes; -1: this process's
  unsigned timeLimitSeconds = 0;         // POSIX: SIGALRM after so long; 0: none
};
struct StartedProgram {
  intptr_t process = -1;  // the process id; a handle on Windows
  int id = -1;            // the process id
};
// None when it cannot be started; why then says why (strerror; Windows: "error N").
std::optional<StartedProgram> StartProgram(const ProgramStart& start, std::string& why);
// Waits for it to end: its exit status, or 128 + the signal that ended it (POSIX). Windows
// ends one still running after timeLimitSeconds (TerminateProcess, 128 + 14, as SIGALRM
// does on POSIX) and closes its handle. None when it cannot be waited for.
std::optional<int> WaitForProgram(const StartedProgram& program, unsigned timeLimitSeconds);
// This process's environment, NAME=value (UTF-8); names compare ignoring case on Windows.
std::vector<std::string> OwnEnvironment();
inline constexpr bool kEnvironmentNamesIgnoreCase = std::filesystem::path::preferred_separator != '/';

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

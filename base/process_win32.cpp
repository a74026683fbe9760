/*
 * Starts child processes on Windows, passes bytes to and from them and waits for them. A helper is
 * this same executable run again, with one pipe for its task and one for its reports, whose handle
 * values travel in an environment entry; TakeChannelFromParent reads them there and
 * ReadTaskFromParent reads until SendTaskAndEnd closes the parent's end. A job object held by the
 * parent ends the helpers when the parent goes. Console events are answered on a thread of their
 * own, so the termination functions use the gate's locks, and the slots hold process handles, not
 * ids.
 */
#include "base/process.h"

#include "base/console.h"
#include "base/files.h"
#include "base/text.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

namespace base {
namespace {

std::string Utf8(const wchar_t* wide) {
  // This call only measures, terminating zero included: "ab" gives 3, empty text 1, a failure 0.
  // The string is made one shorter, and the second call writes its zero where the string keeps its
  // own.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string text(static_cast<size_t>(bytes - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
  return text;
}

HANDLE HandleOf(intptr_t pipe) { return reinterpret_cast<HANDLE>(pipe); }

// How long ReadFromAnyPipe sleeps when no pipe has bytes: short beside a scene's run.
constexpr DWORD kIdleMilliseconds = 5;

// Widens each character by itself, which is right for ASCII names only.
std::wstring WideName(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

// The running program's own file, however long its path; empty when it cannot be read.
std::wstring OwnProgram() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and the answer is the full buffer size, so only a strictly
    // smaller length is a whole path. The buffer grows from 260 to 520 and so on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// A standard stream the helper shares: inheritable, so that its value stays valid there.
HANDLE Shared(DWORD which) {
  const HANDLE stream = GetStdHandle(which);
  // A program without a console may have no standard stream; such a value is passed on as it is.
  if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
    SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return stream;
}

// The job every helper is put in: it kills them once its one handle, the parent's, closes.
// Made at the first start, again after a failed one; never inherited. 0 on a failure,
// whose code is then GetLastError's.
HANDLE HelpersJob(intptr_t& job, DWORD& error) {
  if (job != 0) return reinterpret_cast<HANDLE>(job);
  const HANDLE made = CreateJobObjectW(nullptr, nullptr);
  if (made == nullptr) {
    error = GetLastError();
    return nullptr;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  // On success the handle is deliberately left open: closing it would kill the running helpers.
  // The system closes it when this process ends, however that happens.
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                              sizeof limits) == 0) {
    // Read before CloseHandle, which may replace the last error.
    error = GetLastError();
    CloseHandle(made);
    return nullptr;
  }
  // Stored only once the limit is set, so a failed attempt leaves job at 0 and the next start
  // tries again.
  job = reinterpret_cast<intptr_t>(made);
  return made;
}

std::wstring HandleWord(HANDLE handle) {
  // An inherited handle keeps its value in the helper, and a handle's value fits in 32 bits.
  return std::to_wstring(reinterpret_cast<intptr_t>(handle));
}

// This process's environment without any entry of that name, then the helper's entry.
std::wstring HelperEnvironment(const std::wstring& entry, HANDLE task, HANDLE reports) {
  const std::wstring prefix = entry + L"=";
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  // The block is a run of zero-terminated strings closed by an empty one, so each step skips a
  // text and its zero. A failed call gives null and the loop does not start.
  for (const wchar_t* line = own; line != nullptr && *line != L'\0'; line += wcslen(line) + 1) {
    // Windows ignores case in variable names, so an entry that differs only in case has to go too.
    if (_wcsnicmp(line, prefix.c_str(), prefix.size()) == 0) continue;
    block += line;
    block += L'\0';
  }
  if (own != nullptr) FreeEnvironmentStringsW(own);
  block += prefix + HandleWord(task) + L":" + HandleWord(reports);
  block += L'\0';
  // The second zero is the empty string that ends the block.
  return block + L'\0';
}

// The pipe ends, closed on every way out unless kept.
struct PipeEnds {
  // Null means not owned. Code that closes an end early or hands it on must set it to null, or the
  // destructor closes the handle a second time.
  HANDLE ours = nullptr;
  HANDLE theirs = nullptr;
  ~PipeEnds() {
    if (ours != nullptr) CloseHandle(ours);
    if (theirs != nullptr) CloseHandle(theirs);
  }
};

std::optional<HANDLE> HandleIn(std::wstring_view text) {
  std::string digits;
  for (const wchar_t c : text) {
    // Refused before narrowing, since the cast drops the high byte: the letter U+0131 would turn
    // into 0x31, the digit 1.
    if (c > 0x7F) return std::nullopt;
    digits += static_cast<char>(c);
  }
  const std::optional<uint64_t> value = ParseDigits(digits, 10);
  // The parent's handle values fit in 32 bits, so a larger number cannot be one of them.
  if (!value || *value > 0xFFFFFFFFu) return std::nullopt;
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(*value));
}

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  // argv comes in the process's code page, which cannot hold every character, so the wide command
  // line is split again and turned into UTF-8. argv serves only when that split fails.
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(words[i]));
  // The words and their array are one allocation, released by this single call.
  LocalFree(words);
  return arguments;
}

std::filesystem::path ProgramPath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // As in OwnProgram, a length equal to the buffer's size means the path was cut.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

// An anonymous pipe cannot be waited on for data, so the pipes are peeked at in turn, with a short
// sleep after a round in which none had bytes. Each call starts from the first pipe, so earlier
// ones are served first. Empty bytes in got mean the end, and an ended pipe is reported again if
// it is passed again.
bool ReadFromAnyPipe(std::span<const intptr_t> pipes, PipeBytes& got, std::string& why) {
  while (true) {
    for (size_t w = 0; w < pipes.size(); ++w) {
      DWORD available = 0;
      if (PeekNamedPipe(HandleOf(pipes[w]), nullptr, 0, nullptr, &available, nullptr) == 0) {
        const DWORD error = GetLastError();
        // The writer's end is closed and nothing is left to read: this is the normal end of a
        // pipe, not a failure.
        if (error == ERROR_BROKEN_PIPE) {
          got = PipeBytes{w, ""};
          return true;
        }
        why = SystemErrorText(error);
        return false;
      }
      if (available == 0) continue;
      char buffer[1 << 14];
      DWORD count = 0;
      // Asks for no more than the peek saw, so the read finds its bytes waiting. If 20000 are
      // there, 16384 come now and 3616 with a later call.
      const DWORD asked = std::min<DWORD>(available, sizeof buffer);
      if (ReadFile(HandleOf(pipes[w]), buffer, asked, &count, nullptr) == 0 || count == 0) {
        got = PipeBytes{w, ""};
      } else {
        got = PipeBytes{w, std::string(buffer, count)};
      }
      return true;
    }
    Sleep(kIdleMilliseconds);
  }
}

bool WriteToPipe(intptr_t pipe, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    // WriteFile takes a 32-bit count, so a long text goes in parts of at most 1 MiB: 2.5 MiB needs
    // at least three writes.
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    if (WriteFile(HandleOf(pipe), bytes.data(), part, &done, nullptr) == 0) return false;
    bytes.remove_prefix(done);
  }
  return true;
}

intptr_t OpenWithDesktop(bool mail, void* ownerWindow, const char* target, std::string& why) {
  const std::string text = mail ? std::string("mailto:") + target : std::string(target);
  const std::wstring wide =
      std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
  HINSTANCE result = ShellExecuteW(static_cast<HWND>(ownerWindow), L"open", wide.c_str(),
                                   nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW answers a value above 32 when it started something.
  if (reinterpret_cast<INT_PTR>(result) <= 32) {
    why = "cannot open " + text + ": ShellExecute error " +
          std::to_string(static_cast<long long>(reinterpret_cast<INT_PTR>(result)));
    return -1;
  }
  // There is no process to follow here, so the answer is 0, and ReapIfEnded has nothing to reap
  // and reports it as ended.
  return 0;
}

bool ReapIfEnded(intptr_t) { return true; }

unsigned UsableCores() { return std::thread::hardware_concurrency(); }

}  // namespace base

namespace base {

void EndAtOnce() {
  // Ends the process without running exit functions or destructors; the next line is reached only
  // if this call comes back.
  TerminateProcess(GetCurrentProcess(), 137);
  std::_Exit(137);
}

// Makes the job and both pipes, creates the helper suspended, puts it in the job and only then
// lets it run. On a failure PipeEnds closes the pipe ends made so far, while the job stays for the
// next start.
std::optional<StartedHelper> StartHelper(const char* name, const char* entry, intptr_t& job,
                                         std::string& why) {
  const auto failed = [&why](DWORD error) {
    why = SystemErrorText(error);
    return std::nullopt;
  };
  DWORD error = 0;
  const HANDLE helpersJob = HelpersJob(job, error);
  if (helpersJob == nullptr) return failed(error);
  // All ends start uninheritable; the helper's two are made inheritable only while it is
  // created, so no other helper holds a copy of them and their ends are seen once this
  // helper is gone. (The parent starts helpers from one thread.)
  PipeEnds taskPipe;     // ours writes the task, theirs reads it
  PipeEnds reportPipe;   // theirs writes the outcomes, ours reads them
  if (CreatePipe(&taskPipe.theirs, &taskPipe.ours, nullptr, 0) == 0 ||
      CreatePipe(&reportPipe.ours, &reportPipe.theirs, nullptr, 0) == 0 ||
      SetHandleInformation(taskPipe.theirs, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0 ||
      SetHandleInformation(reportPipe.theirs, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0) {
    // The code is read before the PipeEnds destructors run, whose CloseHandle calls might change
    // it.
    return failed(GetLastError());
  }
  // CreateProcessW may write into the command line, so it needs a string of its own. The name is
  // only the helper's first argument; the file that runs comes from OwnProgram.
  std::wstring commandLine = QuotedCommandLineWord(WideName(name));
  std::wstring environment = HelperEnvironment(WideName(entry), taskPipe.theirs, reportPipe.theirs);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Shared(STD_INPUT_HANDLE);
  startup.hStdOutput = Shared(STD_OUTPUT_HANDLE);
  startup.hStdError = Shared(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const std::wstring program = OwnProgram();
  if (program.empty()) return failed(GetLastError());
  // Suspended until it is in the job, so that no step of it runs outside.
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                     &startup, &process) == 0) {
    return failed(GetLastError());
  }
  if (AssignProcessToJobObject(helpersJob, process.hProcess) == 0) {
    const DWORD assignError = GetLastError();
    // Still suspended, the helper has run none of its code, so it can be ended without cleanup.
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return failed(assignError);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  // The parent must not keep copies of the helper's ends. While it held the writing end of the
  // report pipe, ReadFromAnyPipe would never find that pipe broken.
  CloseHandle(taskPipe.theirs);
  taskPipe.theirs = nullptr;
  CloseHandle(reportPipe.theirs);
  reportPipe.theirs = nullptr;
  const StartedHelper started{reinterpret_cast<intptr_t>(process.hProcess),
                              reinterpret_cast<intptr_t>(taskPipe.ours),
                              reinterpret_cast<intptr_t>(reportPipe.ours)};
  // From here the caller owns the handles: SendTaskAndEnd closes send, WaitForHelper closes the
  // process and receive.
  taskPipe.ours = nullptr;
  reportPipe.ours = nullptr;
  return started;
}

// The same text StartHelper puts in why for this error, so the two can be compared.
std::string NoDescriptorLeftText() { return SystemErrorText(ERROR_TOO_MANY_OPEN_FILES); }

void SendTaskAndEnd(const StartedHelper& helper, std::string_view task) {
  // Closing our end of the task pipe is the task's end.
  WriteToPipe(helper.send, task);
  // Closed whether or not the write succeeded, so send must not be used after this call.
  CloseHandle(HandleOf(helper.send));
}

std::optional<int> WaitForHelper(const StartedHelper& helper, void (*forget)(intptr_t process)) {
  const HANDLE process = HandleOf(helper.process);
  WaitForSingleObject(process, INFINITE);
  // The recorded value is a handle, which stays valid until it is closed. So the process is
  // forgotten after the wait, but has to be before CloseHandle, or a slot could name a closed
  // handle.
  forget(helper.process);
  DWORD status = 0;
  const bool told = GetExitCodeProcess(process, &status) != 0;
  CloseHandle(process);
  CloseHandle(HandleOf(helper.receive));
  if (!told) return std::nullopt;
  return static_cast<int>(status);
}

ChannelFromParent TakeChannelFromParent(const char* entryName) {
  const std::wstring name = WideName(entryName);
  wchar_t value[64];
  const DWORD length = GetEnvironmentVariableW(name.c_str(), value, 64);
  if (length == 0) return {};
  // Removed from the system's environment here and from the C runtime's copy on the next line, so
  // neither a later lookup nor a started program finds it.
  SetEnvironmentVariableW(name.c_str(), nullptr);
  _wputenv_s(name.c_str(), L"");
  // A length of 64 or more is the size needed, with no usable value in the buffer. A proper entry
  // has at most 10 + 1 + 10 = 21 characters.
  if (length >= 64) return {};
  const std::wstring_view entry(value, length);
  const size_t colon = entry.find(L':');
  if (colon == std::wstring_view::npos) return {};
  const std::optional<HANDLE> task = HandleIn(entry.substr(0, colon));
  const std::optional<HANDLE> reports = HandleIn(entry.substr(colon + 1));
  if (!task || !reports) return {};
  // A helper's parent put it in the job before it ran; its handles are pipes.
  BOOL inJob = FALSE;
  // The null job asks whether this process is in any job at all, not in a particular one.
  if (IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) == 0 || inJob == FALSE ||
      GetFileType(*task) != FILE_TYPE_PIPE || GetFileType(*reports) != FILE_TYPE_PIPE) {
    return {};
  }
  // The handles had to be inheritable to get here. Left so, they could pass to programs the helper
  // starts, and a copy of the reports end would keep the parent from seeing it close.
  SetHandleInformation(*task, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(*reports, HANDLE_FLAG_INHERIT, 0);
  return {ChannelFromParent::State::kTaken, reinterpret_cast<intptr_t>(*task),
          reinterpret_cast<intptr_t>(*reports)};
}

std::optional<std::string> ReadTaskFromParent(const ChannelFromParent& channel) {
  const HANDLE pipe = HandleOf(channel.task);
  std::string task;
  char buffer[1 << 14];
  while (true) {
    DWORD got = 0;
    if (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) == 0) {
      // The parent closing its end makes the read fail with this error, which is how a complete
      // task ends. Another error gives nothing rather than a partial task.
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      return std::nullopt;
    }
    if (got == 0) break;
    task.append(buffer, got);
  }
  // The task pipe carries nothing more; the reports pipe is separate and stays open.
  CloseHandle(pipe);
  return task;
}

namespace {

// How long the console handler waits for the processes ended with this one, which got the
// console's event too and remove their temporary files themselves.
constexpr DWORD kEndWaitMilliseconds = 5000;

}  // namespace

// Nothing is answered through signals on this side; AnswerConsoleEvent does that work.
void AnswerSignal(int, AnswerToTermination) {}

int AnswerConsoleEvent(unsigned long event, AnswerToTermination answer) {
  // For these three events answer finishes before the system's handler ends the process; other
  // events go straight on to it.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) answer();
  return FALSE;  // the next handler, the system's, ends the process
}

void InstallTerminationEntries(void (*)(int), int(BASE_SYSTEM_CALLBACK* onConsoleEvent)(unsigned long)) {
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

// The console handler runs on its own thread, so holding this lock does what blocking signals does
// on POSIX: an answer that calls EnterAnswer waits until the hold is released.
void HoldTermination(TerminationGate& gate) { gate.lock.lock(); }

void ReleaseTermination(TerminationGate& gate) { gate.lock.unlock(); }

void EnterAnswer(TerminationGate& gate) { gate.lock.lock(); }

void LeaveAnswer(TerminationGate& gate) { gate.lock.unlock(); }

// An event is handed to its own thread as it comes, so there is no pending state to ask for.
bool TerminationSignalPending() { return false; }

void EndWithThis(TerminationGate& gate, std::span<std::atomic<intptr_t>> slots, intptr_t process) {
  const std::lock_guard<std::mutex> hold(gate.endedLock);
  for (std::atomic<intptr_t>& slot : slots) {
    // A failed exchange overwrites free with the slot's value, so it is set to 0 again for each
    // slot.
    intptr_t free = 0;
    if (slot.compare_exchange_strong(free, process)) return;
  }
}

void ForgetEndWithThis(TerminationGate& gate, std::span<std::atomic<intptr_t>> slots,
                       intptr_t process) {
  const std::lock_guard<std::mutex> hold(gate.endedLock);
  for (std::atomic<intptr_t>& slot : slots) {
    intptr_t held = process;
    if (slot.compare_exchange_strong(held, 0)) return;
  }
}

void EndWithThisProcess(TerminationGate& gate, std::span<std::atomic<intptr_t>> processes) {
  // Held through all the waits, so ForgetEndWithThis cannot return meanwhile and a caller that
  // closes its handle only afterwards does not pull it from under a wait.
  const std::lock_guard<std::mutex> hold(gate.endedLock);
  // One deadline for all processes together: if the first takes 3000 ms, the rest share the
  // remaining 2000. Once it has passed, each wait gets 0 and merely looks. Nothing is killed here;
  // helpers still running go when the job's handle closes.
  const ULONGLONG until = GetTickCount64() + kEndWaitMilliseconds;
  for (std::atomic<intptr_t>& slot : processes) {
    const intptr_t process = slot.load();
    if (process == 0) continue;
    const ULONGLONG now = GetTickCount64();
    WaitForSingleObject(HandleOf(process), now < until ? static_cast<DWORD>(until - now) : 0);
  }
}

namespace {

std::wstring WideText(const std::string& utf8) { return NativePath(utf8).wstring(); }

// A stream the program gets: this process's own, or the given handle made inheritable.
HANDLE StreamFor(intptr_t stream, DWORD own) {
  // This process's own stream is passed on without touching its inherit mark.
  if (stream == kOwnStream) return GetStdHandle(own);
  const HANDLE handle = HandleOf(stream);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return handle;
}

}  // namespace

std::optional<StartedProgram> StartProgram(const ProgramStart& start, std::string& why) {
  // The program is also the first word of its command line, as argv[0] is on POSIX. Each word is
  // quoted by itself, so one with spaces arrives as one argument.
  std::wstring commandLine = QuotedCommandLineWord(WideText(start.program));
  for (const std::string& word : start.words) commandLine += L" " + QuotedCommandLineWord(WideText(word));
  std::wstring environment;
  for (const std::string& entry : start.environment) {
    environment += WideText(entry);
    environment += L'\0';
  }
  // Every entry brought its own zero and this one ends the block. With no entries at all, the
  // string's own terminator supplies the second zero.
  environment += L'\0';

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = StreamFor(start.input, STD_INPUT_HANDLE);
  startup.hStdOutput = StreamFor(start.output, STD_OUTPUT_HANDLE);
  startup.hStdError = StreamFor(start.error, STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  // Under load wine now and then fails a start with ERROR_INTERNAL_ERROR; a retry starts it.
  for (int attempt = 0; attempt < 5 && started == 0; ++attempt) {
    // Five attempts have four pauses between them, so at most 800 ms are spent sleeping.
    if (attempt > 0) Sleep(200);
    started = CreateProcessW(WideText(start.program).c_str(), commandLine.data(), nullptr, nullptr,
                             TRUE, CREATE_UNICODE_ENVIRONMENT, environment.data(),
                             WideText(start.folder).c_str(), &startup, &process);
    // Any other error would not be helped by a retry, so it ends the loop at once.
    if (started == 0 && GetLastError() != ERROR_INTERNAL_ERROR) break;
  }
  if (started == 0) {
    why = "error " + std::to_string(GetLastError());
    return std::nullopt;
  }
  // Only the process handle is kept. It belongs to the StartedProgram until WaitForProgram closes
  // it, so that is to be called once for each program.
  CloseHandle(process.hThread);
  return StartedProgram{reinterpret_cast<intptr_t>(process.hProcess),
                        static_cast<int>(process.dwProcessId)};
}

std::optional<int> WaitForProgram(const StartedProgram& program, unsigned timeLimitSeconds) {
  const HANDLE process = HandleOf(program.process);
  // The limit runs from this call, not from the program's start; StartProgram sets no timer on
  // this side.
  if (WaitForSingleObject(process, static_cast<DWORD>(timeLimitSeconds) * 1000) != WAIT_OBJECT_0) {
    TerminateProcess(process, kStatusBySignal + 14);  // as the POSIX side's SIGALRM
    // TerminateProcess only begins the ending. Without this wait the exit code could still read as
    // that of a running process.
    WaitForSingleObject(process, INFINITE);
  }
  DWORD status = 0;
  const bool told = GetExitCodeProcess(process, &status) != 0;
  CloseHandle(process);
  if (!told) return std::nullopt;
  return static_cast<int>(status);
}

std::vector<std::string> OwnEnvironment() {
  std::vector<std::string> entries;
  wchar_t* own = GetEnvironmentStringsW();
  // A failed call leaves own null and gives an empty list. Otherwise each step passes one entry
  // and its zero until the empty string that closes the block.
  for (const wchar_t* entry = own; own != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
    entries.push_back(Utf8Path(std::filesystem::path(entry)));
  }
  if (own != nullptr) FreeEnvironmentStringsW(own);
  return entries;
}

}  // namespace base

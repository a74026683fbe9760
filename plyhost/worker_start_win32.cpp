#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/text.h"
#include "plyhost/cli/commands.h"
#include "base/files.h"
#include "plyhost/report_pipes.h"
#include "plyhost/signals.h"
#include "base/console.h"
#include "base/process.h"
#include "plyhost/worker_start.h"
#include "plyhost/worker_start_fault.h"

namespace plyhost {
namespace {

constexpr const wchar_t* kEntryName = L"PLYHOST_WORKER";

[[noreturn]] void CannotStart(DWORD error) {
  throw PlyhostError(kExitFailure, "cannot start a worker: " + base::SystemErrorText(error));
}

// The running program's own file, however long its path.
std::wstring OwnProgram() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) CannotStart(GetLastError());
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// A standard stream the worker shares: inheritable, so that its value stays valid there.
HANDLE Shared(DWORD which) {
  const HANDLE stream = GetStdHandle(which);
  if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
    SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  return stream;
}

// The job every worker is put in: it kills them once its one handle, the parent's, closes.
// Made at the first start, again after a failed one; never inherited.
HANDLE WorkersJob() {
  static HANDLE job = nullptr;
  if (job != nullptr) return job;
  const HANDLE made = CreateJobObjectW(nullptr, nullptr);
  if (made == nullptr) CannotStart(GetLastError());
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits,
                              sizeof limits) == 0) {
    const DWORD error = GetLastError();
    CloseHandle(made);
    CannotStart(error);
  }
  job = made;
  return job;
}

std::wstring HandleWord(HANDLE handle) {
  // An inherited handle keeps its value in the worker, and a handle's value fits in 32 bits.
  return std::to_wstring(reinterpret_cast<intptr_t>(handle));
}

// This process's environment without any entry of that name, then the worker's entry.
std::wstring WorkerEnvironment(HANDLE task, HANDLE reports) {
  const std::wstring prefix = std::wstring(kEntryName) + L"=";
  std::wstring block;
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* entry = own; entry != nullptr && *entry != L'\0';
       entry += wcslen(entry) + 1) {
    if (_wcsnicmp(entry, prefix.c_str(), prefix.size()) == 0) continue;
    block += entry;
    block += L'\0';
  }
  if (own != nullptr) FreeEnvironmentStringsW(own);
  block += prefix + HandleWord(task) + L":" + HandleWord(reports);
  block += L'\0';
  return block + L'\0';
}

// The pipe ends, closed on every way out unless kept.
struct PipeEnds {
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
    if (c > 0x7F) return std::nullopt;
    digits += static_cast<char>(c);
  }
  const std::optional<uint64_t> value = base::ParseDigits(digits, 10);
  if (!value || *value > 0xFFFFFFFFu) return std::nullopt;
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(*value));
}

}  // namespace

StartedWorker StartWorker(std::string_view task) {
  if (WorkerStartFails()) CannotStart(ERROR_TOO_MANY_OPEN_FILES);
  const HANDLE job = WorkersJob();
  // All ends start uninheritable; the worker's two are made inheritable only while it is
  // created, so no other worker holds a copy of them and their ends are seen once this
  // worker is gone. (The parent starts workers from one thread.)
  PipeEnds taskPipe;     // ours writes the task, theirs reads it
  PipeEnds reportPipe;   // theirs writes the outcomes, ours reads them
  if (CreatePipe(&taskPipe.theirs, &taskPipe.ours, nullptr, 0) == 0 ||
      CreatePipe(&reportPipe.ours, &reportPipe.theirs, nullptr, 0) == 0 ||
      SetHandleInformation(taskPipe.theirs, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0 ||
      SetHandleInformation(reportPipe.theirs, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0) {
    CannotStart(GetLastError());
  }
  std::wstring commandLine = base::QuotedCommandLineWord(L"plyhost");
  std::wstring environment = WorkerEnvironment(taskPipe.theirs, reportPipe.theirs);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Shared(STD_INPUT_HANDLE);
  startup.hStdOutput = Shared(STD_OUTPUT_HANDLE);
  startup.hStdError = Shared(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const std::wstring program = OwnProgram();
  // Suspended until it is in the job, so that no step of it runs outside.
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr,
                     &startup, &process) == 0) {
    CannotStart(GetLastError());
  }
  if (AssignProcessToJobObject(job, process.hProcess) == 0) {
    const DWORD error = GetLastError();
    TerminateProcess(process.hProcess, kExitFailure);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CannotStart(error);
  }
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  CloseHandle(taskPipe.theirs);
  taskPipe.theirs = nullptr;
  CloseHandle(reportPipe.theirs);
  reportPipe.theirs = nullptr;
  EndOnTermination(reinterpret_cast<intptr_t>(process.hProcess));
  // A worker that ends before it has read the task fails its items when its end is seen;
  // closing our end of the task pipe is the task's end.
  WriteToPipe(reinterpret_cast<intptr_t>(taskPipe.ours), task);
  const HANDLE reports = reportPipe.ours;
  reportPipe.ours = nullptr;
  return StartedWorker{reinterpret_cast<intptr_t>(process.hProcess),
                       reinterpret_cast<intptr_t>(reports)};
}

int WaitForWorker(const StartedWorker& worker) {
  const HANDLE process = reinterpret_cast<HANDLE>(worker.process);
  WaitForSingleObject(process, INFINITE);
  ForgetEndOnTermination(worker.process);
  DWORD status = kExitFailure;
  if (GetExitCodeProcess(process, &status) == 0) status = kExitFailure;
  CloseHandle(process);
  CloseHandle(reinterpret_cast<HANDLE>(worker.reports));
  return static_cast<int>(status);
}

std::optional<WorkerChannel> TakeWorkerChannel() {
  wchar_t value[64];
  const DWORD length = GetEnvironmentVariableW(kEntryName, value, 64);
  if (length == 0) return std::nullopt;
  SetEnvironmentVariableW(kEntryName, nullptr);
  _wputenv_s(kEntryName, L"");
  if (length >= 64) return std::nullopt;
  const std::wstring_view entry(value, length);
  const size_t colon = entry.find(L':');
  if (colon == std::wstring_view::npos) return std::nullopt;
  const std::optional<HANDLE> task = HandleIn(entry.substr(0, colon));
  const std::optional<HANDLE> reports = HandleIn(entry.substr(colon + 1));
  if (!task || !reports) return std::nullopt;
  // A worker's parent put it in the job before it ran; its handles are pipes.
  BOOL inJob = FALSE;
  if (IsProcessInJob(GetCurrentProcess(), nullptr, &inJob) == 0 || inJob == FALSE ||
      GetFileType(*task) != FILE_TYPE_PIPE || GetFileType(*reports) != FILE_TYPE_PIPE) {
    return std::nullopt;
  }
  SetHandleInformation(*task, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(*reports, HANDLE_FLAG_INHERIT, 0);
  return WorkerChannel{reinterpret_cast<intptr_t>(*task), reinterpret_cast<intptr_t>(*reports)};
}

std::optional<std::string> ReadWorkerTask(const WorkerChannel& channel) {
  const HANDLE pipe = reinterpret_cast<HANDLE>(channel.task);
  std::string task;
  char buffer[1 << 14];
  while (true) {
    DWORD got = 0;
    if (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) == 0) {
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      return std::nullopt;
    }
    if (got == 0) break;
    task.append(buffer, got);
  }
  CloseHandle(pipe);
  return task;
}

}  // namespace plyhost

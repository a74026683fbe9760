#include <windows.h>

#include <string>

#include "plyhost/cli/commands.h"
#include "base/files.h"
#include "base/process.h"
#include "base/console.h"
#include "plyhost/worker_start.h"

namespace plyhost {
namespace {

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

}  // namespace

StartedWorker StartWorker(const std::vector<std::string>& extra) {
  // Both ends start uninheritable; only the writing end is made inheritable, and only
  // while this worker is created, so no other worker holds a copy of it and its end is
  // seen once this worker is gone. (The parent starts workers from one thread.)
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (CreatePipe(&reading, &writing, nullptr, 0) == 0) CannotStart(GetLastError());
  if (SetHandleInformation(writing, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT) == 0) {
    const DWORD error = GetLastError();
    CloseHandle(reading);
    CloseHandle(writing);
    CannotStart(error);
  }
  // An inherited handle keeps its value in the worker, and a handle's value fits in 32
  // bits: the worker writes to the number it is told.
  std::vector<std::string> arguments = base::ProgramArguments(0, nullptr);
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  arguments.push_back("--worker-fd");
  arguments.push_back(std::to_string(reinterpret_cast<intptr_t>(writing)));
  std::wstring commandLine;
  for (const std::string& argument : arguments) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += base::QuotedCommandLineWord(base::NativePath(argument).wstring());
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = Shared(STD_INPUT_HANDLE);
  startup.hStdOutput = Shared(STD_OUTPUT_HANDLE);
  startup.hStdError = Shared(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const std::wstring program = OwnProgram();
  const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      0, nullptr, nullptr, &startup, &process);
  const DWORD error = GetLastError();
  CloseHandle(writing);
  if (started == 0) {
    CloseHandle(reading);
    CannotStart(error);
  }
  CloseHandle(process.hThread);
  return StartedWorker{reinterpret_cast<intptr_t>(process.hProcess),
                       reinterpret_cast<intptr_t>(reading)};
}

int WaitForWorker(const StartedWorker& worker) {
  const HANDLE process = reinterpret_cast<HANDLE>(worker.process);
  WaitForSingleObject(process, INFINITE);
  DWORD status = kExitFailure;
  if (GetExitCodeProcess(process, &status) == 0) status = kExitFailure;
  CloseHandle(process);
  CloseHandle(reinterpret_cast<HANDLE>(worker.reports));
  return static_cast<int>(status);
}

}  // namespace plyhost

#include "base/process.h"

#include "base/console.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace base {
namespace {

std::string Utf8(const wchar_t* wide) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string text(static_cast<size_t>(bytes - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
  return text;
}

HANDLE HandleOf(intptr_t pipe) { return reinterpret_cast<HANDLE>(pipe); }

// How long ReadFromAnyPipe sleeps when no pipe has bytes: short beside a scene's run.
constexpr DWORD kIdleMilliseconds = 5;

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

std::filesystem::path ProgramPath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

bool ReadFromAnyPipe(std::span<const intptr_t> pipes, PipeBytes& got, std::string& why) {
  while (true) {
    for (size_t w = 0; w < pipes.size(); ++w) {
      DWORD available = 0;
      if (PeekNamedPipe(HandleOf(pipes[w]), nullptr, 0, nullptr, &available, nullptr) == 0) {
        const DWORD error = GetLastError();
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
  return 0;
}

bool ReapIfEnded(intptr_t) { return true; }

unsigned UsableCores() { return std::thread::hardware_concurrency(); }

}  // namespace base

namespace base {

void EndAtOnce() {
  TerminateProcess(GetCurrentProcess(), 137);
  std::_Exit(137);
}

}  // namespace base

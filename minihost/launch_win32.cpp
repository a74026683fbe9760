// Launches on Windows: ShellExecuteW opens `mailto:ADDRESS` or the URL with the program
// the user chose for it, owned by the owner's window (the main window), so any message
// the shell shows sits over it.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "minihost/launch_start.h"

namespace minihost {

void StartLaunch(LaunchKind kind, void* ownerHandle, const char* target) {
  std::string text = kind == LaunchKind::kMail ? std::string("mailto:") + target : std::string(target);
  std::wstring wide = std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
  HINSTANCE result = ShellExecuteW(static_cast<HWND>(ownerHandle), L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecuteW answers a value above 32 when it started something.
  if (reinterpret_cast<INT_PTR>(result) <= 32) {
    std::fprintf(stderr, "plyhost: cannot open %s: ShellExecute error %lld\n", text.c_str(),
                 static_cast<long long>(reinterpret_cast<INT_PTR>(result)));
  }
}

}  // namespace minihost

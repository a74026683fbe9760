// Renders the Win32 host window into PNG files: plyhost.exe gui SCENE started and driven
// with window messages (tests/window_win32/host_driver.h), its screen area saved with a
// scene open (win32-host-window.png), with the pass-kind dialog over it
// (win32-host-pass-dialog.png) and after a shadow pass (win32-host-changes.png).
// scripts/screenshots-windows runs it under wine on Xvfb.
#include <windows.h>

#include <commctrl.h>

#include <iostream>
#include <string>

#include "host_driver.h"
#include "plyhost/window_win32/host_window_ids.h"
#include "window_capture.h"

namespace {

constexpr const char* kUsage =
    "usage: win32_host_screenshots PLYHOST_EXE SCENE OUT_DIR\n"
    "Writes OUT_DIR/win32-host-window.png, win32-host-pass-dialog.png and\n"
    "win32-host-changes.png: plyhost.exe gui SCENE as the Win32 host window shows it.\n";

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

bool Save(void* window, const std::string& path) {
  const std::string error = window_capture::SaveScreenOf(window, path);
  if (!error.empty()) std::cerr << "win32_host_screenshots: " << path << ": " << error << "\n";
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string out = argv[3];
  std::string why;
  if (!window_capture::Start(why)) {
    std::cerr << "win32_host_screenshots: " << why << "\n";
    return 1;
  }
  std::wstring command = L"\"" + Wide(argv[1]) + L"\" gui --no-launch \"" + Wide(argv[2]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) == 0) {
    std::cerr << "win32_host_screenshots: " << argv[1] << " cannot be started\n";
    return 1;
  }
  bool ok = false;
  void* window = host_driver::WaitForHostWindow(process.dwProcessId);
  if (window == nullptr) {
    std::cerr << "win32_host_screenshots: no host window showed\n";
  } else {
    SetWindowPos(static_cast<HWND>(window), nullptr, 40, 40, 1040, 660, SWP_NOZORDER);
    Sleep(1500);  // the scene opened and drawn
    // The first model chosen in the tree, so that the property list shows its properties.
    HWND tree = GetDlgItem(static_cast<HWND>(window), plyhost::win32_host::kSceneTree);
    const LPARAM root = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    const LPARAM model = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, root);
    if (model != 0) SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, model);
    Sleep(500);
    ok = Save(window, out + "/win32-host-window.png");
    host_driver::Choose(window, plyhost::win32_host::kCommandFirst);
    void* dialog = host_driver::WaitForDialogOwnedBy(window);
    if (dialog == nullptr) {
      std::cerr << "win32_host_screenshots: dialog 2002 did not show\n";
      ok = false;
    } else {
      Sleep(500);
      ok = Save(window, out + "/win32-host-pass-dialog.png") && ok;
      host_driver::Click(dialog, 2002);
      host_driver::Click(dialog, 1);
      host_driver::WaitUntilIdle(window);
      Sleep(800);
      ok = Save(window, out + "/win32-host-changes.png") && ok;
    }
  }
  // The window holds a changed scene, which it would ask about: the program is ended.
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ok ? 0 : 1;
}

/*
 * Finds another process's windows by listing the top-level ones, and drives them with messages and
 * typed keys. The waits share Poll, and the searches pass a Search through EnumWindows, whose
 * callbacks return FALSE to stop at the first match. Most actions are posted and return before
 * they take effect, so a caller alternates them with waits: Choose, WaitForDialogOwnedBy, Click or
 * AnswerFileDialog, then WaitUntilIdle. Text is UTF-8 outside and UTF-16 towards Windows.
 */
#include "host_driver.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "plyhost/window_win32/host_window_ids.h"

namespace host_driver {
namespace {

constexpr DWORD kPollMs = 50;
constexpr int kFileNameEdit = 0x480;   // edt1: the common dialogs' file name field
constexpr int kFileNameCombo = 0x47c;  // cmb13: the same as a combo box

std::wstring Wide(const std::string& text) {
  // The first call only measures and the second fills. The length is passed explicitly, so no
  // terminator is counted, and empty text gives an empty string.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

template <typename Found>
bool Poll(Found found) {
  // With kWaitMs at 20000 this makes 400 checks 50 ms apart, and one more after the last sleep.
  // Time spent inside found() is not counted.
  for (DWORD waited = 0; waited < kWaitMs; waited += kPollMs) {
    if (found()) return true;
    Sleep(kPollMs);
  }
  return found();
}

struct Search {
  DWORD processId = 0;
  HWND owner = nullptr;
  HWND found = nullptr;
};

BOOL CALLBACK FindHost(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->processId || std::wstring(name) != plyhost::win32_host::kWindowClass ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

BOOL CALLBACK FindOwned(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  // Longer class names are cut to 15 characters, which still cannot equal the six of #32770.
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) != L"#32770" || GetWindow(window, GW_OWNER) != search->owner ||
      !IsWindowVisible(window)) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND OwnedDialog(HWND owner) {
  Search search;
  search.owner = owner;
  EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

Handle WaitForHostWindow(unsigned long processId) {
  Search search;
  search.processId = processId;
  Poll([&] {
    EnumWindows(FindHost, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  });
  return search.found;
}

Handle WaitForDialogOwnedBy(Handle owner) {
  HWND found = nullptr;
  Poll([&] {
    found = OwnedDialog(static_cast<HWND>(owner));
    // A dialog is disabled while a modal window of its own is open, so being visible is not enough
    // to take input.
    return found != nullptr && IsWindowEnabled(found);
  });
  if (found == nullptr) return nullptr;
  Sleep(150);  // its controls made and shown
  return found;
}

bool WaitUntilIdle(Handle owner) {
  // A modal dialog disables its owner while it is up. Both conditions also hold before a posted
  // command has begun, so wait for the command's dialog before calling this.
  const bool idle = Poll([&] {
    return IsWindowEnabled(static_cast<HWND>(owner)) && OwnedDialog(static_cast<HWND>(owner)) == nullptr;
  });
  Sleep(150);
  return idle;
}

bool WaitForTitle(Handle window, const std::string& title) {
  return Poll([&] { return Title(window) == title; });
}

void Choose(Handle window, int menuId) {
  // Sending instead of posting would block until the command ended, with the caller unable to
  // answer its dialogs. A zero high word and lParam mark a menu choice.
  PostMessageW(static_cast<HWND>(window), WM_COMMAND, MAKEWPARAM(menuId, 0), 0);
}

void Click(Handle dialog, int controlId) {
  PostMessageW(GetDlgItem(static_cast<HWND>(dialog), controlId), BM_CLICK, 0, 0);
}

void PressEnter(Handle dialog) { PostMessageW(static_cast<HWND>(dialog), WM_COMMAND, IDOK, 0); }

void PressEscape(Handle dialog) { PostMessageW(static_cast<HWND>(dialog), WM_COMMAND, IDCANCEL, 0); }

void TypeKeys(const std::vector<unsigned short>& virtualKeys) {
  for (unsigned short key : virtualKeys) {
    // Both entries carry the same key and the second becomes its release; one SendInput call keeps
    // other input from falling between them.
    INPUT strokes[2] = {};
    for (INPUT& stroke : strokes) {
      stroke.type = INPUT_KEYBOARD;
      stroke.ki.wVk = key;
    }
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
    // Gives the window time to act on this key, such as opening a menu, before the next one
    // arrives.
    Sleep(200);
  }
}

void AnswerFileDialog(Handle dialog, const std::string& path) {
  HWND chooser = static_cast<HWND>(dialog);
  HWND field = GetDlgItem(chooser, kFileNameEdit);
  if (field == nullptr) field = GetDlgItem(chooser, kFileNameCombo);
  std::wstring name = Wide(path);
  std::replace(name.begin(), name.end(), L'/', L'\\');  // the dialogs take '/' for no separator
  // Sent, not posted: the name must be in the field before OK is pressed, and the system copies
  // the text across processes only for a sent message.
  SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  PostMessageW(chooser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(chooser, IDOK)));
}

std::string Title(Handle window) {
  // A title is cut to 511 characters, so WaitForTitle cannot match a longer one.
  wchar_t text[512] = {};
  const int length = GetWindowTextW(static_cast<HWND>(window), text, 512);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), bytes, nullptr, nullptr);
  return utf8;
}

Handle OwnerOf(Handle window) { return GetWindow(static_cast<HWND>(window), GW_OWNER); }

void Close(Handle window) { PostMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0); }

}  // namespace host_driver

#include <windows.h>

#include "base/console.h"
#include "ui/win32/dialog_desktop.h"

namespace native_ui {

std::optional<std::string> WhyNoDialogCanBeShown(bool forPerson) {
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  if (forPerson && station != nullptr &&
      GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) != 0 &&
      (flags.dwFlags & WSF_VISIBLE) == 0) {
    return "this process's window station is not shown (a service's, or no desktop)";
  }
  SetLastError(0);
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (probe == nullptr) {
    const DWORD error = GetLastError();
    return "no window can be made (" +
           (error != 0 ? base::SystemErrorText(error) : std::string("no display")) + ")";
  }
  DestroyWindow(probe);
  return std::nullopt;
}

}  // namespace native_ui

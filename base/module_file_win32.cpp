#include "base/module_file.h"

#include <windows.h>

#include <filesystem>

std::string FileOfModuleAt(const void* address) {
  HMODULE module = nullptr;
  // The module's reference count is left alone: the caller holds no handle afterwards.
  if (address == nullptr ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return {};
  }
  // A long path may not fit MAX_PATH: grow until the whole name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  std::u8string utf8 = std::filesystem::path(name).lexically_normal().u8string();
  return std::string(utf8.begin(), utf8.end());
}

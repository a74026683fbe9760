#include "base/library.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/console.h"
#include "base/files.h"

namespace base {
namespace {

// A relative name would go through Windows' search order, which may pick another file of
// that name (the program's folder, the system folders, PATH); a name without an extension
// ends in a dot, else the loader would look for NAME.dll instead.
std::filesystem::path AbsolutePath(const std::string& path, std::error_code& error) {
  std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  if (!error && !absolute.has_extension()) absolute += L".";
  return absolute;
}

}  // namespace

Library::Library(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = AbsolutePath(path, error);
  if (error) {
    error_ = error.message();
    return;
  }
  // No "cannot find the DLL" message box: the failure is the caller's to tell.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  HMODULE module = LoadLibraryW(absolute.c_str());
  const DWORD failure = GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (module == nullptr) error_ = SystemErrorText(failure);
  handle_ = module;
}

Library::Library(Library&& other) noexcept : handle_(other.handle_), error_(std::move(other.error_)) {
  other.handle_ = nullptr;
}

Library::~Library() { Unload(); }

void* Library::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool Library::Unload() {
  if (handle_ == nullptr) return true;
  const bool closed = FreeLibrary(static_cast<HMODULE>(handle_)) != 0;
  if (!closed) error_ = SystemErrorText(GetLastError());
  handle_ = nullptr;
  return closed;
}

bool Library::IsLoaded(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = AbsolutePath(path, error);
  return !error && GetModuleHandleW(absolute.c_str()) != nullptr;
}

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

}  // namespace base

namespace base {
namespace {

std::string FileNameOfModule(HMODULE module) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return Utf8Path(std::filesystem::path(name));
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

std::vector<std::string> ProgramFiles() {
  std::vector<std::string> files = {FileNameOfModule(nullptr)};
  std::vector<HMODULE> modules(256);
  DWORD needed = 0;
  while (K32EnumProcessModules(GetCurrentProcess(), modules.data(),
                               static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed) != 0 &&
         needed > modules.size() * sizeof(HMODULE)) {
    modules.resize(needed / sizeof(HMODULE));
  }
  modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (const HMODULE module : modules) files.push_back(FileNameOfModule(module));
  return files;
}

}  // namespace base

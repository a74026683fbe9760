#include "base/loaded_library.h"

#include <windows.h>

namespace {

std::string LastError(const char* what) {
  return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

// An absolute path, so the loader's search order never finds another file; a name without
// an extension ends in a dot, else the loader would look for NAME.dll instead.
std::wstring LoaderPath(const std::filesystem::path& path) {
  std::wstring absolute = std::filesystem::absolute(path).wstring();
  if (!path.has_extension()) absolute += L'.';
  return absolute;
}

}  // namespace

LoadedLibrary::LoadedLibrary(const std::filesystem::path& path) {
  handle_ = LoadLibraryW(LoaderPath(path).c_str());
  if (handle_ == nullptr) error_ = LastError("LoadLibraryW");
}

LoadedLibrary::~LoadedLibrary() { Unload(); }

void* LoadedLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool LoadedLibrary::Unload() {
  if (handle_ == nullptr) return true;
  bool closed = FreeLibrary(static_cast<HMODULE>(handle_)) != 0;
  if (!closed) error_ = LastError("FreeLibrary");
  handle_ = nullptr;
  return closed;
}

bool LoadedLibrary::IsLoaded(const std::filesystem::path& path) {
  return GetModuleHandleW(LoaderPath(path).c_str()) != nullptr;
}

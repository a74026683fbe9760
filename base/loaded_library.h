// A shared library (a .so, a Windows DLL) loaded for a test the way a host loads a module:
// by path, its exports looked up by name, unloaded on destruction. The system's loader
// does the work (loaded_library_posix.cpp: dlopen; loaded_library_win32.cpp: LoadLibraryW).
#pragma once

#include <filesystem>
#include <string>

class LoadedLibrary {
 public:
  // Not loaded when the loader refused; Error() then says why.
  explicit LoadedLibrary(const std::filesystem::path& path);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  // The export's address, null when absent.
  void* Symbol(const char* name) const;
  // Unloads now; false (with Error()) when the loader refused.
  bool Unload();

  // Whether the file at path is loaded in this process now.
  static bool IsLoaded(const std::filesystem::path& path);

 private:
  void* handle_ = nullptr;
  std::string error_;
};

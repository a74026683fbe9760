// Libraries loaded as code, the way a host loads a module, by one RAII loader used by
// plyhost (the module, the Qt dialog backend) and the tests; and the file a loaded module
// came from. Kept by library_posix.cpp (dlopen, dladdr) and library_win32.cpp
// (LoadLibraryW, GetModuleHandleExW).
#pragma once

#include <vector>
#include <string>

namespace base {

// A library opened by path as code and looked into by name; unloaded when destroyed unless
// kept. The path is UTF-8 and means that file only, never one found through the system's
// search order: a bare name is the current folder's file (POSIX), and Windows is given the
// absolute path (ending in a dot when the name has no extension, so that ".dll" is not
// added), with no message box for a missing DLL.
class Library {
 public:
  // Not loaded when the loader refused; Error() then says why (the system's reason).
  explicit Library(const std::string& path);
  Library(Library&& other) noexcept;
  Library& operator=(Library&&) = delete;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library();

  bool Loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  // The export's address, null when absent or not loaded.
  void* Symbol(const char* name) const;
  // Unloads now; false (with Error()) when the loader refused.
  bool Unload();
  // Leaves the library loaded for the rest of the process (Qt does not expect to be
  // unloaded while the process runs).
  void Keep() { handle_ = nullptr; }

  // Whether the file at path is loaded in this process now.
  static bool IsLoaded(const std::string& path);

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The full path (UTF-8) of the shared object, DLL or program that holds address; empty when
// the address belongs to no loaded file.
std::string FileOfModuleAt(const void* address);

// The files the running program is made of: its executable first, then every library
// loaded into it, as paths (UTF-8) the system names them by (library_posix.cpp:
// /proc/self/exe and dl_iterate_phdr; library_win32.cpp: the process's modules).
// Names that lead to no file (the vDSO) may be among them.
std::vector<std::string> ProgramFiles();

}  // namespace base

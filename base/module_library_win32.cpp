#include <windows.h>

#include <filesystem>
#include <system_error>

#include "base/module_library.h"
#include "base/native_path.h"
#include "base/system_error_text.h"

namespace plyhost {

void* OpenModuleLibrary(const std::string& path, std::string& why) {
  // A relative name would go through Windows' search order, which may pick another file
  // of that name (the program's folder, the system folders, PATH).
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  if (error) {
    why = error.message();
    return nullptr;
  }
  // No "cannot find the DLL" message box: the failure is this program's line on stderr.
  DWORD previousMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  HMODULE module = LoadLibraryW(absolute.c_str());
  const DWORD failure = GetLastError();
  SetThreadErrorMode(previousMode, nullptr);
  if (module == nullptr) why = SystemErrorText(failure);
  return module;
}

void* ModuleExport(void* handle, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void CloseModuleLibrary(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace plyhost

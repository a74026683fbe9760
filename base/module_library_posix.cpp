#include <dlfcn.h>

#include "base/module_library.h"

namespace plyhost {

void* OpenModuleLibrary(const std::string& path, std::string& why) {
  // dlopen searches the library path for a bare file name; the user means this folder.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    why = reason != nullptr ? reason : "unknown error";
  }
  return handle;
}

void* ModuleExport(void* handle, const char* name) { return dlsym(handle, name); }

void CloseModuleLibrary(void* handle) { dlclose(handle); }

}  // namespace plyhost

// Opening the module file as the system loads code: dlopen on POSIX, LoadLibraryW on
// Windows (module_library_posix.cpp, module_library_win32.cpp). A path is opened as that
// file only, never found through the system's search order: a bare name means the current
// folder, and Windows gets an absolute path.
#pragma once

#include <string>

namespace plyhost {

// The library's handle, or null with `why` set to the system's reason.
void* OpenModuleLibrary(const std::string& path, std::string& why);
// The address of an exported name, or null.
void* ModuleExport(void* handle, const char* name);
void CloseModuleLibrary(void* handle);

}  // namespace plyhost

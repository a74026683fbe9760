/*
 * Finds the Qt window library, opens it with dlopen and returns its entry function, or throws a
 * PlyhostError that says what went wrong and which package to install.
 */
#include <dlfcn.h>

#include <string>

#include "plyhost/cli/commands.h"
#include "plyhost/install_places.h"
#include "plyhost/window/window_library.h"

namespace plyhost {

PlyhostRunWindowFn StartWindowLibrary() {
  std::string tried;
  const std::string library = FindInstalledFile(kQtWindowLibraryName, tried);
  if (library.empty()) {
    throw PlyhostError(kExitFailure, std::string("gui: the Qt window is not installed (looked for ") +
                                         tried + "); install the package " + kWindowPackage);
  }
  // Never closed: Qt does not expect to be unloaded while the process runs.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Read right after the failed dlopen, since a later dl call may replace the text.
  const char* why = handle == nullptr ? dlerror() : nullptr;
  // Skipped for a null handle, which glibc's dlsym would take as a request to search the whole
  // program.
  void* entry = handle != nullptr ? dlsym(handle, kWindowEntryName) : nullptr;
  if (entry == nullptr) {
    throw PlyhostError(kExitFailure,
                       "gui: cannot load the Qt window " + library + ": " +
                           (why != nullptr ? why : std::string("it lacks ") + kWindowEntryName) +
                           "; reinstall the package " + kWindowPackage);
  }
  return reinterpret_cast<PlyhostRunWindowFn>(entry);
}

}  // namespace plyhost

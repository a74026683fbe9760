/*
 * Finds the installed Qt window library, loads it and returns its entry function; each failure
 * becomes a PlyhostError that names the package to install.
 */
#include "plyhost/window/window_library.h"

#include <string>

#include "base/library.h"
#include "plyhost/cli/commands.h"
#include "plyhost/install_places.h"

namespace plyhost {

PlyhostRunWindowFn StartWindowLibrary() {
  std::string tried;
  const std::string library = FindInstalledFile(kQtWindowLibraryName, tried);
  if (library.empty()) {
    throw PlyhostError(kExitFailure, std::string("gui: the Qt window is not installed (looked for ") +
                                         tried + "); install the package " + kWindowPackage);
  }
  base::Library loaded(library);
  void* entry = loaded.Symbol(kWindowEntryName);
  // One check covers a library that did not load and one without the entry; Loaded() picks the
  // reason shown. The returned pointer leads into the library, so it is of use only while that
  // stays loaded.
  if (entry == nullptr) {
    throw PlyhostError(kExitFailure,
                       "gui: cannot load the Qt window " + library + ": " +
                           (!loaded.Loaded() ? loaded.Error()
                                             : std::string("it lacks ") + kWindowEntryName) +
                           "; reinstall the package " + kWindowPackage);
  }
  // Never unloaded: Qt does not expect to be unloaded while the process runs.
  loaded.Keep();
  return reinterpret_cast<PlyhostRunWindowFn>(entry);
}

}  // namespace plyhost

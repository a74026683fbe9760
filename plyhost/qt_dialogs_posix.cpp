/*
 * Loads the Qt dialog backend from its own shared library at run time and returns it as a
 * UiBackend the caller owns. A library that is not found or cannot be loaded gives kExitFailure,
 * while a backend that declines to start gives kExitBadInput with its own reason.
 */
#include "plyhost/qt_dialogs.h"

#include <dlfcn.h>

#include <array>
#include <string>

#include "plyhost/commands.h"
#include "plyhost/install_places.h"
#include "scenefile/scene_file.h"
#include "platform/qt/backend_entry.h"

namespace plyhost {

std::unique_ptr<UiBackend> StartQtDialogs() {
  std::string tried;
  const std::string library = FindInstalledFile(kQtBackendLibraryName, tried);
  if (library.empty()) {
    throw PlyhostError(kExitFailure, std::string("--ui qt: the Qt dialog backend is not installed "
                                                 "(looked for ") +
                                         tried + "); install the package " + kQtBackendPackage);
  }
  // Never closed: Qt does not expect to be unloaded while the process runs.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Stays null when the library opened but the entry is missing, which selects the "it lacks"
  // wording below.
  const char* why = handle == nullptr ? dlerror() : nullptr;
  void* entry = handle != nullptr ? dlsym(handle, kQtBackendEntryName) : nullptr;
  if (entry == nullptr) {
    throw PlyhostError(kExitFailure,
                       "--ui qt: cannot load the Qt dialog backend " + minihost::FileLabel(library) + ": " +
                           (why != nullptr ? why : std::string("it lacks ") + kQtBackendEntryName) +
                           "; reinstall the package " + kQtBackendPackage);
  }
  // Static because Qt keeps referring to argc and argv for as long as its application object
  // lives.
  static int argc = 1;
  static char name[] = "plyhost";
  static char* argv[] = {name, nullptr};
  // Zero-filled, so it reads as an empty text if the backend writes no reason.
  std::array<char, 512> whyNot{};
  UiBackend* backend = reinterpret_cast<PlyuiQtMakeBackendFn>(entry)(&argc, argv, whyNot.data(),
                                                                     whyNot.size());
  if (backend == nullptr) throw PlyhostError(kExitBadInput, std::string("--ui qt: ") + whyNot.data());
  return std::unique_ptr<UiBackend>(backend);
}

}  // namespace plyhost

/*
 * Finds the Qt backend library among the installed places, loads it and asks its entry function
 * for a backend. The steps fail separately, so the error tells a library that was not found from
 * one that cannot be used and from a backend that declined to start.
 */
#include "plyhost/dialogs/qt_dialogs.h"

#include <array>
#include <string>

#include "base/library.h"
#include "plyhost/cli/commands.h"
#include "plyhost/install_places.h"
#include "scenefile/scene_file.h"
#include "ui/qt/backend_entry.h"

namespace plyhost {

bool QtDialogsInstalled() {
  std::string tried;
  return !FindInstalledFile(kQtBackendLibraryName, tried).empty();
}

std::unique_ptr<UiBackend> StartQtDialogs() {
  std::string tried;
  const std::string library = FindInstalledFile(kQtBackendLibraryName, tried);
  if (library.empty()) {
    throw PlyhostError(kExitFailure, std::string("--ui qt: the Qt dialog backend is not installed "
                                                 "(looked for ") +
                                         tried + "); install the package " + kQtBackendPackage);
  }
  base::Library backendLibrary(library);
  void* entry = backendLibrary.Symbol(kQtBackendEntryName);
  // A null symbol covers two cases, a library that did not load and one without the entry point;
  // Loaded() picks the message.
  if (entry == nullptr) {
    throw PlyhostError(kExitFailure,
                       "--ui qt: cannot load the Qt dialog backend " + scenefile::FileLabel(library) + ": " +
                           (!backendLibrary.Loaded() ? backendLibrary.Error()
                                                     : std::string("it lacks ") + kQtBackendEntryName) +
                           "; reinstall the package " + kQtBackendPackage);
  }
  // Never unloaded: Qt does not expect to be unloaded while the process runs.
  backendLibrary.Keep();
  // QApplication holds on to argc and argv for as long as it lives, so these are static rather
  // than locals of this call.
  static int argc = 1;
  static char name[] = "plyhost";
  static char* argv[] = {name, nullptr};
  // Zero-filled, so it reads as an empty reason if the backend writes none.
  std::array<char, 512> whyNot{};
  UiBackend* backend = reinterpret_cast<PlyuiQtMakeBackendFn>(entry)(&argc, argv, whyNot.data(),
                                                                     whyNot.size());
  if (backend == nullptr) throw PlyhostError(kExitBadInput, std::string("--ui qt: ") + whyNot.data());
  // The caller owns the backend from here on.
  return std::unique_ptr<UiBackend>(backend);
}

}  // namespace plyhost

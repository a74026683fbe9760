/*
 * Stands in for the Qt dialogs in a build without them: none are reported installed, and starting
 * them always throws.
 */
#include "plyhost/cli/commands.h"
#include "plyhost/dialogs/qt_dialogs.h"

namespace plyhost {

bool QtDialogsInstalled() { return false; }

std::unique_ptr<UiBackend> StartQtDialogs() {
  throw PlyhostError(kExitFailure,
                     "--ui qt: the Qt dialogs are not built into plyhost.exe; use --ui win32");
}

}  // namespace plyhost

/*
 * Stands in for the loader in a build without the Qt window: StartWindowLibrary always throws.
 */
#include "plyhost/cli/commands.h"
#include "plyhost/window/window_library.h"

namespace plyhost {

PlyhostRunWindowFn StartWindowLibrary() {
  throw PlyhostError(kExitFailure, "gui: not built (the Windows build has no Qt window)");
}

}  // namespace plyhost

// The dialogs for a person (`--ui qt`): the Qt dialog backend, loaded (base/library.h) only
// when asked for, so the headless program needs no Qt. StartQtDialogs throws PlyhostError
// with exit status 1 when the backend library is not installed (naming the package that
// brings it) or cannot be loaded, and exit status 2 when there is no display. The Windows
// build has no Qt dialogs (qt_dialogs_not_built.cpp): exit status 1, "not built".
#pragma once

#include <memory>

#include "ui/ui_backend.h"

namespace plyhost {

inline constexpr const char* kQtBackendPackage = "plyforge-qt";

std::unique_ptr<UiBackend> StartQtDialogs();

// Whether --ui qt would find the backend library (looked for, not loaded); false in the
// Windows build.
bool QtDialogsInstalled();

}  // namespace plyhost

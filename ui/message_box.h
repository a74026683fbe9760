// The platform's message box: shown modally by the UI backend over the open dialogs.
// Returns IDOK once dismissed (also when no backend is set, or the backend aborted).
#pragma once

#include <string_view>

#include "ui/api.h"
#include "ui/win_types.h"

PLYUI_API int AfxMessageBox(std::string_view text, unsigned type = MB_OK);

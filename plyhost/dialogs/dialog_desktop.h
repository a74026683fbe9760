// Windows only (dialog_desktop_win32.cpp): whether this process can show a dialog at all,
// asked before `--ui win32` reads anything. A window must be creatable (under wine without
// a display none is); for a person the window station must also be one that is shown (a
// service's is not, so its dialogs would wait for nobody). Kept apart from the dialog
// layer's headers, which <windows.h> clashes with.
#pragma once

#include <optional>
#include <string>

namespace plyhost {

// Why no dialog can be shown, or nothing when one can.
std::optional<std::string> WhyNoDialogCanBeShown(bool forPerson);

}  // namespace plyhost

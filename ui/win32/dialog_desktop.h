// Whether this process can show a dialog at all (native_desktop.cpp), asked before the
// Win32 dialogs or the host window are used. A window must be creatable (under wine without
// a display none is); for a person the window station must also be one that is shown (a
// service's is not, so its dialogs would wait for nobody). Kept apart from the dialog
// layer's headers, which <windows.h> clashes with.
#pragma once

#include <optional>
#include <string>

namespace native_ui {

// Why no dialog can be shown, or nothing when one can.
std::optional<std::string> WhyNoDialogCanBeShown(bool forPerson);

}  // namespace native_ui

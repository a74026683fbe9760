// The dialogs the README's pictures show, for every backend's screenshot program: pass
// kind (from the module's resources and from a language module), user shading with every
// switch on and the list filled, About. The dialogs are stand-ins that give the layer the
// state the module's own dialogs would have. REQUIRES: a UI backend is set.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/dialog.h"
#include "ui/resource_set.h"

namespace test_support {

// The screenshot programs' arguments, OUT_DIR and LANGUAGE_FILE: the exit status when the
// call is --help or -h (0, `usage` on standard output) or not two arguments (2, `usage` on
// standard error); none when the program goes on.
std::optional<int> ScreenshotUsageExit(int argc, char** argv, const char* usage);

// The language module at path, parsed; throws std::runtime_error ("PATH: cannot be read")
// or ResourceError.
ResourceSet ReadLanguageModule(const std::string& path);

// Calls show with each dialog, not yet open, and its picture's name without the backend's
// prefix: "2002", "2003", "2023" from module, then "2002-de" from language over module.
// show opens the dialog (DoModal) and saves its picture.
void ForEachScreenshotDialog(const ResourceSet& module, const ResourceSet& language,
                             const std::function<void(CDialog& dialog, const std::string& name)>& show);

}  // namespace test_support

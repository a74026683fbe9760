// Renders the module's dialogs as the Win32 backend shows them into PNG files: the dialogs
// of ForEachScreenshotDialog (pass kind, also from a language module; user shading with
// every switch on and the list filled; About), each shown as a real Win32 dialog and
// saved once it has painted. scripts/screenshots-windows runs it under wine on Xvfb.
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/dialog.h"
#include "ui/resource_set.h"
#include "ui/ui_backend.h"
#include "ui/win32/win32_backend.h"
#include "resources/module_resources.h"
#include "tests/support/screenshot_dialogs.h"
#include "window_capture.h"

namespace {

constexpr const char* kUsage =
    "usage: win32_dialog_screenshots OUT_DIR LANGUAGE_FILE\n"
    "Writes OUT_DIR/win32-2002.png, win32-2002-de.png (dialog 2002 from LANGUAGE_FILE),\n"
    "win32-2003.png and win32-2023.png: the module's dialogs as the Win32 backend shows them.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> exit = test_support::ScreenshotUsageExit(argc, argv, kUsage)) return *exit;
  const std::string out = argv[1];
  if (!std::filesystem::is_directory(out)) {
    std::cerr << "win32_dialog_screenshots: " << out << ": no such folder\n";
    return 2;
  }
  try {
    const ResourceSet module = ResourceSet::Parse(ModuleResourceText());
    const ResourceSet language = test_support::ReadLanguageModule(argv[2]);
    std::string why;
    if (!window_capture::Start(why)) {
      std::cerr << "win32_dialog_screenshots: " << why << "\n";
      return 1;
    }
    Win32Backend backend;
    SetUiBackend(&backend);
    bool failed = false;
    test_support::ForEachScreenshotDialog(module, language, [&](CDialog& dialog, const std::string& name) {
      const std::string file = out + "/win32-" + name + ".png";
      window_capture::ArmDialogCapture(file);
      dialog.DoModal();
      if (std::string error = window_capture::TakeCaptureError(); !error.empty()) {
        std::cerr << "win32_dialog_screenshots: " << file << ": " << error << "\n";
        failed = true;
      }
    });
    SetUiBackend(nullptr);
    return failed ? 1 : 0;
  } catch (const ResourceError& error) {
    std::cerr << "win32_dialog_screenshots: " << argv[2] << ": " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "win32_dialog_screenshots: " << error.what() << "\n";
    return 2;
  }
}

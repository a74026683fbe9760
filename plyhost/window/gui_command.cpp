/*
 * Adds the `gui` subcommand and runs the host window behind it. Parsing only fills GuiOptions and
 * stores a call to RunGui in the caller's CommandRun. RunGui then checks the names, starts the
 * window library, builds the model and hands it over; the window's status becomes the command's.
 */
#include "plyhost/window/gui_command.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "minihost/host_faults.h"
#include "plyhost/window/document_model.h"
#include "plyhost/window/recent_files.h"
#include "plyhost/cli/utf8_names.h"
#include "plyhost/window/window_library.h"

namespace plyhost {
namespace {

struct GuiOptions {
  std::optional<std::string> scene;
  std::optional<std::string> module;
  bool noLaunch = false;
};

int RunGui(const GuiOptions& options) {
  // The window shows names as UTF-8 text, as run's lines do.
  RequireUtf8Names({options.scene, options.module});
  const PlyhostRunWindowFn runWindow = StartWindowLibrary();
  if (options.noLaunch) minihost::SetLaunchPrintOnly(true);
  DocumentModel model(options.module, RecentFilesPath());
  // Static, because a toolkit such as Qt keeps referring to argc and argv after it is given them.
  // The list ends in null, as main's does.
  static int argc = 1;
  static char name[] = "plyhost";
  static char* argv[] = {name, nullptr};
  // Zeroed, so the message below is still a terminated string if the library writes no reason.
  std::array<char, 512> whyNot{};
  const int status = runWindow(&model, options.scene ? options.scene->c_str() : nullptr, &argc,
                               argv, whyNot.data(), whyNot.size());
  if (status == kWindowCannotStart) throw PlyhostError(kExitBadInput, std::string("gui: ") + whyNot.data());
  return status;
}

}  // namespace

void AddGuiCommand(CLI::App& app, CommandRun& run) {
  CLI::App* gui = app.add_subcommand("gui", "Open the host window: a scene, the Plug-ins menu, undo");
  // Shared by the callbacks, which run after this function has returned. `run` is captured by
  // reference, so it must outlive the parsing.
  auto options = std::make_shared<GuiOptions>();
  gui->add_option_function<std::string>(
         "SCENE", [options](const std::string& scene) { options->scene = scene; },
         "The scene file to open")
      ->type_name("FILE");
  gui->add_option_function<std::string>(
         "--module", [options](const std::string& path) { options->module = path; },
         "The module file to load (default: plyforge.hxt beside plyhost, then in "
         "../lib/plyforge/ relative to it, then in the install location)")
      ->type_name("PATH");
  gui->add_flag("--no-launch", options->noLaunch,
                "Print mail and browser launches instead of starting programs");
  gui->callback([&run, options] { run = [options] { return RunGui(*options); }; });
}

}  // namespace plyhost

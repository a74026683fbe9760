/*
 * Lists a plug-in module's menu by asking for entry after entry until the module stops answering
 * 1, and prints the index and text of each. Parsing the command line only stores the call in run;
 * the module is loaded when that call is made.
 */
#include "plyhost/cli/menu.h"

#include <iostream>
#include <memory>

#include "plyhost/cli/commands.h"
#include "plyhost/module/module.h"
#include "plyhost/standard_streams.h"
#include "plyhost/cli/utf8_names.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

// A module that claims more entries than this is taken to claim them without end.
constexpr int kMaxMenuEntries = 4096;

}  // namespace

void AddMenuCommand(CLI::App& app, CommandRun& run) {
  CLI::App* menu = app.add_subcommand("menu", "List the module's menu commands");
  // Shared because the option's callback and the stored call both use the path after this function
  // has returned.
  auto module = std::make_shared<std::optional<std::string>>();
  menu->add_option_function<std::string>(
          "--module", [module](const std::string& path) { *module = path; },
          "The module file to load (default: plyforge.hxt beside plyhost, then in "
          "../lib/plyforge/ relative to it, then in the install location)")
      ->type_name("PATH");
  menu->callback([&run, module] { run = [module] { return ListMenu(*module); }; });
}

int ListMenu(const std::optional<std::string>& modulePath) {
  RequireUtf8Names({modulePath});
  const std::unique_ptr<PlugInModule> module = LoadPlugInModule(FindPlugInModule(modulePath));
  for (int entry = 0;; ++entry) {
    int entryValue = 0;
    if (module->LoadCommandEntry(entry, &entryValue) != 1) break;
    // Tested after the module has answered, so a menu of exactly 4096 entries (0 to 4095) is
    // listed in full, and an answer of 1 for entry 4096 ends the command with an error.
    if (entry == kMaxMenuEntries) {
      throw PlyhostError(kExitFailure, "the module " + scenefile::FileLabel(module->Path()) + " answers more than " +
                                           std::to_string(kMaxMenuEntries) + " menu entries");
    }
    String text;
    int fourth = 0;
    int fifth = 0;
    module->OnAddCommandMenu(entry, &text, &fourth, &fifth);
    std::cout << entry << '\t' << (text.IsNull() ? "" : text.Get()) << '\n';
  }
  FlushStandardOutput();
  return kExitDone;
}

}  // namespace plyhost

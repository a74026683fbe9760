/*
 * Finds the module file, loads it and turns its three exports into a PlugInModule ready to be
 * called. A path from FindPlugInModule goes to LoadPlugInModule, which checks the kind of file,
 * loads the library, resolves the symbols and then hands the library over to the new object. Each
 * step that fails throws PlyhostError, so a caller gets a complete module or none.
 */
#include "plyhost/module/module.h"

#include "plyhost/cli/commands.h"
#include "plyhost/install_places.h"
#include "base/files.h"
#include "base/library.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr const char* kModuleFileName = "plyforge.hxt";

}  // namespace

PlugInModule::PlugInModule(base::Library library, std::string path, HxtLoadCommandEntryFunction loadCommandEntry,
                           HxtOnAddCommandMenuFunction onAddCommandMenu, HxtOnCommandFunction onCommand)
    : library_(std::move(library)),
      path_(std::move(path)),
      loadCommandEntry_(loadCommandEntry),
      onAddCommandMenu_(onAddCommandMenu),
      onCommand_(onCommand) {}

std::string FindPlugInModule(const std::optional<std::string>& requested) {
  // A requested path is returned as it stands, without a look at the disk; a bad one shows up in
  // LoadPlugInModule.
  if (requested) return *requested;
  std::string tried;
  std::string found = FindInstalledFile(kModuleFileName, tried);
  if (found.empty()) {
    throw PlyhostError(kExitFailure,
                       "no module found (looked for " + tried + "); name one with --module");
  }
  return found;
}

std::unique_ptr<PlugInModule> LoadPlugInModule(const std::string& path) {
  // The system's loader opens a FIFO and waits for a writer for ever: the path is opened
  // without waiting and refused when it is no regular file, as a language module is.
  if (base::FileReader(path, base::FileKinds::kRegularOnly).error() == base::FileReader::kNotRegularFile) {
    throw PlyhostError(kExitFailure, "cannot load the module " + scenefile::FileLabel(path) + ": " +
                                         base::FileErrorText(base::FileReader::kNotRegularFile));
  }
  // Only the not-a-regular-file error stops the load above. Other open errors, such as a missing
  // file, come through to here, and the loader's own text reports them.
  base::Library library(path);
  if (!library.Loaded()) {
    throw PlyhostError(kExitFailure, "cannot load the module " + scenefile::FileLabel(path) + ": " +
                                         scenefile::FileLabel(library.Error()));
  }
  void* loadCommandEntry = library.Symbol(kLoadCommandEntryName);
  void* onAddCommandMenu = library.Symbol(kOnAddCommandMenuName);
  void* onCommand = library.Symbol(kOnCommandName);
  std::string missing;
  for (const auto& [address, name] :
       {std::pair{loadCommandEntry, kLoadCommandEntryName},
        std::pair{onAddCommandMenu, kOnAddCommandMenuName}, std::pair{onCommand, kOnCommandName}}) {
    // All missing names are collected before throwing, so one message lists them all. A comma
    // appears from the second name on, and the message below uses it to choose "exports" over
    // "export".
    if (address == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    throw PlyhostError(kExitFailure, "the module " + scenefile::FileLabel(path) + " lacks the export" +
                                         (missing.find(',') != std::string::npos ? "s " : " ") +
                                         missing);
  }
  // The function pointers lead into the library's code, so the library moves into the same object
  // and lives as long as they do.
  return std::make_unique<PlugInModule>(std::move(library), path,
                                        reinterpret_cast<HxtLoadCommandEntryFunction>(loadCommandEntry),
                                        reinterpret_cast<HxtOnAddCommandMenuFunction>(onAddCommandMenu),
                                        reinterpret_cast<HxtOnCommandFunction>(onCommand));
}

}  // namespace plyhost

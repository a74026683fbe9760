/*
 * Finds the module file, opens it as a library and wraps the handle and its three entry points in
 * a PlugInModule. Loading checks the file kind, then the opening, then the exports, and each of
 * these failures throws a PlyhostError. The finished object owns the handle and closes the library
 * when destroyed, so the entry points must not be called after that.
 */
#include "plyhost/module.h"

#include "platform/file_reader.h"
#include "plyhost/commands.h"
#include "plyhost/install_places.h"
#include "plyhost/module_library.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr const char* kModuleFileName = "plyforge.hxt";

}  // namespace

PlugInModule::PlugInModule(void* handle, std::string path, LoadCommandEntryFn loadCommandEntry,
                           OnAddCommandMenuFn onAddCommandMenu, OnCommandFn onCommand)
    : handle_(handle),
      path_(std::move(path)),
      loadCommandEntry_(loadCommandEntry),
      onAddCommandMenu_(onAddCommandMenu),
      onCommand_(onCommand) {}

PlugInModule::~PlugInModule() { CloseModuleLibrary(handle_); }

std::string FindPlugInModule(const std::optional<std::string>& requested) {
  // A requested path is returned unchecked; a wrong one shows up only when it is loaded.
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
  if (FileReader(path, FileKinds::kRegularOnly).error() == FileReader::kNotRegularFile) {
    throw PlyhostError(kExitFailure, "cannot load the module " + minihost::FileLabel(path) + ": " +
                                         FileErrorText(FileReader::kNotRegularFile));
  }
  // Other reader errors, such as a missing file, are not refused above; the loader reports them
  // through this text.
  std::string why;
  void* handle = OpenModuleLibrary(path, why);
  if (handle == nullptr) {
    throw PlyhostError(kExitFailure, "cannot load the module " + minihost::FileLabel(path) + ": " +
                                         minihost::FileLabel(why));
  }
  void* loadCommandEntry = ModuleExport(handle, "HxtLoadCommandEntry");
  void* onAddCommandMenu = ModuleExport(handle, "HxtOnAddCommandMenu");
  void* onCommand = ModuleExport(handle, "HxtOnCommand");
  // Collects all the absent names first, so that one message lists them together.
  std::string missing;
  for (const auto& [address, name] :
       {std::pair{loadCommandEntry, "HxtLoadCommandEntry"},
        std::pair{onAddCommandMenu, "HxtOnAddCommandMenu"}, std::pair{onCommand, "HxtOnCommand"}}) {
    if (address == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    // No PlugInModule owns the handle yet, so it has to be closed here before the throw.
    CloseModuleLibrary(handle);
    // A comma means at least two names and picks the plural: without the first and last, the text
    // ends in "exports HxtLoadCommandEntry, HxtOnCommand".
    throw PlyhostError(kExitFailure, "the module " + minihost::FileLabel(path) + " lacks the export" +
                                         (missing.find(',') != std::string::npos ? "s " : " ") +
                                         missing);
  }
  return std::make_unique<PlugInModule>(handle, path,
                                        reinterpret_cast<LoadCommandEntryFn>(loadCommandEntry),
                                        reinterpret_cast<OnAddCommandMenuFn>(onAddCommandMenu),
                                        reinterpret_cast<OnCommandFn>(onCommand));
}

}  // namespace plyhost

#include "plyhost/module/module.h"

#include "plyhost/cli/commands.h"
#include "plyhost/install_places.h"
#include "base/module_library.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

constexpr const char* kModuleFileName = "plyforge.hxt";

}  // namespace

PlugInModule::PlugInModule(void* handle, std::string path, HxtLoadCommandEntryFunction loadCommandEntry,
                           HxtOnAddCommandMenuFunction onAddCommandMenu, HxtOnCommandFunction onCommand)
    : handle_(handle),
      path_(std::move(path)),
      loadCommandEntry_(loadCommandEntry),
      onAddCommandMenu_(onAddCommandMenu),
      onCommand_(onCommand) {}

PlugInModule::~PlugInModule() { CloseModuleLibrary(handle_); }

std::string FindPlugInModule(const std::optional<std::string>& requested) {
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
  std::string why;
  void* handle = OpenModuleLibrary(path, why);
  if (handle == nullptr) {
    throw PlyhostError(kExitFailure, "cannot load the module " + minihost::FileLabel(path) + ": " +
                                         minihost::FileLabel(why));
  }
  void* loadCommandEntry = ModuleExport(handle, kLoadCommandEntryName);
  void* onAddCommandMenu = ModuleExport(handle, kOnAddCommandMenuName);
  void* onCommand = ModuleExport(handle, kOnCommandName);
  std::string missing;
  for (const auto& [address, name] :
       {std::pair{loadCommandEntry, kLoadCommandEntryName},
        std::pair{onAddCommandMenu, kOnAddCommandMenuName}, std::pair{onCommand, kOnCommandName}}) {
    if (address == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    CloseModuleLibrary(handle);
    throw PlyhostError(kExitFailure, "the module " + minihost::FileLabel(path) + " lacks the export" +
                                         (missing.find(',') != std::string::npos ? "s " : " ") +
                                         missing);
  }
  return std::make_unique<PlugInModule>(handle, path,
                                        reinterpret_cast<HxtLoadCommandEntryFunction>(loadCommandEntry),
                                        reinterpret_cast<HxtOnAddCommandMenuFunction>(onAddCommandMenu),
                                        reinterpret_cast<HxtOnCommandFunction>(onCommand));
}

}  // namespace plyhost

#include "plyhost/module.h"

#include <dlfcn.h>

#include "plyhost/commands.h"
#include "plyhost/install_places.h"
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

PlugInModule::~PlugInModule() { dlclose(handle_); }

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
  // dlopen searches the library path for a bare file name; the user means this folder.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(openPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw PlyhostError(kExitFailure, "cannot load the module " + minihost::FileLabel(path) + ": " +
                                         minihost::FileLabel(why != nullptr ? why : "unknown error"));
  }
  void* loadCommandEntry = dlsym(handle, "HxtLoadCommandEntry");
  void* onAddCommandMenu = dlsym(handle, "HxtOnAddCommandMenu");
  void* onCommand = dlsym(handle, "HxtOnCommand");
  std::string missing;
  for (const auto& [address, name] :
       {std::pair{loadCommandEntry, "HxtLoadCommandEntry"},
        std::pair{onAddCommandMenu, "HxtOnAddCommandMenu"}, std::pair{onCommand, "HxtOnCommand"}}) {
    if (address == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (!missing.empty()) {
    dlclose(handle);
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

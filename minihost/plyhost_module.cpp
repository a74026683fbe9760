/*
 * Locates the plug-in module, loads it with dlopen and resolves its three entry points.
 * FindPlugInModule chooses a path and LoadPlugInModule turns that path into a PlugInModule, which
 * owns the library handle. The entry points are usable only while that object lives, since its
 * destructor unloads the library. Both steps report failure by throwing PlyhostError with
 * kExitFailure.
 */
#include "minihost/plyhost_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "minihost/plyhost_commands.h"
#include "minihost/scene_file.h"

#ifndef PLYFORGE_MODULE_INSTALL_DIR
// An override must be a string literal too, because the "/" is joined to it by literal
// concatenation.
#define PLYFORGE_MODULE_INSTALL_DIR "/usr/local/lib/plyforge"
#endif

namespace plyhost {
namespace {

constexpr const char* kModuleFileName = "plyforge.hxt";

// Returns the folder with its trailing slash, so "/opt/ply/host" gives "/opt/ply/" and a file name
// can be appended directly; empty when the link cannot be read.
std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long path without an error, so a completely filled buffer may hold only a
    // part; it is doubled and read again.
    if (static_cast<size_t>(length) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(length));
      return path.substr(0, path.rfind('/') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Takes over the handle, which must come from a successful dlopen; the caller must not close it.
PlugInModule::PlugInModule(void* handle, std::string path, LoadCommandEntryFn loadCommandEntry,
                           OnAddCommandMenuFn onAddCommandMenu, OnCommandFn onCommand)
    : handle_(handle),
      path_(std::move(path)),
      loadCommandEntry_(loadCommandEntry),
      onAddCommandMenu_(onAddCommandMenu),
      onCommand_(onCommand) {}

PlugInModule::~PlugInModule() { dlclose(handle_); }

std::string FindPlugInModule(const std::optional<std::string>& requested) {
  // A requested path is passed on unchecked; if it is wrong, LoadPlugInModule reports it.
  if (requested) return *requested;
  std::vector<std::string> candidates;
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    candidates.push_back(folder + kModuleFileName);
  }
  candidates.push_back(std::string(PLYFORGE_MODULE_INSTALL_DIR "/") + kModuleFileName);
  std::string tried;
  for (const std::string& candidate : candidates) {
    if (IsFile(candidate)) return candidate;
    tried += (tried.empty() ? "" : ", ") + minihost::FileLabel(candidate);
  }
  throw PlyhostError(kExitFailure,
                     "no module found (looked for " + tried + "); name one with --module");
}

std::unique_ptr<PlugInModule> LoadPlugInModule(const std::string& path) {
  // dlopen searches the library path for a bare file name; the user means this folder.
  const std::string openPath = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes an unresolved function fail here instead of at its first call, and RTLD_LOCAL
  // keeps the module's symbols from serving libraries loaded later.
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
    // No PlugInModule owns the handle yet, so it is closed by hand before the throw.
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

/*
 * Finds a module's file by address and loads resource modules from disk. A file that cannot be
 * read or parsed adds nothing to the store; loading the same path twice adds two sets.
 */
#include "ui/module_services.h"

#include <deque>
#include <optional>

#include "base/library.h"
#include "base/files.h"

namespace {

// Resource modules are never unloaded, so the sets keep their addresses for good.
std::deque<ResourceSet>& LoadedResourceModules() {
  // A deque, because push_back leaves references to earlier elements valid, where a growing vector
  // would move them.
  static std::deque<ResourceSet> loaded;
  return loaded;
}

}  // namespace

std::string ModuleFileName(HINSTANCE instance) { return base::FileOfModuleAt(instance); }

const ResourceSet* LoadResourceModule(const std::string& path, std::string* error) {
  std::string reason;
  const std::optional<std::string> text = base::ReadWholeFile(path, base::FileKinds::kRegularOnly, &reason);
  if (!text) {
    if (error != nullptr) *error = path + ": cannot be read: " + reason;
    return nullptr;
  }
  try {
    LoadedResourceModules().push_back(ResourceSet::Parse(*text));
  } catch (const ResourceError& failure) {
    if (error != nullptr) *error = failure.what();
    return nullptr;
  }
  return &LoadedResourceModules().back();
}

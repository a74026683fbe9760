/*
 * Loads a resource file whole, parses it and keeps the parsed set in a list local to a function,
 * so callers get a pointer and not a copy. An unreadable or unparsable file gives null, with a
 * message if the caller passed a place for it.
 */
#include "platform/module_services.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "platform/module_file.h"

namespace {

// Resource modules are never unloaded, so the sets keep their addresses for good.
std::deque<ResourceSet>& LoadedResourceModules() {
  static std::deque<ResourceSet> loaded;
  return loaded;
}

}  // namespace

std::string ModuleFileName(HINSTANCE instance) { return FileOfModuleAt(instance); }

const ResourceSet* LoadResourceModule(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error != nullptr) *error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    if (error != nullptr) *error = path + ": cannot be read";
    return nullptr;
  }
  try {
    // Parse throws before push_back runs, so a file that fails adds no entry to the list.
    LoadedResourceModules().push_back(ResourceSet::Parse(text.str()));
  } catch (const ResourceError& failure) {
    if (error != nullptr) *error = failure.what();
    return nullptr;
  }
  return &LoadedResourceModules().back();
}

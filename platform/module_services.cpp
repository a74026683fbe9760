#include "platform/module_services.h"

#include <dlfcn.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "platform/regular_file.h"

namespace {

// Resource modules are never unloaded, so the sets keep their addresses for good.
std::deque<ResourceSet>& LoadedResourceModules() {
  static std::deque<ResourceSet> loaded;
  return loaded;
}

}  // namespace

std::string ModuleFileName(HINSTANCE instance) {
  Dl_info info{};
  if (instance == nullptr || dladdr(instance, &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code failure;
  std::filesystem::path path = std::filesystem::absolute(info.dli_fname, failure);
  return failure ? std::string(info.dli_fname) : path.lexically_normal().string();
}

const ResourceSet* LoadResourceModule(const std::string& path, std::string* error) {
  std::string reason;
  const std::optional<std::string> text = ReadRegularFile(path, &reason);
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

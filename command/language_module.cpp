#include "command/language_module.h"

#include "ui/module_services.h"
#include "base/files.h"

namespace plyforge {
namespace {

// None when the file is not a regular file, cannot be read or is not a valid resource
// file.
std::optional<ResourceSet> ReadResourceFile(const std::string& path) {
  const std::optional<std::string> text = base::ReadWholeFile(path, base::FileKinds::kRegularOnly);
  if (!text) return std::nullopt;
  try {
    return ResourceSet::Parse(*text);
  } catch (const ResourceError&) {
    return std::nullopt;
  }
}

// Made during the module's start-up, so the module's unload destroys it only after the
// module's static objects, its state among them.
LanguageModuleStore& ModuleLanguageStore() {
  static LanguageModuleStore store;
  return store;
}

}  // namespace

std::optional<std::string> LanguageModulePath(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() >= kModulePathBufferSize) return std::nullopt;
  const size_t separator = modulePath.find_last_of("/\\");
  const size_t fileNameStart = separator == std::string_view::npos ? 0 : separator + 1;
  const size_t dot = modulePath.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot >= fileNameStart;
  const size_t stemEnd = hasExtension ? dot : modulePath.size();
  std::string path(modulePath.substr(0, stemEnd));
  path += kLanguageModuleExtension;
  if (path.size() >= kModulePathBufferSize) return std::nullopt;
  return path;
}

int LoadLanguageModuleInto(std::string_view modulePath, ResourceChain& chain,
                           LanguageModuleStore& store) {
  const std::optional<std::string> path = LanguageModulePath(modulePath);
  if (!path) return 0;
  std::optional<ResourceSet> language = ReadResourceFile(*path);
  if (!language) return 0;
  store.push_back(std::move(*language));
  chain.PushFront(&store.back());
  return 1;
}

int LoadLanguageModule(HINSTANCE instance) {
  return LoadLanguageModuleInto(ModuleFileName(instance), CurrentModuleState().resources,
                                ModuleLanguageStore());
}

}  // namespace plyforge
